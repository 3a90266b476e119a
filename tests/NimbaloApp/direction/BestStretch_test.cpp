// The stretch where the most happens and the end card a made video closes on.
#include <gtest/gtest.h>

#include <cmath>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/direction/BestStretch.h"
#include "support/EditSegments.h"

namespace nimbalo {
namespace {

TEST(BestStretch, PicksTheQuarterSecondWindowCountingTheMostEvents) {
    struct Case {
        const char* what;
        double span, length;
        std::vector<double> events;
        std::optional<Stretch> want;
    } cases[] = {
        {"not half a second to spare", 10, 9.6, {}, std::nullopt},
        {"just enough", 10, 9.4, {}, Stretch{0, 9.4}},
        {"nothing happens", 30, 15, {}, Stretch{0, 15}},
        {"the cluster, earliest start holding all of it", 30, 15, {20, 20.1, 20.2, 3}, Stretch{7.25, 22.25}},
        {"the 61st candidate exists", 30, 15, {28}, Stretch{15, 30}},
        {"past the last candidate", 30, 15, {28.1}, Stretch{0, 15}},
        {"both edges of the counted part count", 20, 10, {4.4, 12}, Stretch{4, 14}},
        {"a tie goes to the earlier", 30, 10, {1, 20}, Stretch{0, 10}},
        {"a short window counts nothing", 20, 2.3, {10, 10.1}, Stretch{0, 2.3}},
        {"a span not a number is 0.1 s", std::nan(""), 0, {}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(bestStretchOf(c.span, c.length, c.events), c.want) << c.what;
}

TEST(BestStretch, ReadsTouchesAndActivitiesFromTheTrimStart) {
    test::ModelRig r;
    r.preview->trimStartValue = 2;
    r.preview->trimEndValue = 32;
    // Activities in recording seconds; without a cut they are used as they are.
    EXPECT_EQ(bestStretch(r.m(), {ScreenActivity{.start = 30, .end = 31}}, 15), (Stretch{15, 30}));
    auto touches = r.m().touches();
    touches.tracks = {ostrel::TouchSet::tap(30, 0.5f, 0.5f)};
    r.m().setTouches(touches);
    EXPECT_EQ(bestStretch(r.m(), {}, 15), (Stretch{15, 30}));

    // With a cut, an activity cut out is skipped and the others are mapped.
    r.m().setTouches({});
    r.m().setEdits(listOf({piece(0, 10), piece(20, 40)}));
    EXPECT_EQ(bestStretch(r.m(), {ScreenActivity{.start = 15, .end = 16}}, 15), (Stretch{0, 15}));
    EXPECT_EQ(bestStretch(r.m(), {ScreenActivity{.start = 39, .end = 39.5}}, 15), (Stretch{14, 29}));
}

TEST(EndCard, TurnsTheClosingCardIntoAnEndCard) {
    test::ModelRig r;
    auto cards = r.m().cards();
    cards.outroTagline = "Get it free";
    r.m().setCards(cards);
    endOnCard(r.m(), std::filesystem::path("/brand/logo.png"), "Tally", "Count\n\nanything\u2028together", std::nullopt);
    const auto& c = r.m().cards();
    EXPECT_TRUE(c.outro);
    EXPECT_EQ(c.outroStyle, ostrel::CardStyle::endCard);
    EXPECT_EQ(c.background, ostrel::CardBackground::product);
    EXPECT_EQ(c.outroName, "Tally");
    EXPECT_EQ(c.outroLine, "Count anything together");
    EXPECT_DOUBLE_EQ(c.outroDuration, 2.5);
    EXPECT_EQ(c.outroTagline, "Get it free");  // no button: kept
    EXPECT_EQ(c.logo, std::filesystem::path("/brand/logo.png"));

    // A button replaces the tagline; the card's own logo stays; no brand logo, none.
    endOnCard(r.m(), std::filesystem::path("/brand/other.png"), "Tally", "", std::string("Download"));
    EXPECT_EQ(r.m().cards().outroTagline, "Download");
    EXPECT_EQ(r.m().cards().logo, std::filesystem::path("/brand/logo.png"));
    test::ModelRig bare;
    endOnCard(bare.m(), std::nullopt, "Tally", "x", std::nullopt);
    EXPECT_EQ(bare.m().cards().logo, std::nullopt);
}

}  // namespace
}  // namespace nimbalo

// How the cards add to the video's length and where the video sits between them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "OstrelKit/timeline/CardSettings.h"

using namespace ostrel;

TEST(CardTiming, WorkedValues) {
    struct Row {
        double content, intro, outro, lead, contentEnd, ov, tail, total, outroStart, holdIntro, holdOutro;
    };
    const Row rows[] = {
        {10, 2.5, 3, 2.0, 12.0, 0.6, 2.4, 14.4, 11.4, 1.6, 14.4 - 1.0 / 60},
        {10, 1.5, 0, 1.0, 11.0, 0, 0, 11.0, 11.0, 0.95, 11.0},
        {1, 0, 3, 0, 1.0, 0.5, 2.5, 3.5, 0.5, 0, 3.5 - 1.0 / 60},
        {10, 0.3, 0.4, 0, 10.0, 0.4, 0, 10.0, 9.6, 0, 10 - 1.0 / 60},
        {8, 0, 0, 0, 8.0, 0, 0, 8.0, 8.0, 0, 8.0},
        {10, 0.5, 0, 0, 10.0, 0, 0, 10.0, 10.0, 0, 10.0},  // exactly half a second: no lead
        {0, 2, 3, 1.5, 1.5, 0, 3, 4.5, 1.5, 1.45, 4.5 - 1.0 / 60},  // no content: no overlap
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.content << " " << r.intro << " " << r.outro);
        CardTiming t(r.content, r.intro, r.outro);
        EXPECT_NEAR(t.lead(), r.lead, 1e-9);
        EXPECT_NEAR(t.contentEnd(), r.contentEnd, 1e-9);
        EXPECT_NEAR(t.overlap(), r.ov, 1e-9);
        EXPECT_NEAR(t.tail(), r.tail, 1e-9);
        EXPECT_NEAR(t.total(), r.total, 1e-9);
        EXPECT_NEAR(t.outroStart(), r.outroStart, 1e-9);
        EXPECT_NEAR(t.holdTime(CardKind::intro), r.holdIntro, 1e-9);
        EXPECT_NEAR(t.holdTime(CardKind::outro), r.holdOutro, 1e-9);
        EXPECT_EQ(t.hasCards(), r.intro > 0 || r.outro > 0);
    }
    EXPECT_EQ(CardTiming::introOverlap, 0.5);
    EXPECT_EQ(CardTiming::outroOverlap, 0.6);
}

TEST(CardTiming, LengthsThatAreNotUsableCountAsZero) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(CardTiming(-2, -1, NAN), CardTiming(0, 0, 0));
    EXPECT_EQ(CardTiming(-2, -1, NAN).total(), 0);
    EXPECT_FALSE(CardTiming(-2, -1, NAN).hasCards());
    // An endless card would make a video that never ends.
    CardTiming endless(10, inf, inf);
    EXPECT_EQ(endless, CardTiming(10, 0, 0));
    EXPECT_EQ(endless.total(), 10);

    CardSettings cards;
    cards.outro = true;
    cards.name = "Lumen";
    cards.outroDuration = inf;
    EXPECT_EQ(cards.timing(5).total(), 5);
    EXPECT_TRUE(std::isfinite(cards.timing(5).holdTime(CardKind::outro)));
}

TEST(CardTiming, CardsThatShowNothingAddNoTime) {
    CardSettings cards;
    cards.intro = true;  // switched on, but nothing to show
    cards.outro = true;
    cards.outroDuration = 4;
    EXPECT_EQ(cards.timing(10), CardTiming(10, 0, 0));
    EXPECT_EQ(cards.motionDelay(), 0);
    cards.name = "Lumen";
    EXPECT_EQ(cards.timing(10), CardTiming(10, 2.5, 4));
    EXPECT_EQ(cards.motionDelay(), 2.0f);
    cards.duration = 0.4;
    EXPECT_EQ(cards.motionDelay(), 0);
}

TEST(CardTiming, WhenTheMainDeviceShows) {
    CardSettings cards;
    cards.intro = cards.outro = true;
    cards.name = "Lumen";
    const CardTiming timing(10, 2.5, 3);  // lead 2, content end 12
    using Span = CardTiming::Span;
    cards.background = CardBackground::scene;
    EXPECT_EQ(CardTiming::deviceShown(cards, timing, 7.0), (Span{2.0, 7.0}));
    EXPECT_EQ(CardTiming::deviceShown(cards, timing, std::nullopt), (Span{2.0, 12.0}));
    EXPECT_EQ(CardTiming::deviceShown(cards, timing, 20.0), (Span{2.0, 12.0}));
    cards.background = CardBackground::product;  // the outro is staged over the device
    EXPECT_EQ(CardTiming::deviceShown(cards, timing, std::nullopt), (Span{2.0, std::nullopt}));
    cards.background = CardBackground::colours;
    EXPECT_EQ(CardTiming::deviceShown(cards, timing, std::nullopt), (Span{}));
    EXPECT_EQ(CardTiming::deviceShown(cards, timing, 7.0), (Span{std::nullopt, 7.0}));
}

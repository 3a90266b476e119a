// What the title page reads from a title and writes back: place, the card
// lead and shown start, the bold and backing switches, the pad's shape and
// the warnings' words.
#include <gtest/gtest.h>

#include "NimbaloApp/inspector/TitleFields.h"

namespace nimbalo {
namespace {

using ostrel::Title;
namespace TF = TitleFields;

Title placedTitle(float x, float y) {
    Title t;
    t.x = x;
    t.y = y;
    return t;
}

TEST(TitleFields, PlaceReadsOnlyCentredTitlesInABand) {
    struct Case {
        float x, y;
        TitlePlace place;
    };
    const std::vector<Case> cases{
        {0.5f, 0.13f, TitlePlace::top},     {0.505f, 0.5f, TitlePlace::middle}, {0.5f, 0.875f, TitlePlace::bottom},
        {0.52f, 0.1f, TitlePlace::custom},  {0.5f, 0.3f, TitlePlace::custom},   {0.5f, 0.07f, TitlePlace::top},
        {0.5f, 0.16f, TitlePlace::top},     {0.5f, 0.88f, TitlePlace::bottom},  {0.5f, 0.89f, TitlePlace::custom},
        {0.511f, 0.5f, TitlePlace::custom}, {NAN, 0.5f, TitlePlace::custom},    {0.5f, NAN, TitlePlace::custom},
    };
    for (const auto& c : cases) EXPECT_EQ(TF::place(placedTitle(c.x, c.y)), c.place) << c.x << ", " << c.y;
}

TEST(TitleFields, APlaceWrittenReadsBack) {
    Title t = placedTitle(0.2f, 0.4f);
    TF::setPlace(t, TitlePlace::bottom);
    EXPECT_FLOAT_EQ(t.x, 0.5f);
    EXPECT_FLOAT_EQ(t.y, 0.87f);
    for (TitlePlace p : {TitlePlace::top, TitlePlace::middle, TitlePlace::bottom}) {
        Title u = placedTitle(0.9f, 0.95f);
        TF::setPlace(u, p);
        EXPECT_EQ(TF::place(u), p);
    }
    Title u = placedTitle(0.3f, 0.3f);
    TF::setPlace(u, TitlePlace::custom);
    EXPECT_FLOAT_EQ(u.x, 0.3f);
    EXPECT_FLOAT_EQ(u.y, 0.3f);
    EXPECT_EQ(TF::place(placedTitle(TF::kHomeX, TF::kHomeY)), TitlePlace::top);
}

TEST(TitleFields, TheLeadIsTheIntroLessItsDissolve) {
    struct Case {
        double intro;
        float lead;
    };
    for (const Case c : std::vector<Case>{{0, 0}, {0.4, 0}, {0.5, 0}, {2.5, 2.0f}, {3, 2.5f}})
        EXPECT_FLOAT_EQ(TF::lead(ostrel::CardTiming(10, c.intro, 0)), c.lead) << c.intro;
}

TEST(TitleFields, StartsShowsTheFinishedVideosTimeAndWritesTheStoredOne) {
    Title t;
    t.start = 1.0;
    const float lead = TF::lead(ostrel::CardTiming(10, 2.5, 0));
    EXPECT_FLOAT_EQ(TF::shownStart(t, lead), 3.0f);
    EXPECT_EQ(TF::startRange(lead, 8), (ValueRange{2.0f, 10.0f}));
    TF::setShownStart(t, TF::startRange(lead, 8).lower, lead);
    EXPECT_NEAR(t.start, 0, 1e-6);
    TF::setShownStart(t, 4.5f, lead);
    EXPECT_NEAR(t.start, 2.5, 1e-6);
    EXPECT_FLOAT_EQ(TF::shownStart(t, 0), 2.5f);
}

TEST(TitleFields, LastsNeverRunsShorterThanATenthOfASecond) {
    EXPECT_EQ(TF::lastsRange(0.5), (ValueRange{0.5f, 0.6f}));
    EXPECT_EQ(TF::lastsRange(2), (ValueRange{0.5f, 2.0f}));
    EXPECT_EQ(TF::lastsRange(12.5), (ValueRange{0.5f, 12.5f}));
}

TEST(TitleFields, BoldAndBackingSwitches) {
    using W = ostrel::TitleWeight;
    using B = ostrel::TitleBackground;
    EXPECT_TRUE(TF::bold(W::heavy));
    EXPECT_TRUE(TF::bold(W::bold));
    EXPECT_FALSE(TF::bold(W::semibold));
    EXPECT_FALSE(TF::bold(W::medium));
    EXPECT_EQ(TF::boldWritten(false), W::regular);
    EXPECT_EQ(TF::boldWritten(true), W::bold);
    EXPECT_TRUE(TF::backed(B::box));
    EXPECT_FALSE(TF::backed(B::none));
    EXPECT_EQ(TF::backingWritten(true), B::pill);
    EXPECT_EQ(TF::backingWritten(false), B::none);
}

TEST(TitleFields, ThePadTakesTheOutputsShape) {
    using A = ostrel::OutputAspect;
    EXPECT_DOUBLE_EQ(TF::padAspect(A::landscape), 1920.0 / 1080);
    EXPECT_DOUBLE_EQ(TF::padAspect(A::portrait), 1080.0 / 1920);
    EXPECT_DOUBLE_EQ(TF::padAspect(A::appStore886), 886.0 / 1920);
}

TEST(TitleFields, WarningWords) {
    EXPECT_NE(TF::coveredMessage(SelectionEdits::CoveredBand::top).find("over the top of a 9:16 video"),
              std::string::npos);
    EXPECT_NE(TF::coveredMessage(SelectionEdits::CoveredBand::bottom).find("Part of this title is under them."),
              std::string::npos);
    EXPECT_EQ(TF::overScreenMessage(4, TF::lead(ostrel::CardTiming(10, 2, 0))),
              "A zoom puts the phone's screen behind this title at 0:05.50, where the words may be hard to read.");
}

}  // namespace
}  // namespace nimbalo

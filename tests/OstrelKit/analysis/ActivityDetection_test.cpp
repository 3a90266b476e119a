// Changes grouped into bursts and classified, zoom rectangles and turning.
#include "OstrelKit/analysis/ActivityDetection.h"

#include <gtest/gtest.h>

using namespace ostrel;
using ActivityDetection::Change;
using Kind = Activity::Kind;

namespace {

// A change over a box of the given size in the middle of the picture.
Change change(double t, double fraction, float x0 = 0.4f, float y0 = 0.4f, float x1 = 0.6f, float y1 = 0.5f) {
    return {t, fraction, x0, y0, x1, y1};
}

void expectRect(const Rect4& got, const Rect4& want) {
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
}

TEST(ActivityDetection, SmallChangesAndLoneFaintOnesAreNoise) {
    EXPECT_TRUE(ActivityDetection::activities({change(1, 0.004), change(1.1, 0.004)}).empty());
    EXPECT_EQ(ActivityDetection::activities({change(1, 0.0041), change(1.1, 0.0041)}).size(), 1u);
    EXPECT_TRUE(ActivityDetection::activities({change(1, 0.019)}).empty());
    EXPECT_EQ(ActivityDetection::activities({change(1, 0.019), change(1.1, 0.019)}).size(), 1u);
    EXPECT_EQ(ActivityDetection::activities({change(1, 0.02)}).size(), 1u);
    EXPECT_TRUE(ActivityDetection::activities({}).empty());
}

TEST(ActivityDetection, BurstsSplitPast021Seconds) {
    const auto one = ActivityDetection::activities({change(1, 0.03), change(1.21, 0.03)});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_DOUBLE_EQ(one[0].start, 1);
    EXPECT_DOUBLE_EQ(one[0].end, 1.21);
    EXPECT_EQ(ActivityDetection::activities({change(1, 0.03), change(1.22, 0.03)}).size(), 2u);
}

TEST(ActivityDetection, ChangesAtTheVeryTopOrBottomAreDropped) {
    EXPECT_TRUE(ActivityDetection::activities({change(1, 0.03, 0.4f, 0, 0.6f, 0.07f)}).empty());
    EXPECT_EQ(ActivityDetection::activities({change(1, 0.03, 0.4f, 0, 0.6f, 0.08f)}).size(), 1u);
    EXPECT_TRUE(ActivityDetection::activities({change(1, 0.03, 0.4f, 0.95f, 0.6f, 1)}).empty());
}

TEST(ActivityDetection, ClassifiesSpotsScreensAndScrolls) {
    // Small peak, small area: a spot around the union.
    const auto spot = ActivityDetection::activities({change(1, 0.05), change(1.1, 0.11, 0.5f, 0.45f, 0.7f, 0.55f)});
    ASSERT_EQ(spot.size(), 1u);
    EXPECT_EQ(spot[0].kind, Kind::spot);
    expectRect(spot[0].rect, ActivityDetection::closeUp({0.4f, 0.4f, 0.3f, 0.15f}));
    // Peak 0.11 over an area of 0.29 is a spot; 0.12 is not.
    const Change wide = change(1, 0.11, 0, 0.2f, 1, 0.49f);
    EXPECT_EQ(ActivityDetection::activities({wide, change(1.1, 0.11, 0, 0.2f, 1, 0.49f)})[0].kind, Kind::spot);
    EXPECT_EQ(ActivityDetection::activities({wide, change(1.1, 0.12, 0, 0.2f, 1, 0.49f)})[0].kind, Kind::screen);
    // A large change that opens with a small one is a spot around that opening one.
    const auto opening = ActivityDetection::activities({change(1, 0.03, 0.1f, 0.3f, 0.3f, 0.35f), change(1.1, 0.8, 0, 0, 1, 1)});
    EXPECT_EQ(opening[0].kind, Kind::spot);
    expectRect(opening[0].rect, ActivityDetection::closeUp({0.1f, 0.3f, 0.2f, 0.05f}));
    // Large changes: a scroll from 0.8 s on, a screen change below.
    std::vector<Change> scroll, screen;
    for (int i = 0; i <= 4; ++i) scroll.push_back(change(1 + i * 0.2, 0.5, 0, 0, 1, 1));
    for (int i = 0; i <= 4; ++i) screen.push_back(change(1 + i * 0.1975, 0.5, 0, 0, 1, 1));
    const auto scrolled = ActivityDetection::activities(scroll);
    ASSERT_EQ(scrolled.size(), 1u);
    EXPECT_EQ(scrolled[0].kind, Kind::scroll);
    expectRect(scrolled[0].rect, {0, 0.22f, 1, 0.5f});
    const auto changed = ActivityDetection::activities(screen);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].kind, Kind::screen);
    expectRect(changed[0].rect, {0, 0.04f, 1, 0.5f});
}

TEST(ActivityDetection, CloseUpStaysInsideThePicture) {
    expectRect(ActivityDetection::closeUp({0.9f, 0.9f, 0.05f, 0.05f}), {0.5f, 0.7f, 0.5f, 0.3f});
    expectRect(ActivityDetection::closeUp({0, 0, 1, 1}), {0, 0.2f, 1, 0.6f});
    expectRect(ActivityDetection::closeUp({0.4f, 0.4f, 0.5f, 0.2f}), {0.35f, 0.35f, 0.6f, 0.3f});
}

TEST(ActivityDetection, TurnsRectanglesIntoTheDisplayedPicture) {
    const Rect4 r{0.1f, 0.2f, 0.3f, 0.4f};
    expectRect(ActivityDetection::displayed(r, 1), {0.4f, 0.1f, 0.4f, 0.3f});
    expectRect(ActivityDetection::displayed(r, 2), {0.6f, 0.4f, 0.3f, 0.4f});
    expectRect(ActivityDetection::displayed(r, 3), {0.2f, 0.6f, 0.4f, 0.3f});
    expectRect(ActivityDetection::displayed(r, 0), r);
    expectRect(ActivityDetection::displayed(r, 4), r);
}

}  // namespace

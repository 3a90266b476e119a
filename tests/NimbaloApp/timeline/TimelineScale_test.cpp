// The timeline's one time-to-points mapping: its field rules, the panel's
// fit, and snapping with the stored switch read on every call.
#include <gtest/gtest.h>

#include <QVariant>
#include <filesystem>

#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/timeline/TimelineScale.h"

namespace nimbalo {
namespace timeline_scale_test {

// Settings in a file of the test's own, removed at the end.
struct TempDefaults {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("timeline-scale-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    Defaults defaults{file};
    ~TempDefaults() { std::filesystem::remove(file); }
};

// 10 points a second: a reach of 0.8 s at 8 points.
const TimelineScale kTenPerSecond = TimelineScale::make(10, 100);

TEST(TimelineScale, KeepsItsFieldRules) {
    const auto zero = TimelineScale::make(0, 0);
    EXPECT_EQ(zero.duration, 0.001);
    EXPECT_EQ(zero.width, 1);
    EXPECT_EQ(zero.lower, 0);
    EXPECT_EQ(zero.upper, 0.001);
    const auto odd = TimelineScale::make(10, 100, 2, 4);  // lower above 0, upper below the end
    EXPECT_EQ(odd.lower, 0);
    EXPECT_EQ(odd.upper, 10);
}

TEST(TimelineScale, MapsTimesToContentAndSurfacePoints) {
    const auto s = TimelineScale::make(10, 1000, -2.5, 11);
    EXPECT_EQ(s.pointsPerSecond(), 100);
    EXPECT_EQ(s.x(2), 200);
    EXPECT_EQ(s.x(-1), -100);
    EXPECT_EQ(s.time(450), 4.5);
    EXPECT_EQ(s.surfaceX(-2.5), 0);
    EXPECT_EQ(s.surfaceX(0), 250);
    EXPECT_EQ(s.surfaceTime(250), 0);
    EXPECT_EQ(s.surfaceWidth(), 1350);
    EXPECT_EQ(s.clamped(-9), -2.5);
    EXPECT_EQ(s.clamped(99), 11);
}

TEST(TimelineScale, ThePanelsFitShowsTheWholeSpanAtZoomOne) {
    // 1000 points less two 14-point margins; a 3 s opening card leads by 2.5 s.
    const auto s = TimelineScale::fitted(1000, 1, 2.5, 10, 0);
    EXPECT_DOUBLE_EQ(s.width, 972 / 12.5 * 10);
    EXPECT_EQ(s.lower, -2.5);
    EXPECT_EQ(s.upper, 10);
    EXPECT_DOUBLE_EQ(s.surfaceWidth(), 972);
    const auto zoomed = TimelineScale::fitted(1000, 12, 0, 600, 0);
    EXPECT_DOUBLE_EQ(zoomed.width, 972 * 12);
    // A panel narrower than its margins still has 10 points.
    EXPECT_DOUBLE_EQ(TimelineScale::fitted(0, 1, 0, 5, 0).width, 10);
}

TEST(TimelineScaleSnap, SnapsWithinEightPointsWhenNothingIsStored) {
    TempDefaults settings;
    EXPECT_EQ(kTenPerSecond.reach(8), 0.8);
    EXPECT_EQ(kTenPerSecond.snap(2.1, {5, 2}, 8, &settings.defaults), 2);
    EXPECT_EQ(kTenPerSecond.snap(2.1, {5, 2}, 8, nullptr), 2);
}

TEST(TimelineScaleSnap, OnlyAStoredBooleanFalseTurnsItOff) {
    struct Case {
        const char* what;
        QVariant stored;
        bool snaps;
    };
    for (const Case& c :
         {Case{"false", QVariant(false), false}, Case{"true", QVariant(true), true},
          Case{"the text false", QVariant(QStringLiteral("false")), true}, Case{"the number 0", QVariant(0), true}}) {
        TempDefaults settings;
        settings.defaults.set("timelineSnapping", c.stored);
        EXPECT_EQ(kTenPerSecond.snap(2.1, {2}, 8, &settings.defaults), c.snaps ? 2 : 2.1) << c.what;
    }
}

TEST(TimelineScaleSnap, ReadsTheSettingOnEveryCall) {
    TempDefaults settings;
    EXPECT_EQ(kTenPerSecond.snap(2.1, {2}, 8, &settings.defaults), 2);
    settings.defaults.set("timelineSnapping", false);
    EXPECT_EQ(kTenPerSecond.snap(2.1, {2}, 8, &settings.defaults), 2.1);
    settings.defaults.remove("timelineSnapping");
    EXPECT_EQ(kTenPerSecond.snap(2.1, {2}, 8, &settings.defaults), 2);
}

TEST(TimelineScaleSnap, TheReachIsStrictTheFirstOfEquallyNearWinsAndNothingIsClamped) {
    EXPECT_EQ(kTenPerSecond.snap(0, {0.8}, 8, nullptr), 0);  // exactly at the reach
    EXPECT_EQ(kTenPerSecond.snap(0, {0.79}, 8, nullptr), 0.79);
    EXPECT_EQ(kTenPerSecond.snap(3, {3.25, 2.75}, 8, nullptr), 3.25);
    EXPECT_EQ(kTenPerSecond.snap(3, {2.75, 3.25}, 8, nullptr), 2.75);
    EXPECT_EQ(kTenPerSecond.snap(3, {9, 3.5, 2.6}, 8, nullptr), 2.6);  // a later, strictly nearer one
    EXPECT_EQ(kTenPerSecond.snap(3, {}, 8, nullptr), 3);
    EXPECT_EQ(kTenPerSecond.snap(10.2, {10.5}, 8, nullptr), 10.5);  // past the end: callers clamp
}

TEST(TimelineScaleSnap, ZoomingInShrinksTheReachInSeconds) {
    const auto zoomed = TimelineScale::make(10, 1000);  // 100 points a second
    EXPECT_EQ(zoomed.reach(8), 0.08);
    EXPECT_EQ(kTenPerSecond.snap(2.1, {2}, 8, nullptr), 2);
    EXPECT_EQ(zoomed.snap(2.1, {2}, 8, nullptr), 2.1);
    EXPECT_EQ(zoomed.snap(2.05, {2}, 8, nullptr), 2);
}

}  // namespace timeline_scale_test
}  // namespace nimbalo

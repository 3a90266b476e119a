// How the event row moves: the springs themselves, bars and lane rows that
// come and go, bars that change place, rows that appear, and what stands
// still (drags, reduced motion, the first showing).
#include <gtest/gtest.h>

#include "NimbaloApp/timeline/EventRowMotion.h"

namespace nimbalo {
namespace event_row_motion_test {

TimelineEvent bar(std::string id, int row, double start = 1) {
    TimelineEvent e;
    e.id = std::move(id);
    e.row = row;
    e.start = start;
    e.end = start + 1;
    return e;
}

TimelineEvent laneRow(std::string id, int row) {
    TimelineEvent e = bar(std::move(id), row);
    e.lane = KeyLane{};
    return e;
}

// 100 points a second, rows 28 apart.
EventRowMotion::Place placed(const TimelineEvent& e) { return {e.start * 100, 28.0 * e.row, (e.end - e.start) * 100}; }

TEST(RowSpring, RisesToRestWithALittleOvershoot) {
    for (const RowSpring s : {EventRowMotion::kBars, EventRowMotion::kRows}) {
        EXPECT_EQ(s.progress(0), 0);
        double peak = 0;
        for (double t = 0; t < s.settles(); t += 0.001) peak = std::max(peak, s.progress(t));
        EXPECT_GT(peak, 1) << "a damping of 0.85 swings just past";
        EXPECT_LT(peak, 1.01);
        EXPECT_NEAR(s.progress(s.settles()), 1, 0.001);
        EXPECT_GT(s.progress(s.response / 4), 0.2) << "most of the way within a quarter of the response";
    }
    EXPECT_LT(EventRowMotion::kRows.settles(), EventRowMotion::kBars.settles());
    EXPECT_LT(EventRowMotion::kBars.settles(), 0.5);
}

struct MotionRig {
    EventRowMotion motion;
    std::vector<TimelineEvent> shown;
    double now = 10;
    void show(std::vector<TimelineEvent> next, int rows, bool still = false) {
        motion.show(shown, next, rows, placed, now, still);
        shown = std::move(next);
    }
};

TEST(EventRowMotion, ANewBarFadesAndGrowsInAndAGoneOneFadesOutWhereItStood) {
    MotionRig rig;
    rig.show({bar("a", 0)}, 1);
    EXPECT_FALSE(rig.motion.moving(rig.now)) << "the first showing stands still";
    rig.show({bar("a", 0), bar("b", 0, 3)}, 1);
    ASSERT_TRUE(rig.motion.moving(rig.now));
    EXPECT_FALSE(rig.motion.look("a", rig.now)) << "a bar that keeps its place does not move";
    auto b = rig.motion.look("b", rig.now);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->opacity, 0);
    EXPECT_EQ(b->scale, EventRowMotion::kGrowFrom);
    EXPECT_EQ(b->place, placed(bar("b", 0, 3)));
    b = rig.motion.look("b", rig.now + 0.1);
    ASSERT_TRUE(b);
    EXPECT_GT(b->opacity, 0.5);
    EXPECT_LT(b->opacity, 1);
    EXPECT_FALSE(rig.motion.look("b", rig.now + 1)) << "at rest it stands at its place";

    rig.now += 1;
    rig.show({bar("b", 0, 3)}, 1);
    auto gone = rig.motion.leaving(rig.now + 0.1);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].event.id, "a");
    EXPECT_EQ(gone[0].look.place, placed(bar("a", 0)));
    EXPECT_LT(gone[0].look.opacity, 0.5);
    EXPECT_TRUE(rig.motion.leaving(rig.now + 1).empty());
    EXPECT_FALSE(rig.motion.moving(rig.now + 1));
}

TEST(EventRowMotion, LaneRowsOnlyFadeAndBarsTheyPushDownSpringThere) {
    MotionRig rig;
    rig.show({bar("move", 0), bar("title", 1)}, 2);
    // Selecting the move brings its lanes under it and pushes the title down.
    rig.show({bar("move", 0), laneRow("lane", 1), bar("title", 2)}, 3);
    const auto lane = rig.motion.look("lane", rig.now);
    ASSERT_TRUE(lane);
    EXPECT_EQ(lane->scale, 1);
    EXPECT_EQ(lane->opacity, 0);
    const auto title = rig.motion.look("title", rig.now + 0.05);
    ASSERT_TRUE(title);
    EXPECT_GT(title->place.y, 28);
    EXPECT_LT(title->place.y, 56);
    EXPECT_EQ(rig.motion.rowOpacity(1, rig.now), 1) << "rows already there stay";
    EXPECT_EQ(rig.motion.rowOpacity(2, rig.now), 0);
    EXPECT_EQ(rig.motion.rowOpacity(2, rig.now + 1), 1);
}

TEST(EventRowMotion, ARowChangeAloneUsesTheQuickerSpring) {
    MotionRig rig;
    rig.show({bar("a", 0), bar("b", 0, 3)}, 1);
    rig.show({bar("a", 0), bar("b", 1, 3)}, 2);
    const double t = (EventRowMotion::kRows.settles() + EventRowMotion::kBars.settles()) / 2;
    EXPECT_TRUE(rig.motion.look("b", rig.now + EventRowMotion::kRows.settles() - 0.01));
    EXPECT_FALSE(rig.motion.look("b", rig.now + t));
}

TEST(EventRowMotion, DragsAndReducedMotionStandStill) {
    MotionRig rig;
    rig.show({bar("a", 0)}, 1);
    rig.show({bar("a", 0, 2.5)}, 1);  // the same bars: a drag moves it under the pointer
    EXPECT_FALSE(rig.motion.moving(rig.now));
    EXPECT_FALSE(rig.motion.look("a", rig.now));

    rig.show({bar("a", 0, 2.5), bar("b", 1, 3)}, 2, true);
    EXPECT_FALSE(rig.motion.moving(rig.now));
    EXPECT_FALSE(rig.motion.look("b", rig.now));
    EXPECT_EQ(rig.motion.rowOpacity(1, rig.now), 1);
    rig.show({bar("b", 1, 3)}, 2, true);
    EXPECT_TRUE(rig.motion.leaving(rig.now).empty());
}

TEST(EventRowMotion, ABarMovedWhileItFadesInStandsWhereItIsPut) {
    MotionRig rig;
    rig.show({bar("a", 0)}, 1);
    rig.show({bar("a", 0), bar("b", 0, 4)}, 1);
    rig.show({bar("a", 0), bar("b", 0, 6)}, 1);  // dragged while fading in: it stays under the pointer
    const auto b = rig.motion.look("b", rig.now + 0.05);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->place.x, 600);
    EXPECT_LT(b->opacity, 1) << "its fade goes on";
}

}  // namespace event_row_motion_test
}  // namespace nimbalo

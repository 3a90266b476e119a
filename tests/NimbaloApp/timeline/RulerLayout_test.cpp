// The ruler's steps, labels and ticks, and the playhead's column, counted
// from the timeline's start so 0:00 is the output's first moment.
#include <gtest/gtest.h>

#include "NimbaloApp/timeline/RulerLayout.h"

namespace nimbalo {
namespace ruler_layout_test {

using RulerLayout::Anchor;

TEST(RulerLayout, TheLabelStepFollowsThePointsPerSecond) {
    struct Case {
        double pointsPerSecond, step, minor;
    };
    for (const Case c : {Case{160, 0.5, 0.1}, Case{152, 0.5, 0.1}, Case{151.9, 1, 0.25}, Case{100, 1, 0.25},
                         Case{58, 1, 0.25}, Case{57, 2, 0.5}, Case{11.6, 5, 1}, Case{5.8, 10, 2}, Case{3.9, 15, 5},
                         Case{1.95, 30, 5}, Case{0.97, 60, 10}, Case{0.49, 120, 30}, Case{0.1, 300, 60}}) {
        const double step = RulerLayout::labelStep(c.pointsPerSecond);
        EXPECT_EQ(step, c.step) << c.pointsPerSecond;
        EXPECT_DOUBLE_EQ(step / RulerLayout::intervals(step), c.minor) << c.pointsPerSecond;
    }
}

TEST(RulerLayout, LabelsShowTenthsBelowAOneSecondStepElseWholeSeconds) {
    EXPECT_EQ(RulerLayout::label(2.5, 0.5), "0:02.5");
    EXPECT_EQ(RulerLayout::label(60.5, 0.5), "1:00.5");
    EXPECT_EQ(RulerLayout::label(0, 0.5), "0:00.0");
    EXPECT_EQ(RulerLayout::label(150, 30), "2:30");
    EXPECT_EQ(RulerLayout::label(5, 5), "0:05");
    EXPECT_EQ(RulerLayout::label(3600, 300), "60:00");
}

TEST(RulerLayout, TicksCoverTheWholeSpanFromTheOpeningCardsStart) {
    // A 3 s opening card leads the recording by 2.5 s; 100 points a second.
    const auto scale = TimelineScale::make(10, 1000, -2.5, 10);
    const auto ticks = RulerLayout::ticks(scale);
    ASSERT_EQ(ticks.size(), 51u);  // every 0.25 s over 12.5 s
    EXPECT_EQ(ticks.front().label, "0:00");
    EXPECT_EQ(ticks.front().x, 0);
    EXPECT_EQ(ticks[8].label, "0:02");
    EXPECT_EQ(ticks[8].x, 200);
    EXPECT_TRUE(ticks[8].major);
    EXPECT_EQ(ticks[8].height, 6);
    // The recording starts 2.5 s after 0:00, on a minor tick.
    EXPECT_EQ(scale.surfaceX(0), 250);
    EXPECT_EQ(ticks[10].x, 250);
    EXPECT_FALSE(ticks[10].major);
    EXPECT_EQ(ticks[10].height, 3);
    EXPECT_TRUE(ticks[10].label.empty());
}

TEST(RulerLayout, LabelsNearTheEdgesMoveInwardByTenPoints) {
    const auto scale = TimelineScale::make(10, 1000);
    const auto ticks = RulerLayout::ticks(scale);
    EXPECT_EQ(ticks.front().anchor, Anchor::leading);
    EXPECT_EQ(ticks.front().anchorX, 10);
    EXPECT_EQ(ticks[4].anchor, Anchor::centre);
    EXPECT_EQ(ticks[4].anchorX, 100);
    EXPECT_EQ(ticks.back().label, "0:10");
    EXPECT_EQ(ticks.back().anchor, Anchor::trailing);
    EXPECT_EQ(ticks.back().anchorX, 990);
}

TEST(RulerLayout, ClicksSeekWithinTheTimeline) {
    const auto scale = TimelineScale::make(10, 1000, -2.5, 11);
    EXPECT_EQ(RulerLayout::seekTime(scale, 450), 2);
    EXPECT_EQ(RulerLayout::seekTime(scale, -40), -2.5);
    EXPECT_EQ(RulerLayout::seekTime(scale, 5000), 11);
}

TEST(PlayheadLayout, TheColumnCentresOnTheTimeAndTheLineNeedsRoom) {
    const auto scale = TimelineScale::make(10, 1000, -2.5, 10);
    EXPECT_EQ(PlayheadLayout::columnX(scale, 0), 240);
    EXPECT_EQ(PlayheadLayout::line(120), QRectF(9.25, 26, 1.5, 94));
    EXPECT_EQ(PlayheadLayout::backdrop(120), QRectF(8.25, 26, 3.5, 94));
    EXPECT_TRUE(PlayheadLayout::line(26).isEmpty());
    EXPECT_TRUE(PlayheadLayout::line(20).isEmpty());
    EXPECT_EQ(PlayheadLayout::head(), QRectF(4.5, 12, 11, 16));
    EXPECT_EQ(PlayheadLayout::headHit(), QRectF(0.5, 8, 19, 24));
    const QRectF shield = PlayheadLayout::headOutline(PlayheadLayout::head()).boundingRect();
    EXPECT_EQ(shield, PlayheadLayout::head());
}

}  // namespace ruler_layout_test
}  // namespace nimbalo

#include "OstrelKit/simulator/SimulatorGesture.h"

#include <gtest/gtest.h>

namespace ostrel {

namespace simulator_gesture_test {

using Point = SimulatorGesture::PathPoint;

TEST(SimulatorGesture, TapsAndHoldsStayInPlace) {
    EXPECT_EQ(SimulatorGesture::tap(0.5, 0.25).path(), (std::vector<Point>{{0, 0.5, 0.25}, {0.07, 0.5, 0.25}}));
    EXPECT_EQ(SimulatorGesture::tap(0.5, 0.25).seconds(), 0.07);
    EXPECT_EQ(SimulatorGesture::hold(0.1, 0.9, 1.5).path(), (std::vector<Point>{{0, 0.1, 0.9}, {1.5, 0.1, 0.9}}));
    EXPECT_EQ(SimulatorGesture::hold(0.1, 0.9, 1.5).seconds(), 1.5);
}

TEST(SimulatorGesture, SwipesAreCutThirtyStepsASecond) {
    const auto brief = SimulatorGesture::swipe(0, 0, 1, 1, 0.05, false).path();
    ASSERT_EQ(brief.size(), 3u);
    EXPECT_DOUBLE_EQ(brief[1].after, 0.025);
    EXPECT_EQ(brief.front(), (Point{0, 0, 0}));
    EXPECT_EQ(brief.back(), (Point{0.05, 1, 1}));
    EXPECT_EQ(SimulatorGesture::swipe(0, 0, 1, 1, 1, false).path().size(), 31u);
    EXPECT_EQ(SimulatorGesture::swipe(0, 0, 1, 1, 0, true).path().size(), 3u);
}

TEST(SimulatorGesture, FlicksSpeedUpAndSwipesEase) {
    const auto plain = SimulatorGesture::swipe(0.2, 0.8, 0.6, 0.4, 0.2, false).path();  // n = 6
    const auto flick = SimulatorGesture::swipe(0.2, 0.8, 0.6, 0.4, 0.2, true).path();
    EXPECT_DOUBLE_EQ(plain[3].x, 0.4);
    EXPECT_DOUBLE_EQ(plain[3].y, 0.6);
    EXPECT_DOUBLE_EQ(flick[3].x, 0.3);
    EXPECT_DOUBLE_EQ(flick[3].y, 0.7);
    EXPECT_NE(SimulatorGesture::swipe(0, 0, 1, 1, 1, false), SimulatorGesture::swipe(0, 0, 1, 1, 1, true));
}

}  // namespace simulator_gesture_test

}  // namespace ostrel

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/transition/DeviceTransition.h"

namespace device_transition_test {

using namespace engine::transition;

namespace {

TransitionRuvi at(TransitionKind kind, double t, double cut = 10.0, double duration = 1.0) {
    const std::vector<DeviceTransition> list = {{cut, duration, kind}};
    return ruvi_at(list, t);
}

}  // namespace

TEST(DeviceTransition, NeutralOutsideEveryWindow) {
    const TransitionRuvi neutral;
    EXPECT_EQ(neutral, (TransitionRuvi{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(ruvi_at({}, 3.0), neutral);
    EXPECT_EQ(at(TransitionKind::Slide, 9.49), neutral);
    EXPECT_EQ(at(TransitionKind::Slide, 10.5), neutral);  // at + half is no longer active
    EXPECT_EQ(at(TransitionKind::Slide, std::numeric_limits<double>::quiet_NaN()), neutral);
}

TEST(DeviceTransition, PosesByKindAtTheCut) {
    const float quarter = std::numbers::pi_v<float> / 2.0f;
    struct Case {
        TransitionKind kind;
        TransitionRuvi cut;        // t = at: arriving with g = 1
        TransitionRuvi leaving;    // u = 0.5: g = 1/8
    };
    const Case cases[] = {
        {TransitionKind::Slide, {1.15f, 0, 0, 0, 0, 1}, {-1.15f * 0.125f, 0, 0, 0, 0, 1}},
        {TransitionKind::Flip, {0, 0, 0, -quarter, 0, 1}, {0, 0, 0, quarter * 0.125f, 0, 1}},
        {TransitionKind::Tumble, {0, 0, 0, 0, -quarter, 1}, {0, 0, 0, 0, quarter * 0.125f, 1}},
        {TransitionKind::Drop, {0, 1.2f, 0, 0, 0, 1}, {0, -1.2f * 0.125f, 0, 0, 0, 1}},
        {TransitionKind::Push, {0, 0, -3.0f, 0, 0, 0}, {0, 0, 0.9f * 0.125f, 0, 0, 1.0f - 1.5f * 0.125f}},
        {static_cast<TransitionKind>(9), {0, 0, -3.0f, 0, 0, 0}, {0, 0, 0.9f * 0.125f, 0, 0, 1.0f - 1.5f * 0.125f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at(c.kind, 10.0), c.cut) << int(c.kind);
        EXPECT_EQ(at(c.kind, 9.75), c.leaving) << int(c.kind);
    }
}

TEST(DeviceTransition, DropDipsBelowRestBeforeLanding) {
    float lowest = 1.0f;
    double when = 0.0;
    for (int i = 0; i < 500; ++i) {
        const double h = i / 500.0;
        const float y = at(TransitionKind::Drop, 10.0 + 0.5 * h).y;
        if (y < lowest) {
            lowest = y;
            when = h;
        }
    }
    EXPECT_NEAR(lowest, -0.085f, 0.002f);
    EXPECT_NEAR(when, 0.61, 0.01);
}

TEST(DeviceTransition, ShortDurationsAndOverlaps) {
    // Duration 0 still lasts 0.05 s on each side of the cut.
    EXPECT_EQ(at(TransitionKind::Slide, 9.95, 10.0, 0.0).x, -0.0f);
    EXPECT_LT(at(TransitionKind::Slide, 9.99, 10.0, 0.0).x, 0.0f);
    EXPECT_EQ(at(TransitionKind::Slide, 10.05, 10.0, 0.0), TransitionRuvi{});
    EXPECT_EQ(at(TransitionKind::Slide, 9.99, 10.0, std::numeric_limits<double>::quiet_NaN()),
              at(TransitionKind::Slide, 9.99, 10.0, 0.0));
    // The first transition in the list wins where windows overlap.
    const std::vector<DeviceTransition> list = {{10.0, 2.0, TransitionKind::Flip}, {10.2, 2.0, TransitionKind::Slide}};
    EXPECT_NE(ruvi_at(list, 10.1).turn, 0.0f);
    EXPECT_EQ(ruvi_at(list, 10.1).x, 0.0f);
    EXPECT_NE(ruvi_at(list, 11.05).x, 0.0f);
}

TEST(DeviceTransition, PushIsGoneAroundTheCut) {
    // presence 0 while g >= 2/3: u >= 0.874 leaving, h <= 0.126 arriving.
    EXPECT_EQ(at(TransitionKind::Push, 9.5 + 0.5 * 0.875).presence, 0.0f);
    EXPECT_GT(at(TransitionKind::Push, 9.5 + 0.5 * 0.87).presence, 0.0f);
    EXPECT_EQ(at(TransitionKind::Push, 10.0 + 0.5 * 0.12).presence, 0.0f);
    EXPECT_GT(at(TransitionKind::Push, 10.0 + 0.5 * 0.13).presence, 0.0f);
}

}  // namespace device_transition_test

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/motion/Preset.h"
#include "engine/motion/Spring.h"

namespace preset_test {

using namespace engine::motion;

namespace {

float rad(double deg) { return static_cast<float>(deg * std::numbers::pi / 180.0); }

Ruvi pose(Preset p, double t, float speed = 1.0f, float bounce = 0.5f, bool laptop = false) {
    return ruvi_on(p, laptop, t, speed, bounce);
}

}  // namespace

TEST(MotionPreset, StaticNeverMoves) {
    for (double t : {0.0, 0.3, 2.0, 100.0}) {
        for (float speed : {0.1f, 1.0f, 9.0f}) {
            for (float bounce : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(pose(Preset::Static, t, speed, bounce), Ruvi{});
        }
    }
}

TEST(MotionPreset, StartPoses) {
    struct Case {
        Preset preset;
        Ruvi want;
    };
    const Case cases[] = {
        {Preset::TiltSlide, {0, -2.9f, 0, rad(48), rad(-32), rad(-6)}},
        {Preset::SlideIn, {4.2f, 0, 0, rad(4), rad(40), rad(-8)}},
        {Preset::DropIn, {0, 3.3f, 0, rad(-14), rad(-10), rad(6)}},
        {Preset::PushCenter, {0, 0, -0.6f, rad(6), rad(-4), 0}},
        {Preset::OrbitGlide, {0, -0.3f, -1.4f, rad(6 * 1.3), rad(-60), 0}},
        {Preset::FrontOn, {0, -0.5f, -1.2f, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(pose(c.preset, 0.0), c.want) << static_cast<int>(c.preset);
}

TEST(MotionPreset, BounceSetsTheDampingBranch) {
    // liftUp: A = S(0.1; 1; 0.8 pi), y = 3.2 (A - 1).
    const double w = 0.8 * std::numbers::pi, s = 0.5;
    const double critical = 1.0 - std::exp(-w * s) * (1.0 + w * s);
    EXPECT_EQ(pose(Preset::LiftUp, 0.6).y, static_cast<float>(3.2 * (critical - 1.0)));
    // hoistDown, k = 1.05 at bounce 0 (base 2): damping ratio clamped to 2.
    const double wh = 0.64 * std::numbers::pi;
    const double r1 = -wh * (2 - std::sqrt(3.0)), r2 = -wh * (2 + std::sqrt(3.0));
    const double over = 1.0 - (r2 / (r2 - r1) * std::exp(r1 * s) + r1 / (r1 - r2) * std::exp(r2 * s));
    EXPECT_EQ(spring_rad(wh, 2.0, s), over);
    const Ruvi h = pose(Preset::HoistDown, 0.6, 1.0f, 0.0f);
    EXPECT_EQ(h.pitch, rad(12 * over - 8));
    // tiltPop, k = 0.38 at bounce 1 (base 0.5): ratio 0.19, the springiest.
    const double wp = 2.2 * std::numbers::pi;
    EXPECT_EQ(pose(Preset::TiltPop, 0.58, 1.0f, 1.0f).y, static_cast<float>(0.4 * (spring_rad(wp, 0.19, 0.5) - 1)));
    EXPECT_GT(spring_rad(wp, 0.19, 0.46), 1.5);  // overshoots well past 1
}

TEST(MotionPreset, SpeedScalesAndIsClamped) {
    for (int n = 0; n < kPresetCount; ++n) {
        const auto p = static_cast<Preset>(n);
        EXPECT_EQ(pose(p, 0.7, 10.0f), pose(p, 0.7, 4.0f)) << n;
        EXPECT_EQ(pose(p, 2.0, 0.5f), pose(p, 1.0, 1.0f)) << n;
        EXPECT_EQ(pose(p, 2.0, 0.01f), pose(p, 0.5, 1.0f)) << n;
    }
}

TEST(MotionPreset, EndPoses) {
    EXPECT_NEAR(pose(Preset::TurnAround, 60.0).yaw, rad(348), 1e-5);
    EXPECT_NEAR(pose(Preset::DoubleFlip, 60.0).yaw, rad(-370), 1e-5);
    EXPECT_NEAR(pose(Preset::SpinReveal, 60.0).yaw, rad(-12), 1e-5);
    EXPECT_NEAR(pose(Preset::Showcase, 60.0).yaw, rad(80 - 12 + 100 + 180), 1e-5);
    const Ruvi slide = pose(Preset::SlideIn, 60.0);
    EXPECT_NEAR(slide.x, 0.0f, 1e-6);
    EXPECT_NEAR(slide.yaw, rad(-12), 1e-6);
}

TEST(MotionPreset, OnlyTheHighAndLowOrbitsKnowTheLaptop) {
    for (int n = 0; n < kPresetCount; ++n) {
        const auto p = static_cast<Preset>(n);
        const bool differs = pose(p, 1.3, 1, 0.5f, true) != pose(p, 1.3, 1, 0.5f, false);
        EXPECT_EQ(differs, p == Preset::OrbitHigh || p == Preset::OrbitLow) << n;
    }
}

TEST(MotionPreset, OutAndBackReturnTimes) {
    // At the return time the "out" position holds; three seconds later the
    // device is nearly back.
    struct Case {
        Preset preset;
        double at;
        float out_z;
    };
    const Case cases[] = {
        {Preset::LeanIn, 4.8, 1.1f},        {Preset::PushTop, 5.0, 2.3f},
        {Preset::PushCenter, 5.0, 2.3f},    {Preset::PushBottom, 5.0, 2.3f},
        {Preset::ZoomToArea, 5.5, 2.4f},    {Preset::Showcase, 5.6, -0.25f},
        {Preset::ZoomLookAround, 3.8, 1.4f}, {Preset::GrandEntrance, 3.8, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(pose(c.preset, c.at).z, c.out_z, 0.03) << static_cast<int>(c.preset);
        EXPECT_NEAR(pose(c.preset, c.at + 3.0).z, 0.0f, 0.05) << static_cast<int>(c.preset);
    }
    EXPECT_NEAR(pose(Preset::PushTop, 5.0).y, -0.55f, 0.02);
    EXPECT_NEAR(pose(Preset::PushBottom, 5.0).y, 0.55f, 0.02);
}

TEST(MotionPreset, NumbersAndBadInputs) {
    EXPECT_EQ(preset_from_interface(0), Preset::TiltSlide);
    EXPECT_EQ(preset_from_interface(1), Preset::Float);
    EXPECT_EQ(preset_from_interface(5), Preset::SlideIn);
    EXPECT_EQ(preset_from_interface(6), Preset::Static);
    EXPECT_EQ(preset_from_interface(7), Preset::OrbitGlide);
    EXPECT_EQ(preset_from_interface(39), Preset::FrontOn);
    EXPECT_EQ(pose(static_cast<Preset>(77), 1.2), pose(Preset::TiltSlide, 1.2));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const float fnan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(pose(Preset::Float, nan), pose(Preset::Float, 0.0));
    for (int n = 0; n < kPresetCount; ++n) {
        const Ruvi r = ruvi_on(static_cast<Preset>(n), false, inf, fnan, fnan);
        for (float v : {r.x, r.y, r.z, r.pitch, r.yaw, r.roll}) EXPECT_TRUE(std::isfinite(v)) << n;
    }
}

}  // namespace preset_test

#include "engine/scene/MotionBake.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SceneFixtures.h"

namespace engine::motion_bake_test {
namespace {

constexpr float kHalfH = 1.0f;

TEST(MotionBake, SampleCountFollowsTheLength) {
    const Style st;
    struct Case {
        motion::Preset preset;  // one still moving at the length's end, so nothing is cut
        double length;
        std::size_t samples;
    };
    const Case cases[] = {
        {motion::Preset::SpinReveal, 0.0, 7},  {motion::Preset::SpinReveal, -3.0, 7},
        {motion::Preset::SpinReveal, 0.1, 7},  {motion::Preset::SpinReveal, NAN, 7},
        {motion::Preset::SpinReveal, 0.11, 8}, {motion::Preset::SpinReveal, 1.0, 61},
        {motion::Preset::Float, 5.0, 301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const auto s = bake_samples(c.preset, st, kHalfH, c.length);
        ASSERT_EQ(s.size(), c.samples);
        EXPECT_EQ(s.back().t, static_cast<double>(c.samples - 1) / 60.0);
    }
}

TEST(MotionBake, LongLengthsAreHeldToAnHour) {
    const Style st;
    EXPECT_EQ(bake_samples(motion::Preset::Static, st, kHalfH, INFINITY).size(), 7u);
    EXPECT_EQ(bake_samples(motion::Preset::Static, st, kHalfH, 1e300).size(), 7u);
}

TEST(MotionBake, StaticGivesItsFirstSevenSamples) {
    const Style st;
    const auto s = bake_samples(motion::Preset::Static, st, kHalfH, 10.0);
    ASSERT_EQ(s.size(), 7u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i].t, static_cast<double>(i) / 60.0);
        EXPECT_EQ(s[i].pan_x, 0.0f);
        EXPECT_EQ(s[i].pan_y, 0.0f);
        EXPECT_EQ(s[i].yaw, 0.0f);
        EXPECT_EQ(s[i].pitch, 0.0f);
        EXPECT_EQ(s[i].roll, 0.0f);
        EXPECT_EQ(s[i].lens_mm, 50.0f);
    }
    const camera::CameraMove m = bake_preset(motion::Preset::Static, st, kHalfH, 10.0);
    EXPECT_EQ(m.kind, camera::CameraMoveKind::Keyframes);
    EXPECT_GE(m.keys.size(), 1u);
}

TEST(MotionBake, StillTailIsCutATenthOfASecondAfterTheLastChange) {
    const Style st;
    // Slide-in settles, to the bake's ten-thousandth of a degree, well within ten seconds.
    const auto all = bake_samples(motion::Preset::SlideIn, st, kHalfH, 10.0);
    ASSERT_GT(all.size(), 7u);
    ASSERT_LT(all.size(), 601u);
    const std::size_t j = all.size() - 7;  // the last sample that still moved
    const camera::RuviSample settled = pose_as_camera(
        motion::ruvi_on(motion::Preset::SlideIn, false, 10.0, st.motion_speed, st.motion_bounce), st, kHalfH, 10.0);
    // Still: within a ten-thousandth of a degree and a millionth of a device height.
    auto moved = [&](const camera::RuviSample& s) {
        return std::fabs(s.yaw - settled.yaw) > 0.0001f * DEG || std::fabs(s.pitch - settled.pitch) > 0.0001f * DEG ||
               std::fabs(s.roll - settled.roll) > 0.0001f * DEG || std::fabs(s.pan_x - settled.pan_x) > 0.000001f ||
               std::fabs(s.pan_y - settled.pan_y) > 0.000001f ||
               std::fabs(std::log(s.lens_mm / settled.lens_mm)) > 0.000001f;
    };
    EXPECT_TRUE(moved(all[j]));
    for (std::size_t i = j + 1; i < all.size(); ++i) EXPECT_FALSE(moved(all[i])) << i;
    EXPECT_NEAR(all.back().t - all[j].t, 0.1, 1e-9);
    // The fitter reproduces it within the bake's key limit.
    const camera::CameraMove m = bake_preset(motion::Preset::SlideIn, st, kHalfH, 10.0);
    EXPECT_LE(m.keys.size(), kMaxBakeKeys);
    EXPECT_GE(m.keys.size(), 2u);
}

TEST(MotionBake, PoseBecomesCameraValues) {
    const Style st;
    motion::Ruvi pose;
    pose.yaw = 0.3f;
    pose.pitch = 0.2f;
    pose.roll = -0.1f;
    pose.x = 0.5f;
    pose.y = 0.25f;
    pose.z = 2.0f;  // the device's whole height, H2 = 2
    const camera::RuviSample s = pose_as_camera(pose, st, 1.0f, 0.5);
    EXPECT_EQ(s.t, 0.5);
    EXPECT_EQ(s.yaw, 0.3f);
    EXPECT_EQ(s.pitch, -0.2f);
    EXPECT_EQ(s.roll, 0.1f);
    EXPECT_EQ(s.pan_x, 0.25f);
    EXPECT_EQ(s.pan_y, -0.125f);
    EXPECT_FLOAT_EQ(s.lens_mm, 50.0f * std::exp(1.0f));
    EXPECT_NEAR(s.lens_mm, 135.9f, 0.05f);
}

TEST(MotionBake, PresetTurnsAboutTheStyledDevicesAxes) {
    Style st;
    st.device_yaw_deg = 90;
    motion::Ruvi pose;
    pose.pitch = 0.2f;  // about the device's own x axis, which the look turned onto -z
    const camera::RuviSample s = pose_as_camera(pose, st, 1.0f, 0.0);
    EXPECT_NEAR(s.yaw, 0.0f, 1e-6f);
    EXPECT_NEAR(s.pitch, 0.0f, 1e-6f);
    EXPECT_NEAR(s.roll, 0.2f, 1e-6f);
    // A full turn of the look counts as none only within rounding of the identity.
    st.device_yaw_deg = 0.0001f;
    pose.pitch = 0.2f;
    EXPECT_EQ(pose_as_camera(pose, st, 1.0f, 0.0).pitch, -0.2f);
}

TEST(MotionBake, TurnedLookNeverJumpsAWholeTurn) {
    Style st;
    st.device_yaw_deg = 170;
    st.device_pitch_deg = 10;
    for (motion::Preset p : {motion::Preset::SpinReveal, motion::Preset::TurnAround, motion::Preset::FlipForward}) {
        const auto s = bake_samples(p, st, kHalfH, 4.0);
        for (std::size_t i = 1; i < s.size(); ++i) {
            EXPECT_LT(std::fabs(s[i].yaw - s[i - 1].yaw), 1.0f) << static_cast<int>(p) << " " << i;
            EXPECT_LT(std::fabs(s[i].roll - s[i - 1].roll), 1.0f) << static_cast<int>(p) << " " << i;
        }
    }
}

TEST(MotionBake, EngineBakesItsOwnPresetAndLook) {
    SceneStore s = test::still_phone();
    s.preset = motion::Preset::SlideIn;
    s.style.device_roll_deg = 10;
    EXPECT_EQ(s.bake_motion(3.0), bake_preset(motion::Preset::SlideIn, s.style, s.dims.half_h, 3.0));
}

// The still device under its baked move stands where the preset put it, in
// a frame seen from where the preset's frame was seen: well under a pixel,
// on the bake's samples and between them (where motion blur's sub-frames fall).
TEST(MotionBake, BakedMoveStandsTheDeviceWhereThePresetDid) {
    const motion::Preset presets[] = {motion::Preset::RollUp, motion::Preset::DoubleFlip,
                                      motion::Preset::GrandEntrance, motion::Preset::TiltSlide,
                                      motion::Preset::SpinReveal};
    // At its usual size, and framed so close that the presets' drift needs
    // the camera further back than the still device does.
    for (const float size : {0.78f, 1.3f})
    for (const motion::Preset preset : presets) {
        SCOPED_TRACE(static_cast<int>(preset));
        SCOPED_TRACE(size);
        SceneStore s = test::still_phone();
        s.style.device_scale = size;
        s.preset = preset;
        s.style.device_yaw_deg = preset == motion::Preset::TiltSlide ? 15.0f : 0.0f;
        const float aspect = s.aspect();
        std::vector<ScenePose> before;
        // In pixels of a 1080-line frame: a tenth on the samples, a quarter between them (keys stand a thirtieth of a second apart).
        struct At {
            double t;
            float pixels;
        };
        const At times[] = {{0.3, 0.1f},  {0.3 + 1.0 / 240, 0.25f}, {0.8, 0.1f}, {0.8 - 1.0 / 288, 0.25f},
                            {1.5, 0.1f},  {1.5 + 1.0 / 200, 0.25f}, {2.5, 0.1f}, {4.0, 0.1f},
                            {7.0, 0.1f}};
        for (const At& at : times) before.push_back(s.pose_for(at.t, aspect));
        const camera::CameraMove baked = s.bake_motion(12);
        s.preset = motion::Preset::Static;
        s.device_moves = {baked};
        for (std::size_t i = 0; i < std::size(times); ++i) {
            SCOPED_TRACE(times[i].t);
            const ScenePose after = s.pose_for(times[i].t, aspect);
            // The device's corners seen through each frame's camera, in device heights.
            float worst = 0;
            for (float x : {-0.5f, 0.5f})
                for (float y : {-1.0f, 1.0f})
                    for (float z : {-0.05f, 0.05f}) {
                        const Vec3 corner{x * s.dims.half_h, y * s.dims.half_h, z * s.dims.half_h};
                        const Vec4 a = before[i].view_proj * (before[i].model * Vec4{corner.x, corner.y, corner.z, 1});
                        const Vec4 b = after.view_proj * (after.model * Vec4{corner.x, corner.y, corner.z, 1});
                        worst = std::fmax(worst, std::fabs(a.x / a.w - b.x / b.w));
                        worst = std::fmax(worst, std::fabs(a.y / a.w - b.y / b.w));
                    }
            // Clip space spans 2.
            EXPECT_LT(worst, 2.0f * times[i].pixels / 1080.0f) << baked.keys.size() << " keys";
        }
    }
}

}  // namespace
}  // namespace engine::motion_bake_test

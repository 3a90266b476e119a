// How many sub-frames a frame takes, from the scene alone (no GPU).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/MotionBlurPlan.h"
#include "engine/render/PostEffects.h"
#include "support/SlideMove.h"

namespace motion_blur_plan_test {

using namespace engine;
using namespace engine::render;

namespace {

SceneStore still_scene(uint32_t w = 1920, uint32_t h = 1080) {
    SceneStore s;
    s.width = w;
    s.height = h;
    s.screen_aspect = 0.46f;
    s.preset = motion::Preset::Static;
    s.refresh_dims();
    return s;
}

camera::CameraMove slide(float pan) { return fixtures::slideMove(pan); }

camera::CameraMove keys_at(double t0, double t1, double blend = 0.5) {
    camera::CameraMove m = slide(0.1f);
    m.keys[0].t = t0;
    m.keys[1].t = t1;
    m.blend = blend;
    return m;
}

}  // namespace

TEST(MotionBlurPlan, SingleSampleWhenBlurCannotHappen) {
    SceneStore s = still_scene();
    s.device_moves = {slide(1.0f)};
    EXPECT_EQ(plan_motion_blur(s, 0, 0.5, 1.0 / 30).samples, 1u);
    EXPECT_EQ(plan_motion_blur(s, 1, 0.5, 1.0 / 30).samples, 1u);
    EXPECT_EQ(plan_motion_blur(s, 8, 0.5, 0).samples, 1u);
    EXPECT_EQ(plan_motion_blur(s, 8, 0.5, -1).samples, 1u);
    s.style.motion_blur = 0;
    EXPECT_EQ(plan_motion_blur(s, 8, 0.5, 1.0 / 30).samples, 1u);
}

TEST(MotionBlurPlan, StillSceneTakesOneSample) {
    const SceneStore s = still_scene();
    EXPECT_EQ(plan_motion_blur(s, 8, 2.0, 1.0 / 30), (MotionBlurPlan{1, 0}));
}

TEST(MotionBlurPlan, MovingDeviceTakesSamplesUpToTheMaximum) {
    SceneStore s = still_scene();
    s.device_moves = {slide(4.0f)};
    const MotionBlurPlan plan = plan_motion_blur(s, 8, 0.5, 1.0 / 30);
    EXPECT_EQ(plan.samples, 8u);
    // The streak is limited to 2 x n x 1 pixels: the span shrinks below the shutter.
    EXPECT_GT(plan.span, 0.0);
    EXPECT_LT(plan.span, 0.5 / 30);
    const float moved = *screen_motion(s, 0.5 - plan.span / 2, 0.5 + plan.span / 2);
    EXPECT_NEAR(moved, 16.0f, 0.5f);
}

TEST(MotionBlurPlan, SmallMotionTakesOneSamplePerPixelAndAHalf) {
    SceneStore s = still_scene();
    s.device_moves = {slide(0.3f)};
    const double span = 0.5 / 30;
    const float moved = *screen_motion(s, 0.5 - span / 2, 0.5 + span / 2);
    ASSERT_GT(moved, 1.5f);
    ASSERT_LT(moved, 30.0f);
    const MotionBlurPlan plan = plan_motion_blur(s, 64, 0.5, 1.0 / 30);
    EXPECT_EQ(plan.samples, static_cast<uint32_t>(std::ceil(moved / 1.5)));
    EXPECT_DOUBLE_EQ(plan.span, span);
}

TEST(MotionBlurPlan, CutsInsideTheShutterTakeOneSample) {
    struct Case {
        camera::CameraMove move;
        bool cut;
    };
    const Case cases[] = {
        {keys_at(0.49, 0.51), true},          // keys 0.02 s apart, the later inside
        {keys_at(0.40, 0.48), false},         // 0.08 s apart
        {keys_at(0.50, 0.52), false},         // the later key after the interval
        {keys_at(0.505, 2.0, 0.02), true},    // a blend-in of 0.02 s starting inside
        {keys_at(0.505, 2.0, 0.2), false},    // a slow blend-in
        {keys_at(0.0, 2.0, 0.0), false},      // starting at 0 is no cut
    };
    for (const Case& c : cases) {
        const camera::CameraMove moves[] = {c.move};
        EXPECT_EQ(cuts_inside(moves, 0.49, 0.51), c.cut) << c.move.keys[0].t << " " << c.move.keys[1].t;
    }
    SceneStore s = still_scene();
    s.device_moves = {slide(1.0f)};
    ASSERT_GE(plan_motion_blur(s, 8, 0.5, 1.0 / 30).samples, 2u);
    s.camera_moves = {keys_at(0.495, 0.505)};
    EXPECT_EQ(plan_motion_blur(s, 8, 0.5, 1.0 / 30).samples, 1u);
    s.camera_moves.clear();
    const std::vector<camera::CameraMove> extra = {keys_at(0.495, 0.505)};
    EXPECT_EQ(plan_motion_blur(s, 8, 0.5, 1.0 / 30, {&extra, 1}).samples, 1u);
}

TEST(MotionBlurPlan, ShutterStartsAtZero) {
    SceneStore s = still_scene();
    s.device_moves = {slide(1.0f)};
    // At t = 0.005 the interval would start before 0; clamped, the measured
    // movement is that of [0, t + span / 2] and the plan still blurs.
    EXPECT_GE(plan_motion_blur(s, 8, 0.005, 1.0 / 30).samples, 2u);
}

TEST(MotionBlurPlan, ScreenBehindTheCameraTakesTheWholeAllowance) {
    SceneStore s = still_scene();
    // A device move pulling the device far past the camera.
    camera::CameraMove m = slide(0);
    m.keys[1].mask = camera::kMaskLens;
    m.keys[1].lens_mm = 5000;
    s.device_moves = {m};
    ASSERT_FALSE(screen_motion(s, 0.98, 1.0).has_value());
    EXPECT_EQ(plan_motion_blur(s, 6, 0.99, 1.0 / 30), (MotionBlurPlan{6, 0.5 / 30}));
    // However much the caller allows, a frame stays bounded.
    EXPECT_EQ(plan_motion_blur(s, std::numeric_limits<uint32_t>::max(), 0.99, 1.0 / 30).samples, kMostSubFrames);
}

TEST(MotionBlurPlan, NonFiniteSceneGivesNoBlur) {
    SceneStore s = still_scene();
    s.device_moves = {slide(std::numeric_limits<float>::quiet_NaN())};
    EXPECT_EQ(plan_motion_blur(s, 8, 0.5, 1.0 / 30).samples, 1u);
    s.device_moves = {slide(1.0f)};
    const ExtraMotion infinite = [](double, double) { return std::numeric_limits<float>::infinity(); };
    EXPECT_EQ(plan_motion_blur(s, 8, 0.5, 1.0 / 30, {}, infinite).samples, 1u);
}

TEST(BloomLevels, HalvingUntilASideIsSmall) {
    using E = engine::gpu::Extent;
    EXPECT_EQ(bloom_level_sizes(1920, 1080), (std::vector<E>{{960, 540}, {480, 270}, {240, 135}, {120, 67}, {60, 33},
                                                              {30, 16}, {15, 8}}));
    EXPECT_EQ(bloom_level_sizes(8, 8), (std::vector<E>{{4, 4}}));
    EXPECT_EQ(bloom_level_sizes(16, 16), (std::vector<E>{{8, 8}, {4, 4}}));
    EXPECT_TRUE(bloom_level_sizes(7, 100).empty());
    EXPECT_TRUE(bloom_level_sizes(100, 7).empty());
    EXPECT_EQ(bloom_level_sizes(8192, 8192).size(), 7u);
}

}  // namespace motion_blur_plan_test

// An extra device's frame state: where it stands, how it moves and the
// uniform values it is shaded with.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ExtraDeviceState.h"
#include "engine/scene/PointQueries.h"

namespace extra_state_test {

using namespace engine;

namespace {

SceneStore scene() {
    SceneStore s;
    s.width = 1280;
    s.height = 720;
    s.screen_aspect = 0.46f;
    s.preset = motion::Preset::Static;
    s.bg_top = {0.2f, 0.4f, 0.6f};
    s.refresh_dims();
    return s;
}

ExtraDeviceConfig still_device() {
    ExtraDeviceConfig c;
    c.screen_aspect = 0.46f;
    c.start = 0;
    c.end = 10;
    c.preset = motion::Preset::Static;
    return c;
}

ExtraShape shape_for(const ExtraDeviceConfig& c) { return {extra_dims(c, 0.46f), {0, 0, 1, 1}, 0.46f, false}; }

Globals globals_at(const SceneStore& s, const ExtraDeviceConfig& c, double t) {
    const SceneState state = s.scene_state_for(t, s.aspect());
    return extra_globals(s, c, shape_for(c), state.globals, state, t);
}

float column_length(const Mat4& m, int i) { return mesh::length(m.cols[i].xyz()); }

float lin(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

}  // namespace

TEST(ExtraState, ScaleIsHeldBetweenOneFifthAndThree) {
    const SceneStore s = scene();
    for (const auto& [given, drawn] : std::vector<std::pair<float, float>>{{5, 3}, {0.1f, 0.2f}, {1.5f, 1.5f}}) {
        ExtraDeviceConfig c = still_device();
        c.scale = given;
        const SceneState state = s.scene_state_for(1, s.aspect());
        EXPECT_NEAR(column_length(extra_pose(s, c, state, 1).model, 0), drawn, 1e-5) << given;
    }
}

TEST(ExtraState, UnlinkedStillDeviceRestsAtItsPlacement) {
    const SceneStore s = scene();
    ExtraDeviceConfig c = still_device();
    c.pos_x = 0.5f;
    c.pos_y = 0.25f;
    c.pos_z = -0.1f;
    const float h2 = 2 * s.dims.half_h;
    for (double t : {0.0, 1.0, 7.5}) {
        const Vec3 at = globals_at(s, c, t).model.translation();
        EXPECT_NEAR(at.x, h2 * 0.5f, 1e-5);
        EXPECT_NEAR(at.y, -h2 * 0.25f, 1e-5);
        EXPECT_NEAR(at.z, -h2 * 0.1f, 1e-5);
    }
}

TEST(ExtraState, LinkedDeviceFollowsThePrimaryMotion) {
    SceneStore s = scene();
    s.preset = motion::Preset::OrbitGlide;
    ExtraDeviceConfig c = still_device();
    c.linked = true;
    c.pos_x = 0.4f;
    ExtraDeviceConfig own = c;
    own.linked = false;
    const float h2 = 2 * s.dims.half_h;
    const Mat4 placement = Mat4::translate({h2 * 0.4f, 0, 0});
    for (double t : {0.5, 2.0}) {
        const SceneState state = s.scene_state_for(t, s.aspect());
        EXPECT_EQ(extra_pose(s, c, state, t).model, state.motion * placement);
        // Its own static preset would keep it still instead.
        EXPECT_EQ(extra_pose(s, own, state, t).model, placement);
    }
}

TEST(ExtraState, OnlyTheTransitionsThatAreSetPlay) {
    const SceneStore s = scene();
    ExtraDeviceConfig c = still_device();
    c.start = 2;
    c.end = 6;
    c.enter = transition::TransitionKind::Push;
    const SceneState state = s.scene_state_for(2, s.aspect());
    // Entering: pushed in from behind and fading its shadow.
    EXPECT_LT(extra_pose(s, c, state, 1.8).presence, 1.0f);
    EXPECT_NE(extra_pose(s, c, state, 1.8).model, extra_pose(s, c, state, 3).model);
    // No leaving transition: at the end it still rests.
    EXPECT_EQ(extra_pose(s, c, state, 6).model, extra_pose(s, c, state, 3).model);
    EXPECT_EQ(extra_pose(s, c, state, 6).presence, 1.0f);
}

TEST(ExtraState, PresetBeginsAtTheMotionStart) {
    const SceneStore s = scene();
    ExtraDeviceConfig c = still_device();
    c.preset = motion::Preset::OrbitGlide;
    c.start = 1;
    c.motion_start = 2.0;
    const SceneState state = s.scene_state_for(0, s.aspect());
    const Mat4 before = extra_pose(s, c, state, 1.5).model;
    EXPECT_EQ(extra_pose(s, c, state, 2.0).model, before);
    EXPECT_NE(extra_pose(s, c, state, 3.0).model, before);
    c.motion_start.reset();
    EXPECT_NE(extra_pose(s, c, state, 2.0).model, before);
}

TEST(ExtraState, BlurredRegionsBeyondThirtyTwoShareTheLastSlot) {
    const SceneStore s = scene();
    ExtraDeviceConfig c = still_device();
    for (int i = 0; i < 40; ++i) {
        const float x = 0.01f * static_cast<float>(i);
        c.censors.push_back({x, 0.5f, 0.01f, 0.02f, 0, 100});
    }
    c.censors.push_back({0.9f, 0.9f, 0.05f, 0.05f, 50, 60});  // not active yet
    const Globals g = globals_at(s, c, 1);
    EXPECT_EQ(g.censor_params.x, 32);
    EXPECT_FLOAT_EQ(g.censor[30].x, 0.01f * 30);
    const Vec4 last = g.censor[31];
    EXPECT_FLOAT_EQ(last.x, 0.31f);
    EXPECT_FLOAT_EQ(last.x + last.z, 0.40f);
    EXPECT_NEAR(last.w, 0.02f, 1e-6);
}

TEST(ExtraState, FinishAndRipplesAreTheDevicesOwn) {
    SceneStore s = scene();
    s.style.clay = false;
    ExtraDeviceConfig c = still_device();
    c.clay = true;
    c.clay_color = {1.0f, 0.5f, 0.0f};
    c.ripple_auto_color = true;
    c.ripple_size = 2;
    c.touch_offset = 0.5;
    c.start = 1;
    touch::TouchTrack tap;
    tap.points = {{1.5, 0.3f, 0.4f}, {1.6, 0.3f, 0.4f}};
    c.touches = {tap};
    const Globals g = globals_at(s, c, 2);  // touch time 0.5 + 1 = 1.5
    EXPECT_EQ(g.clay.w, 1);
    EXPECT_NEAR(g.clay.x, 1.0f, 1e-6);
    EXPECT_NEAR(g.clay.y, lin(0.5f), 1e-6);
    EXPECT_NEAR(g.ripple_color.x, lin(0.2f), 1e-6);
    EXPECT_NEAR(g.ripple_color.z, lin(0.6f), 1e-6);
    EXPECT_FLOAT_EQ(g.touch_params.x, 0.057f);
    EXPECT_EQ(g.touch_params.z, 1);
    EXPECT_FLOAT_EQ(g.touches[0].x, 0.3f);
    EXPECT_EQ(g.pointer, Vec4{});
}

TEST(ExtraState, FaceCamFadesInOverItsFirstTenthsOfASecond) {
    const SceneStore s = scene();
    ExtraDeviceConfig c = still_device();
    Globals g = globals_at(s, c, 1);
    EXPECT_EQ(g.face, Vec4{});
    EXPECT_EQ(g.face_style, Vec4{});
    EXPECT_EQ(g.face_ring, Vec4{});

    c.start = 1;
    c.face_cam = FaceCamLayout{0.8f, 0.2f, 0, true, {1, 1, 1}, 0.5f};
    g = globals_at(s, c, 1);
    EXPECT_EQ(g.face, (Vec4{0.8f, 0.2f, 0.02f, 0}));
    EXPECT_EQ(g.face_style, (Vec4{1, 0.2f, 0, 0}));
    EXPECT_EQ(g.face_ring, (Vec4{1, 1, 1, 1}));
    EXPECT_EQ(globals_at(s, c, 1.3).face.w, 1);
    EXPECT_GT(globals_at(s, c, 1.15).face.w, 0);
    EXPECT_LT(globals_at(s, c, 1.15).face.w, 1);
}

TEST(ExtraState, ScreenPointsRoundTripThroughItsCrop) {
    const SceneStore s = scene();
    ExtraDeviceConfig c = still_device();
    c.pos_x = 0.3f;
    ExtraShape shape = shape_for(c);
    shape.crop = {0.1f, 0.2f, 0.5f, 0.6f};
    const SceneState state = s.scene_state_for(1, s.aspect());
    const Globals g = extra_globals(s, c, shape, state.globals, state, 1);
    EXPECT_EQ(g.screen_uv, (Vec4{0.5f, 0.6f, 0.1f + 0.25f - 0.5f, 0.2f + 0.3f - 0.5f}));
    const ScreenView view = extra_screen_view(shape, g);
    const auto centre = frame_point_on(view, 0.35f, 0.5f);
    ASSERT_TRUE(centre);
    EXPECT_GT((*centre)[0], 0.5f);  // to the right of the primary device
    const auto back = screen_point_on(view, (*centre)[0], (*centre)[1]);
    ASSERT_TRUE(back);
    EXPECT_NEAR((*back)[0], 0.35f, 1e-4);
    EXPECT_NEAR((*back)[1], 0.5f, 1e-4);
}

TEST(ExtraState, FloorAndReflectionFollowThePrimaryDevice) {
    SceneStore s = scene();
    s.style.reflection = 0.8f;
    ExtraDeviceConfig c = still_device();
    c.flat = true;
    const Globals g = globals_at(s, c, 1);
    const float floor = s.dims.centre_y - (0.05f + s.dims.half_h);
    EXPECT_FLOAT_EQ(g.refl.y, floor);
    EXPECT_EQ(g.refl.z, 1);  // flat, no model
    // The mirror reflects the device's own model about that floor.
    const Vec3 p = g.model.translation(), m = g.mirror.translation();
    EXPECT_NEAR(m.y, 2 * floor - p.y, 1e-5);
    EXPECT_EQ(g.laptop_hinge, Vec4{});
    EXPECT_EQ(g.lid, (Vec4{1, 0, 0, 0}));
}

}  // namespace extra_state_test

#include <gtest/gtest.h>

#include <cmath>

#include "SceneFixtures.h"
#include "engine/camera/CameraOffset.h"
#include "engine/scene/SceneStore.h"

namespace engine::scene_state_test {
namespace {

using test::distance;
using test::still_phone;

constexpr float kWide = 16.0f / 9.0f;

void expect_near(Vec3 a, Vec3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Frame position (x right, y down, 0..1) of a world point.
std::array<float, 2> on_frame(const Mat4& view_proj, Vec3 p) {
    const Vec4 c = view_proj * Vec4::of(p, 1);
    return {(c.x / c.w + 1) / 2, (1 - c.y / c.w) / 2};
}

TEST(SceneState, RestCameraLooksAtTheDeviceWithThirtyDegrees) {
    const SceneStore s = still_phone();
    const RestFraming rest = s.rest_framing_for(kWide);
    const SceneState st = s.scene_state_for(0.0, kWide);
    const float D = rest.distance, V = rest.offset;
    expect_near(st.eye, {0, -V, D});
    expect_near(st.target, {0, -V, 0});
    EXPECT_FLOAT_EQ(s.pose_for(0.0, kWide).fov, 2 * std::atan(TAN15));
    // The frame's top edge passes through tan 15 x D above the target.
    const auto top = on_frame(st.view_proj, {0, -V + TAN15 * D, 0});
    EXPECT_NEAR(top[0], 0.5f, 1e-6f);
    EXPECT_NEAR(top[1], 0.0f, 1e-5f);
    // The record repeats the camera in the uniforms.
    EXPECT_EQ(st.globals.view_proj, st.view_proj);
    EXPECT_EQ(st.globals.cam_pos, Vec4::of(st.eye, 1));
    EXPECT_EQ(st.globals.model, Mat4::identity());
    EXPECT_EQ(st.motion, Mat4::identity());
    EXPECT_EQ(st.globals.inv_view_proj, inverse(st.view_proj));
}

TEST(SceneState, LensNarrowsTheViewAndBacksTheCameraOff) {
    SceneStore s = still_phone();
    const ScenePose rest = s.pose_for(0.0, kWide);
    s.style.camera_lens = 2;
    const ScenePose two = s.pose_for(0.0, kWide);
    EXPECT_FLOAT_EQ(std::tan(two.fov / 2), TAN15 / 2);
    EXPECT_NEAR(distance(two.eye, two.look_at), 2 * distance(rest.eye, rest.look_at), 1e-5f);
    // A laptop's lens reads 1.7 times longer.
    s.style.device_size = DeviceSize::laptop;
    s.refresh_dims();
    ASSERT_TRUE(s.dims.laptop);
    EXPECT_FLOAT_EQ(s.pose_for(0.0, kWide).lens, 3.4f);
    s.style.camera_lens = 5;
    EXPECT_FLOAT_EQ(s.pose_for(0.0, kWide).lens, 6.0f);
}

TEST(SceneState, CameraClampsTable) {
    struct Case {
        const char* what;
        float pitch_deg, distance, lens;
        float want_pitch, want_distance, want_lens;
    };
    const Case cases[] = {
        {"pitch 120", 120, 1, 1, 1.55f, 1, 1},
        {"pitch -120", -120, 1, 1, -1.55f, 1, 1},
        {"far and long", 0, 9, 9, 0, 5, 5},
        {"near and wide", 0, 0.01f, 0.01f, 0, 0.2f, 0.3f},
        {"not numbers", NAN, NAN, NAN, -1.55f, 0.2f, 0.3f},  // each clamp sends NaN to its low end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneStore s = still_phone();
        const float D = s.rest_framing_for(kWide).distance;
        s.style.camera_pitch_deg = c.pitch_deg;
        s.style.camera_distance = c.distance;
        s.style.camera_lens = c.lens;
        const ScenePose p = s.pose_for(0.0, kWide);
        const Vec3 dir = mesh::normalize_or_zero(p.eye - p.look_at);
        EXPECT_NEAR(dir.y, std::sin(c.want_pitch), 1e-6f);
        EXPECT_FLOAT_EQ(p.lens, c.want_lens);
        EXPECT_NEAR(p.eye_distance, c.want_distance * D * c.want_lens, 1e-4f);
    }
}

TEST(SceneState, AreaZoomNeverBacksTheCameraOff) {
    SceneStore s = still_phone();
    s.crop = {0.1f, 0.2f, 0.8f, 0.6f};
    const float D = s.rest_framing_for(kWide).distance;
    // The whole recording would need more distance than the rest view.
    s.camera_moves = {test::area_move(0.0, 10.0, 0.0f, 0.0f, 1.0f, 1.0f)};
    ScenePose p = s.pose_for(5.0, kWide);
    float w = p.cam.area_weight;
    ASSERT_GT(w, 0.99f);
    EXPECT_NEAR(distance(p.eye, p.look_at), D, 1e-4f);
    // ... and still looks at the area's centre: the middle of the recording.
    const float u = (0.5f - 0.1f) / 0.8f, v = (0.5f - 0.2f) / 0.6f;
    const Vec3 centre{s.dims.screen_half_w * (2 * u - 1), s.dims.screen_half_h * (1 - 2 * v), s.dims.screen_z};
    const Vec3 rest{0, -s.rest_framing_for(kWide).offset, 0};
    expect_near(p.look_at, rest + (centre - rest) * w, 1e-4f);
    // A small area comes closer, but never nearer than 0.15 of the distance.
    s.camera_moves = {test::area_move(0.0, 10.0, 0.4f, 0.4f, 0.001f, 0.001f)};
    p = s.pose_for(5.0, kWide);
    w = p.cam.area_weight;
    EXPECT_NEAR(distance(p.eye, p.look_at), D + (0.15f * D - D) * w, 1e-4f);
}

TEST(SceneState, AutoZoomComesCloserToTheTouch) {
    SceneStore s = still_phone();
    s.crop = {0.1f, 0.2f, 0.8f, 0.6f};
    s.style.auto_zoom = 1;
    s.touches = {test::tap(1.0f, 1.5f, 0.3f, 0.6f)};
    const RestFraming rest = s.rest_framing_for(kWide);
    const ScenePose p = s.pose_for(2.0, kWide);
    const float a = p.zoom;
    ASSERT_GT(a, 0.99f);
    EXPECT_NEAR(distance(p.eye, p.look_at), rest.distance + (rest.distance / 2.8f - rest.distance) * a, 1e-4f);
    const float u = (0.3f - 0.1f) / 0.8f, v = (0.6f - 0.2f) / 0.6f;
    const Vec3 touched{s.dims.screen_half_w * (2 * u - 1), s.dims.screen_half_h * (1 - 2 * v), s.dims.screen_z};
    const Vec3 start{0, -rest.offset, 0};
    expect_near(p.look_at, start + (touched - start) * a, 1e-4f);
    // The touch clock runs ahead by the offset.
    s.touch_offset = 10;
    EXPECT_FLOAT_EQ(s.pose_for(2.0, kWide).zoom, 0);
    EXPECT_FLOAT_EQ(s.pose_for(-8.0, kWide).zoom, a);
    // No zoom without the setting.
    s.touch_offset = 0;
    s.style.auto_zoom = 0;
    EXPECT_FLOAT_EQ(s.pose_for(2.0, kWide).zoom, 0);
}

TEST(SceneState, DeviceShiftMovesThePictureUntilAZoomTakesOver) {
    SceneStore s = still_phone();
    const Vec3 centre{0, 0, s.dims.screen_z};
    const auto at_rest = on_frame(s.scene_state_for(0.0, kWide).view_proj, centre);
    s.style.device_x = 0.5f;
    s.style.device_y = 0.5f;
    const auto shifted = on_frame(s.scene_state_for(0.0, kWide).view_proj, centre);
    EXPECT_NEAR(shifted[0] - at_rest[0], 0.5f, 1e-6f);  // right by half the frame
    EXPECT_NEAR(shifted[1] - at_rest[1], 0.5f, 1e-6f);  // down by half the frame
    s.style.device_x = 7;  // read within -1..1: a whole frame
    EXPECT_NEAR(on_frame(s.scene_state_for(0.0, kWide).view_proj, centre)[0] - at_rest[0], 1.0f, 1e-6f);
    // A zoom fades the shift out in proportion.
    s.style.device_x = 0.5f;
    s.camera_moves = {test::area_move(0.0, 10.0, 0.0f, 0.0f, 1.0f, 1.0f)};
    const SceneState zoomed = s.scene_state_for(0.3, kWide);
    const float z = s.pose_for(0.3, kWide).zoom;
    ASSERT_GT(z, 0.1f);
    s.style.device_x = 0;
    s.style.device_y = 0;
    const auto unshifted = on_frame(s.scene_state_for(0.3, kWide).view_proj, centre);
    const auto moved = on_frame(zoomed.view_proj, centre);
    EXPECT_NEAR(moved[0] - unshifted[0], 0.5f * (1 - z), 1e-5f);
}

TEST(SceneState, PlacementAndTheLooksRotation) {
    SceneStore s = still_phone();
    s.style.device_yaw_deg = 30;
    const SceneState plain = s.scene_state_for(0.0, kWide);
    EXPECT_EQ(plain.motion, Mat4::identity());  // the look's turn is not motion
    EXPECT_EQ(plain.globals.model, style_rotation(s.style));
    // Rounding noise below 0.00001 still counts as no placement.
    s.placement = {0.000009f, -0.000009f, 0.000009f, 1.000009f};
    EXPECT_EQ(s.scene_state_for(0.0, kWide).globals.model, plain.globals.model);
    // A real placement moves the device by device heights, y down, scale clamped.
    s.placement = {0.5f, 0.25f, -1.0f, 9.0f};
    const Mat4 m = s.scene_state_for(0.0, kWide).globals.model;
    const float H2 = 2 * s.dims.half_h;
    expect_near(m.translation(), {0.5f * H2, -0.25f * H2, -1.0f * H2});
    EXPECT_NEAR(mesh::length(m.cols[0].xyz()), 3.0f, 1e-5f);
}

TEST(SceneState, DeviceMoveLensDolliesTheDevice) {
    SceneStore s = still_phone();
    camera::CameraKey lens;
    lens.lens_mm = 100;
    lens.mask = camera::kMaskLens;
    s.device_moves = {test::held_pose(lens)};
    ASSERT_FLOAT_EQ(camera::offset_at(s.device_moves, 5.0).lens, 2.0f);
    const SceneState st = s.scene_state_for(5.0, kWide);
    EXPECT_NEAR(st.globals.model.translation().z, 2 * s.dims.half_h * std::log(2.0f), 1e-6f);
    EXPECT_EQ(st.motion, st.globals.model);  // no look turn, placement or marker: all of it is motion
}

TEST(SceneState, RotationMarkersTurnTheModelNotTheMotion) {
    SceneStore s = still_phone();
    s.rotation_markers = {{0.0, 1.0, 90.0f, true}};
    const SceneState st = s.scene_state_for(5.0, kWide);
    EXPECT_EQ(st.motion, Mat4::identity());
    const Vec3 x = st.globals.model.point({1, 0, 0});
    EXPECT_NEAR(x.y, -1.0f, 1e-6f);  // turned by -90 degrees about z
    // The marker's quarter turns reach the picture with the recording's own.
    s.input_quarter_turns = 2;
    EXPECT_EQ(s.scene_state_for(5.0, kWide).globals.shadow.y, 1.0f);  // (3 + 2) mod 4
}

TEST(SceneState, UnusableStyleNumbersGiveAFrameStill) {
    SceneStore s = still_phone();
    for (float v : {NAN, INFINITY, -INFINITY, 1e30f}) {
        SCOPED_TRACE(v);
        Style& st = s.style;
        st.device_roll_deg = v;
        st.device_yaw_deg = v;
        st.device_scale = v;
        st.motion_speed = v;
        st.motion_bounce = v;
        st.motion_delay = v;
        st.camera_yaw_deg = v;
        st.camera_pitch_deg = v;
        st.camera_distance = v;
        st.camera_lens = v;
        st.bg_loop = v;
        st.bg_motion_speed = v;
        st.ripple_size = v;
        st.reflection = v;
        st.scroll_travel = v;
        st.scroll_duration = v;
        st.auto_zoom = v;
        s.preset = motion::Preset::Float;
        s.refresh_dims();
        s.rotation_markers = {{0.0, v, v, true}};
        for (double t : {0.0, 1.5, double(v)}) {
            const Globals g = s.scene_state_for(t, kWide).globals;
            EXPECT_GE(g.shadow.y, 0.0f);
            EXPECT_LE(g.shadow.y, 3.0f);
            EXPECT_EQ(g.shadow.y, std::floor(g.shadow.y));
        }
    }
}

}  // namespace
}  // namespace engine::scene_state_test

namespace engine::scene_state_test {
namespace {

// A laptop on the oak desk with a moving preset: the preset would tilt and
// lower it through the desk. The device keeps its rest pose on the desk (so
// the desk, its shadow and the device never cross) while the frame shows the
// device exactly as the preset moves it without a desk.
TEST(SceneState, OnADeskThePresetMovesTheViewNotTheDeviceThroughTheDesk) {
    for (auto preset : {motion::Preset::TiltSlide, motion::Preset::DropIn, motion::Preset::TurnAndSink}) {
        SceneStore bare;
        bare.width = 640;
        bare.height = 360;
        bare.screen_aspect = 1.6f;
        bare.style.device_size = DeviceSize::laptop;
        bare.preset = preset;
        bare.refresh_dims();
        SceneStore desk = bare;
        desk.style.stage = Stage::oak;
        const Mat4 rest = desk.scene_state_for(0.0, kWide).globals.model;
        bool moved = false;
        for (double t = 0; t <= 6.0; t += 0.5) {
            SCOPED_TRACE(t);
            const SceneState on = desk.scene_state_for(t, kWide);
            const SceneState off = bare.scene_state_for(t, kWide);
            EXPECT_EQ(on.globals.model, rest);
            EXPECT_EQ(on.globals.stage_model, desk.scene_state_for(0.0, kWide).globals.stage_model);
            moved = moved || !(off.globals.model == rest);
            // The same picture of the device: its corners land where they would without the desk.
            for (Vec3 corner : {Vec3{-1, -1, 0}, Vec3{1, 1, 0}, Vec3{1, -1, 0.1f}, Vec3{0, 0.5f, -0.1f}}) {
                const auto a = on_frame(on.view_proj, on.globals.model.point(corner));
                const auto b = on_frame(off.view_proj, off.globals.model.point(corner));
                EXPECT_NEAR(a[0], b[0], 1e-4f);
                EXPECT_NEAR(a[1], b[1], 1e-4f);
            }
            // The eye the shading sees sits where the view puts it.
            const Vec4 eye = on.view_proj * Vec4::of(on.globals.cam_pos.xyz(), 1);
            EXPECT_NEAR(eye.w, 0.0f, 1e-3f);
        }
        EXPECT_TRUE(moved) << "the preset should move the device without a desk";
    }
}

}  // namespace
}  // namespace engine::scene_state_test

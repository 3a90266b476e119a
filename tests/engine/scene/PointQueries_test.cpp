#include <gtest/gtest.h>

#include <cmath>

#include "SceneFixtures.h"
#include "engine/scene/SceneStore.h"

namespace engine::point_queries_test {
namespace {

using test::still_phone;

// A still phone showing part of a recording.
SceneStore cropped() {
    SceneStore s = still_phone();
    s.crop = {0.1f, 0.2f, 0.5f, 0.6f};
    return s;
}

// A device move that pushes the device `dz` towards the camera through its lens.
camera::CameraMove dolly(const SceneStore& s, float dz) {
    camera::CameraKey k;
    k.lens_mm = 50.0f * std::exp(dz / (2 * s.dims.half_h));
    k.mask = camera::kMaskLens;
    return test::held_pose(k);
}

TEST(FramePoint, CropCentreLandsOnTheScreenCentre) {
    const SceneStore s = cropped();
    const SceneState st = s.scene_state_for(0, s.aspect());
    const Vec4 c = st.view_proj * (st.globals.model * Vec4{0, 0, s.dims.screen_z, 1});
    const auto p = s.frame_point(0, 0.1f + 0.25f, 0.2f + 0.3f);
    ASSERT_TRUE(p);
    EXPECT_NEAR((*p)[0], (c.x / c.w + 1) / 2, 1e-6f);
    EXPECT_NEAR((*p)[1], (1 - c.y / c.w) / 2, 1e-6f);
    EXPECT_NEAR((*p)[0], 0.5f, 1e-6f);
    // A point left of the crop still maps, left of the screen's edge.
    const auto outline = s.device_outline(0, s.aspect());
    ASSERT_TRUE(outline);
    const auto left = s.frame_point(0, 0.0f, 0.5f);
    ASSERT_TRUE(left);
    EXPECT_LT((*left)[0], (*outline)[0][0]);
}

TEST(ScreenPoint, OffTheScreenIsNothingAndCornersAreTheCrop) {
    const SceneStore s = cropped();
    EXPECT_FALSE(s.screen_point(0, 0.02f, 0.02f));
    EXPECT_FALSE(s.screen_point(0, 0.5f, 0.99f));
    const auto outline = s.device_outline(0, s.aspect());
    ASSERT_TRUE(outline);
    // Just inside each projected screen corner lies the crop's corner.
    const Point2 crop_corner[4] = {{0.1f, 0.2f}, {0.6f, 0.2f}, {0.6f, 0.8f}, {0.1f, 0.8f}};
    const float in[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Point2 f = (*outline)[i];
        const auto r = s.screen_point(0, f[0] + 1e-5f * in[i][0], f[1] + 1e-5f * in[i][1]);
        ASSERT_TRUE(r);
        EXPECT_NEAR((*r)[0], crop_corner[i][0], 1e-4f);
        EXPECT_NEAR((*r)[1], crop_corner[i][1], 1e-4f);
    }
}

TEST(ScreenPoint, RoundTripOnAGridInsideTheCrop) {
    SceneStore s = cropped();
    s.preset = motion::Preset::TiltSlide;
    s.style.camera_yaw_deg = 20;
    s.style.camera_pitch_deg = 10;
    s.style.device_roll_deg = 12;
    s.rotation_markers = {{0.5, 1.0, 30.0f, true}};
    for (double t : {0.4, 1.3, 6.0}) {
        for (int i = 0; i <= 8; ++i) {
            for (int j = 0; j <= 8; ++j) {
                const float x = 0.1f + 0.5f * (0.02f + 0.96f * i / 8.0f);
                const float y = 0.2f + 0.6f * (0.02f + 0.96f * j / 8.0f);
                const auto f = s.frame_point(t, x, y);
                ASSERT_TRUE(f) << t << " " << x << " " << y;
                const auto back = s.screen_point(t, (*f)[0], (*f)[1]);
                ASSERT_TRUE(back) << t << " " << x << " " << y;
                EXPECT_NEAR((*back)[0], x, 2e-4f);
                EXPECT_NEAR((*back)[1], y, 2e-4f);
            }
        }
    }
}

TEST(ScreenPoint, EdgeOnScreenShowsNoPoint) {
    SceneStore s = still_phone();
    s.style.device_yaw_deg = 90;
    for (float x : {0.3f, 0.5f, 0.7f}) {
        for (float y : {0.3f, 0.5f, 0.7f}) EXPECT_FALSE(s.screen_point(0, x, y)) << x << " " << y;
    }
}

// A turned phone shows its back: a click there is on the body, not the recording.
TEST(ScreenPoint, AScreenFacingAwayShowsNoPoint) {
    for (float yaw : {180.0f, 120.0f, -150.0f}) {
        SceneStore s = still_phone();
        s.style.device_yaw_deg = yaw;
        for (float x : {0.45f, 0.5f, 0.55f}) {
            for (float y : {0.4f, 0.5f, 0.6f}) EXPECT_FALSE(s.screen_point(0, x, y)) << yaw << " " << x << " " << y;
        }
    }
    // Turned less than a quarter, the screen still faces the eye.
    SceneStore s = still_phone();
    s.style.device_yaw_deg = 60;
    EXPECT_TRUE(s.screen_point(0, 0.5f, 0.5f));
}

TEST(ScreenPoint, TheScreenMustLieInFrontOfTheEye) {
    SceneStore s = still_phone();
    const float D = s.rest_framing_for(s.aspect()).distance;
    // Between the eye and the near plane the screen is still hit.
    s.device_moves = {dolly(s, D - s.dims.screen_z - 0.05f)};
    const auto close = s.screen_point(0, 0.5f, 0.5f);
    ASSERT_TRUE(close);
    EXPECT_NEAR((*close)[0], 0.5f, 1e-3f);
    // Behind the eye the screen's plane meets the line of sight only backwards:
    // the frame shows no screen there.
    s.device_moves = {dolly(s, D + 1.0f)};
    EXPECT_FALSE(s.screen_point(0, 0.5f, 0.5f));
    EXPECT_FALSE(s.screen_point(0, 0.45f, 0.55f));
    EXPECT_FALSE(s.frame_point(0, 0.5f, 0.5f));
    EXPECT_FALSE(s.device_outline(0, s.aspect()));
}

TEST(DeviceOutline, VisibleWindowAndAspect) {
    SceneStore s = still_phone();
    s.visible_start = 1.0;
    s.visible_end = 3.0;
    struct Case {
        double t;
        bool shown;
    };
    for (Case c : {Case{0.9998, false}, Case{0.99995, true}, Case{1.0, true}, Case{3.0001, true}, Case{3.0002, false}}) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(s.device_outline(c.t, 1.5f).has_value(), c.shown);
    }
    EXPECT_FALSE(s.device_outline(2.0, 0.0f));
    EXPECT_FALSE(s.device_outline(2.0, -1.0f));
    EXPECT_FALSE(s.device_outline(2.0, NAN));
    // An end that is not a number bounds nothing.
    s.visible_end = NAN;
    EXPECT_TRUE(s.device_outline(50.0, 1.5f));
}

TEST(DeviceOutline, ScreenInsideBodyInCornerOrder) {
    const SceneStore s = still_phone();
    const auto o = s.device_outline(0, s.aspect());
    ASSERT_TRUE(o);
    for (int q = 0; q < 2; ++q) {
        const Point2* c = &(*o)[4 * q];
        EXPECT_LT(c[0][0], c[1][0]);  // top-left, top-right
        EXPECT_LT(c[1][1], c[2][1]);  // top-right above bottom-right
        EXPECT_GT(c[2][0], c[3][0]);  // bottom-right, bottom-left
        EXPECT_GT(c[3][1], c[0][1]);
    }
    EXPECT_LT((*o)[4][0], (*o)[0][0]);
    EXPECT_LT((*o)[4][1], (*o)[0][1]);
    EXPECT_GT((*o)[6][0], (*o)[2][0]);
    EXPECT_GT((*o)[6][1], (*o)[2][1]);
}

TEST(DeviceOutline, LaptopBodyReachesItsBase) {
    SceneStore s = still_phone(1.6f);
    s.style.device_size = DeviceSize::laptop;
    s.refresh_dims();
    ASSERT_TRUE(s.dims.laptop);
    const auto o = s.device_outline(0, s.aspect());
    ASSERT_TRUE(o);
    const mesh::LaptopBase& b = *s.dims.laptop;
    const float fy = b.hinge_y - b.depth * std::sin(b.lean) - b.thickness * std::cos(b.lean);
    const float fz = b.hinge_z + b.depth * std::cos(b.lean) - b.thickness * std::sin(b.lean);
    const SceneState st = s.scene_state_for(0, s.aspect());
    const Vec4 c = st.view_proj * (st.globals.model * Vec4{s.dims.half_w, fy, fz, 1});
    EXPECT_NEAR((*o)[6][0], (c.x / c.w + 1) / 2, 1e-6f);
    EXPECT_NEAR((*o)[6][1], (1 - c.y / c.w) / 2, 1e-6f);
    EXPECT_GT((*o)[6][1], (*o)[2][1]);  // below the screen
}

TEST(FocusAt, NearestDeviceUnderThePoint) {
    SceneStore s = still_phone();
    EXPECT_FALSE(s.focus_at(0, 0.02f, 0.02f));  // background
    const auto rest = s.focus_at(0, 0.5f, 0.5f);
    ASSERT_TRUE(rest);
    // The front of the body lies half its depth before the look-at point.
    EXPECT_NEAR(*rest, -s.dims.half_depth / (2 * s.dims.half_h), 1e-4f);

    FocusBody nearer{Mat4::translate({0, 0, 1.0f}), s.dims};
    FocusBody farther{Mat4::translate({0, 0, -1.0f}), s.dims};
    const FocusBody both[] = {farther, nearer};
    const auto with_two = s.focus_at(0, 0.5f, 0.5f, both);
    ASSERT_TRUE(with_two);
    EXPECT_NEAR(*with_two, *rest - 1.0f / (2 * s.dims.half_h), 1e-4f);
    // A hidden primary device is not hit; the other devices still are.
    s.visible_start = 5.0;
    const FocusBody only_far[] = {farther};
    const auto far_only = s.focus_at(0, 0.5f, 0.5f, only_far);
    ASSERT_TRUE(far_only);
    EXPECT_NEAR(*far_only, *rest + 1.0f / (2 * s.dims.half_h), 1e-4f);
    EXPECT_FALSE(s.focus_at(0, 0.5f, 0.5f));
}

TEST(FocusAt, CameraFocusIsAlreadyApplied) {
    SceneStore s = still_phone();
    const float rest = *s.focus_at(0, 0.5f, 0.5f);
    camera::CameraKey k;
    k.focus = 0.3f;
    k.mask = camera::kMaskFocus;
    s.camera_moves = {test::held_pose(k)};
    ASSERT_FLOAT_EQ(camera::offset_at(s.camera_moves, 5.0).focus, 0.3f);
    EXPECT_NEAR(*s.focus_at(5.0, 0.5f, 0.5f), rest - 0.3f, 1e-5f);
}

}  // namespace
}  // namespace engine::point_queries_test

#include <gtest/gtest.h>

#include <cmath>

#include "SceneFixtures.h"
#include "engine/scene/SceneStore.h"

namespace engine::scene_uniforms_test {
namespace {

using test::still_phone;

constexpr float kWide = 16.0f / 9.0f;

float lin(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

Globals globals_at(const SceneStore& s, double t) { return s.scene_state_for(t, s.aspect()).globals; }

ScreenHighlight highlight(double start, double end, float x, float pad = 0.01f) {
    ScreenHighlight h;
    h.x = x;
    h.y = 0.2f;
    h.w = 0.3f;
    h.h = 0.1f;
    h.start = start;
    h.end = end;
    h.r = 0.5f;
    h.g = 1.0f;
    h.b = 0.0f;
    h.width = 0.2f;
    h.pad = pad;
    h.radius = -1;
    h.dim = 2;
    return h;
}

TEST(SceneUniforms, FirstTwoVisibleHighlightsTakeTheSlots) {
    SceneStore s = still_phone();
    s.highlights = {highlight(0, 10, 0.1f), highlight(0, 10, 0.2f), highlight(0, 10, 0.3f)};
    Globals g = globals_at(s, 5.0);
    EXPECT_EQ(g.highlight[0].x, 0.1f);
    EXPECT_EQ(g.highlight[1].x, 0.2f);
    EXPECT_FLOAT_EQ(g.highlight_fx[0].x, 1.0f);
    EXPECT_FLOAT_EQ(g.highlight_fx[0].y, 0.95f);   // dim held at 0.95
    EXPECT_FLOAT_EQ(g.highlight_fx[0].z, 0.01f);   // only the pad once faded in
    EXPECT_FLOAT_EQ(g.highlight_fx[0].w, 0.0f);    // no negative radius
    EXPECT_FLOAT_EQ(g.highlight_color[0].x, lin(0.5f));
    EXPECT_FLOAT_EQ(g.highlight_color[0].w, 0.05f);  // outline width held at 0.05
    // One still invisible at its very start leaves its slot to the next.
    s.highlights = {highlight(5, 10, 0.1f), highlight(0, 10, 0.2f), highlight(0, 10, 0.3f)};
    g = globals_at(s, 5.0);
    EXPECT_EQ(g.highlight[0].x, 0.2f);
    EXPECT_EQ(g.highlight[1].x, 0.3f);
    // None visible: the slots stay empty.
    g = globals_at(s, 10.0);
    EXPECT_EQ(g.highlight[0], Vec4{});
    EXPECT_EQ(g.highlight_fx[1], Vec4{});
}

TEST(SceneUniforms, HighlightFadesInAndOut) {
    SceneStore s = still_phone();
    s.highlights = {highlight(1.0, 3.0, 0.1f, 0.02f)};
    const float in = 1 - std::pow(1 - 0.1f / 0.35f, 3.0f);
    Globals g = globals_at(s, 1.1);
    EXPECT_NEAR(g.highlight_fx[0].x, in, 1e-5f);
    EXPECT_NEAR(g.highlight_fx[0].x, 0.636f, 0.001f);
    EXPECT_NEAR(g.highlight_fx[0].z, 0.03f * (1 - in) + 0.02f, 1e-6f);
    const float out = 1 - std::pow(1 - 0.1f / 0.3f, 3.0f);
    g = globals_at(s, 2.9);
    EXPECT_NEAR(g.highlight_fx[0].x, out, 1e-5f);
    EXPECT_NEAR(g.highlight_fx[0].x, 0.704f, 0.001f);
    EXPECT_FLOAT_EQ(g.highlight_fx[0].z, 0.02f);
}

TEST(SceneUniforms, ThirtyThreeRegionsFillThirtyTwoSlots) {
    SceneStore s = still_phone();
    for (int i = 0; i < 33; ++i) {
        const float f = static_cast<float>(i) / 100.0f;
        s.censors.push_back({f, f, 0.05f, 0.02f, 0.0, 10.0});
    }
    const Globals g = globals_at(s, 1.0);
    EXPECT_EQ(g.censor_params, (Vec4{32, 0.025f, 0, 0}));
    EXPECT_EQ(g.censor[30], (Vec4{0.30f, 0.30f, 0.05f, 0.02f}));
    // The last slot covers regions 32 and 33.
    EXPECT_FLOAT_EQ(g.censor[31].x, 0.31f);
    EXPECT_FLOAT_EQ(g.censor[31].y, 0.31f);
    EXPECT_FLOAT_EQ(g.censor[31].z, 0.32f + 0.05f - 0.31f);
    EXPECT_FLOAT_EQ(g.censor[31].w, 0.32f + 0.02f - 0.31f);
}

TEST(SceneUniforms, RegionsFollowTheRecordingClock) {
    SceneStore s = still_phone();
    s.touch_offset = 2.0;
    s.censors = {{0.1f, 0.1f, 0.1f, 0.1f, 3.0, 5.0}};
    struct Case {
        double t;
        float count;
    };
    for (Case c : {Case{0.9, 0}, Case{1.0, 1}, Case{2.9, 1}, Case{3.0, 0}}) {  // start counts, end does not
        SCOPED_TRACE(c.t);
        EXPECT_EQ(globals_at(s, c.t).censor_params.x, c.count);
    }
}

TEST(SceneUniforms, TouchRipplesAndTheirColour) {
    SceneStore s = still_phone();
    s.bg_top = {0.8f, 0.8f, 0.8f};
    s.indicator_radius = 0.04f;
    for (int i = 0; i < 10; ++i) s.touches.push_back(test::tap(1.0f, 2.0f, 0.05f * i, 0.5f));
    Globals g = globals_at(s, 1.5);
    const float radius = 0.012f + 0.045f * 0.4f;
    EXPECT_EQ(g.touch_params, (Vec4{radius, 0.04f, 8, 0}));  // at most eight
    EXPECT_EQ(g.touches[0].x, 0.0f);
    EXPECT_EQ(g.touches[14].x, 0.35f);
    EXPECT_EQ(g.ripple_color, (Vec4{lin(0.8f), lin(0.8f), lin(0.8f), 1}));
    s.style.ripple_auto_color = false;
    s.style.ripple_color = {1, 0, 0};
    s.style.ripple_size = 0;
    g = globals_at(s, 1.5);
    EXPECT_EQ(g.ripple_color, (Vec4{1, 0, 0, 1}));
    EXPECT_EQ(g.touch_params.x, 0);
    EXPECT_EQ(g.touch_params.z, 0);  // no ripples and nothing to paint over
}

TEST(SceneUniforms, BackgroundLoopTiming) {
    struct Case {
        float loop, speed;
        double t;
        float place, cycles;
    };
    const Case cases[] = {
        {0.4f, 1, 5.0, 0.25f, 2},   // a loop of 0.5 s or less means 20 s
        {12, 1, 3.0, 0.25f, 1},     // one cycle per 12 s loop
        {12, 0, 3.0, 0.25f, 1},     // speed held at 0.1, still one whole cycle
        {20, 4, 25.0, 0.25f, 8},
        {10, 2.5f, 0.0, 0.0f, 3},   // 2.5 rounds away from zero
        {20, 1, -5.0, 0.75f, 2},    // before the start it wraps
        {NAN, NAN, 1.0, 0.05f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        SCOPED_TRACE(c.t);
        SceneStore s = still_phone();
        s.style.bg_loop = c.loop;
        s.style.bg_motion_speed = c.speed;
        s.style.bg_motion = BackgroundMotion::orbs;
        const Globals g = globals_at(s, c.t);
        EXPECT_EQ(g.bg_motion.x, 3.0f);
        EXPECT_FLOAT_EQ(g.bg_motion.y, c.place);
        EXPECT_EQ(g.bg_motion.z, c.cycles);
    }
}

TEST(SceneUniforms, LaptopLidOpensAfterTheDelay) {
    SceneStore s = still_phone(1.6f);
    s.style.device_size = DeviceSize::laptop;
    s.style.motion_delay = 0.5f;
    s.refresh_dims();
    ASSERT_TRUE(s.dims.laptop);
    const mesh::LaptopBase b = *s.dims.laptop;
    const float zp = s.dims.half_depth + 0.0056603774f;
    const float yp = b.hinge_y - (zp - b.hinge_z) * std::tan(b.lean);
    Globals g = globals_at(s, 0.6);  // 0.1 s after the delay: shut
    EXPECT_FLOAT_EQ(g.lid.x, std::cos(b.lean + mesh::FRAC_PI_2));
    EXPECT_FLOAT_EQ(g.lid.y, std::sin(b.lean + mesh::FRAC_PI_2));
    EXPECT_FLOAT_EQ(g.lid.z, yp);
    EXPECT_FLOAT_EQ(g.lid.w, zp);
    EXPECT_GT(g.lid_slide.x, 0.0f);
    g = globals_at(s, 1.5);  // 1 s after the delay: open
    EXPECT_EQ(g.lid, (Vec4{1, 0, yp, zp}));
    EXPECT_FLOAT_EQ(g.lid_slide.x, 0);
    EXPECT_FLOAT_EQ(g.lid_slide.y, 0);
    EXPECT_EQ(g.laptop, (Vec4{std::sin(b.lean), std::cos(b.lean), b.depth, b.thickness}));
    EXPECT_EQ(g.laptop_hinge, (Vec4{b.hinge_y, b.hinge_z, 1, 0}));
    // The floor mirror keeps the base's bottom face where it is.
    const float sl = std::sin(b.lean), cl = std::cos(b.lean);
    const Vec4 bottom{0.3f, b.hinge_y - 1.0f * sl - b.thickness * cl, b.hinge_z + 1.0f * cl - b.thickness * sl, 1};
    const Vec4 kept = g.mirror * bottom, placed = g.model * bottom;
    EXPECT_NEAR(kept.y, placed.y, 1e-5f);
    EXPECT_NEAR(kept.z, placed.z, 1e-5f);
    s.style.lid_intro = false;
    EXPECT_EQ(globals_at(s, 0.0).lid, (Vec4{1, 0, yp, zp}));
    // No laptop, no lid.
    const Globals phone = globals_at(still_phone(), 0.0);
    EXPECT_EQ(phone.lid, (Vec4{1, 0, 0, 0}));
    EXPECT_EQ(phone.laptop_hinge, (Vec4{0, 0, 0, 0}));
}

TEST(SceneUniforms, StageSunByMood) {
    Style st;
    st.light_angle_deg = 30;
    const Vec3 by_angle = mesh::normalize_or_zero(Vec3{0.68f * std::sin(30 * DEG), 0.76f, 0.58f});
    const Vec3 day{-0.54986256f, 0.61984503f, 0.55986005f}, golden{-0.6592095f, 0.47942504f, 0.57930523f};
    struct Case {
        Stage stage;
        StageMood mood;
        Vec3 sun;
    };
    const Case cases[] = {
        {Stage::walnut, StageMood::auto_, by_angle}, {Stage::loft, StageMood::auto_, golden},
        {Stage::oak, StageMood::auto_, day},         {Stage::concrete, StageMood::auto_, day},
        {Stage::walnut, StageMood::daylight, day},   {Stage::oak, StageMood::goldenHour, golden},
        {Stage::oak, StageMood::night, by_angle},
    };
    for (const Case& c : cases) {
        st.stage = c.stage;
        st.stage_mood = c.mood;
        EXPECT_EQ(stage_sun(st), c.sun);
    }
    // The shadow map's camera looks along the sun at the stage.
    SceneStore s = still_phone();
    s.style.stage = Stage::walnut;
    s.style.light_angle_deg = 30;
    const Globals g = globals_at(s, 0.0);
    const Vec3 centre{0, g.refl.y + 0.65f, -0.45f};
    const Vec4 a = g.light_vp * Vec4::of(centre, 1), b = g.light_vp * Vec4::of(centre + by_angle, 1);
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_LT(b.z, a.z);
}

TEST(SceneUniforms, OutputFormatAndPostValues) {
    SceneStore s = still_phone();
    EXPECT_EQ(globals_at(s, 0).post.w, 0.0f);
    s.ten_bit = true;
    s.style.vignette = 3;
    s.style.bg_grain = 0.5f;
    s.style.grain_whole_frame = true;
    const Globals g = globals_at(s, 0);
    EXPECT_EQ(g.post, (Vec4{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(g.bg_motion.w, 0.0f);  // grain moves to the whole frame
    EXPECT_EQ(g.resolution, (Vec4{1920, 1080, 1.0f / 1920, 1.0f / 1080}));
}

TEST(SceneUniforms, ShadowPlanes) {
    struct Case {
        const char* what;
        float distance;
        Stage stage;
        BackgroundMode bg;
        float wall;
        float floor_minus_base;  // floor - (centre_y - half_h)
    };
    const Case cases[] = {
        {"off stage", 1, Stage::none, BackgroundMode::gradient, -0.75f, -0.17f},
        {"far shadow", 5, Stage::none, BackgroundMode::gradient, -2.25f, -0.51f},
        {"lifted on the desk", 1, Stage::oak, BackgroundMode::gradient, -0.75f, -0.281f},
        {"stage hidden by transparency", 1, Stage::oak, BackgroundMode::transparent, -0.75f, -0.17f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneStore s = still_phone();
        s.style.shadow_distance = c.distance;
        s.style.stage = c.stage;
        s.background = c.bg;
        const auto [wall, floor] = s.shadow_planes();
        EXPECT_FLOAT_EQ(wall, c.wall);
        EXPECT_FLOAT_EQ(floor, s.dims.centre_y - s.dims.half_h + c.floor_minus_base);
    }
    // A landscape recording is not lifted on its support.
    SceneStore wide = still_phone(2.0f);
    wide.style.stage = Stage::oak;
    EXPECT_FLOAT_EQ(wide.shadow_planes()[1], wide.dims.centre_y - wide.dims.half_h - 0.001f);
}

TEST(SceneUniforms, FloorAndStageFollowTheRestingGap) {
    SceneStore s = still_phone();
    Globals g = globals_at(s, 0);
    EXPECT_FLOAT_EQ(g.refl.y, s.dims.centre_y - (0.05f + s.dims.half_h));
    EXPECT_EQ(g.stage.x, 0.0f);
    EXPECT_EQ(g.shadow_geo.x, 0.0f);  // shadow on the wall
    // The reflection mirrors the device about the floor.
    const Vec4 top = g.mirror * Vec4{0, s.dims.half_h, 0, 1};
    EXPECT_FLOAT_EQ(top.y, 2 * g.refl.y - s.dims.half_h);
    s.style.stage = Stage::loft;
    g = globals_at(s, 0);
    EXPECT_FLOAT_EQ(g.refl.y, s.dims.centre_y - (0.282f + s.dims.half_h));  // lifted phone
    EXPECT_EQ(g.stage, (Vec4{5, -3.8f, 0, 1}));  // the lamp is on for an upright phone
    EXPECT_EQ(g.stage_model, Mat4::translate({0, g.refl.y, 0}));
    EXPECT_EQ(g.shadow_geo.x, 1.0f);
    s.style.stage_prop_mask = 0;
    g = globals_at(s, 0);
    EXPECT_FLOAT_EQ(g.refl.y, s.dims.centre_y - (0.002f + s.dims.half_h));
    EXPECT_EQ(g.stage.w, 0.0f);
}

TEST(SceneUniforms, ShadowStrengthFadesWithTheView) {
    SceneStore s = still_phone();
    s.style.shadow_opacity = 0.5f;
    Globals g = globals_at(s, 0);
    // At rest the wall shadow shows fully behind a device at z = 0.
    EXPECT_FLOAT_EQ(g.shadow.x, 0.5f);
    EXPECT_EQ(g.shadow.w, s.aspect());
    // Swung to the side the wall shadow fades away.
    s.style.camera_yaw_deg = 80;
    EXPECT_FLOAT_EQ(globals_at(s, 0).shadow.x, 0.0f);
    // The studio as background has no wall.
    s.style.camera_yaw_deg = 0;
    s.style.env_background = true;
    EXPECT_FLOAT_EQ(globals_at(s, 0).shadow.x, 0.0f);
    // A floor shadow vanishes as the camera drops below the floor.
    s.style.shadow_below = true;
    EXPECT_FLOAT_EQ(globals_at(s, 0).shadow.x, 0.5f);
    s.style.camera_pitch_deg = -60;
    EXPECT_FLOAT_EQ(globals_at(s, 0).shadow.x, 0.0f);
}

TEST(SceneUniforms, ScreenPictureMapping) {
    SceneStore s = still_phone();
    s.crop = {0.1f, 0.2f, 0.5f, 0.6f};
    EXPECT_EQ(globals_at(s, 0).screen_uv, (Vec4{0.5f, 0.6f, 0.1f + 0.25f - 0.5f, 0.2f + 0.3f - 0.5f}));
    s.style.scroll_travel = 0.5f;
    s.style.scroll_start = 1;
    s.style.scroll_duration = 2;
    EXPECT_FLOAT_EQ(globals_at(s, 2.0).screen_uv.w, 0.0f + 0.5f * 0.5f);  // halfway: smoothstep 0.5
    EXPECT_FLOAT_EQ(globals_at(s, 9.0).screen_uv.w, 0.5f);
    s.style.scroll_screen = false;
    EXPECT_FLOAT_EQ(globals_at(s, 9.0).screen_uv.w, 0.0f);
}

TEST(SceneUniforms, FoldableScreenState) {
    SceneStore s = still_phone(0.9f);
    s.style.device_size = DeviceSize::duo;
    s.refresh_dims();
    Globals g = globals_at(s, 0);
    EXPECT_EQ(g.style.z, 1.0f);  // matte glass
    EXPECT_FLOAT_EQ(g.style.w, 0.0f);  // flat open: no crease shading
    EXPECT_FLOAT_EQ(g.refl.y, duo::state_at(duo::Foldcast::open, {}, 180, 0).ground - 0.05f);
    // The picture is fitted to the inner screen's aspect 1.4186046.
    const float a = 0.9f, b = 1.4186046f;
    EXPECT_FLOAT_EQ(g.screen_uv.y, std::fmax(0.05f, a / b));
    s.style.duo_fold_deg = 100;
    s.refresh_dims();
    g = globals_at(s, 0);
    EXPECT_GT(g.style.w, 0.0f);
    const duo::ScreenSleep sleep = duo::screens_at(duo::Foldcast::open, {}, 100, 0);
    EXPECT_FLOAT_EQ(g.bg_params.w, sleep.second_half - sleep.first_half);
    EXPECT_EQ(g.style.y, sleep.first_half);
    // Every other device leaves these at zero.
    const Globals phone = globals_at(still_phone(), 0);
    EXPECT_EQ(phone.bg_params.w, 0.0f);
    EXPECT_EQ(phone.style.y, 0.0f);
}

TEST(SceneUniforms, FocusDistanceAndLight) {
    SceneStore s = still_phone();
    s.style.lens_blur = 0.5f;
    s.style.focus_offset = 0.25f;
    s.custom_env = true;
    const SceneState st = s.scene_state_for(0, s.aspect());
    const Globals& g = st.globals;
    EXPECT_FLOAT_EQ(g.dof.x, 0.5f * 0.016f * 1080);
    EXPECT_NEAR(g.dof.y, mesh::length(st.eye - st.target) + 0.25f * 2 * s.dims.half_h, 1e-5f);
    EXPECT_EQ(g.dof.z, s.dims.screen_z);
    EXPECT_EQ(g.env.w, 0.0f);
    const float la = s.style.light_angle_deg * DEG;
    const Vec3 l = mesh::normalize_or_zero(Vec3{0.79f * std::sin(la), 0.79f * std::cos(la), 1});
    EXPECT_EQ(g.light_dir, Vec4::of(l, 0));
    EXPECT_EQ(g.phone, (Vec4{s.dims.half_w, s.dims.half_h, s.dims.corner_r, -0.75f}));
}

}  // namespace
}  // namespace engine::scene_uniforms_test

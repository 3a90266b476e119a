#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ffi/Fault.h"
#include "ffi/StyleConversion.h"

namespace style_conversion_test {

using namespace ostrel;

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

template <class E>
E lastCase() {
    return static_cast<E>(caseCount<E>() - 1);
}

template <class E>
size_t caseOf(E v) {
    return static_cast<size_t>(v);
}

}  // namespace

TEST(StyleConversion, CopiesEveryFieldToItsEngineField) {
    Style s;
    const engine::Style d;
    s.cornerRadius = 0.01f;
    s.deviceScale = 0.02f;
    s.shadowSoftness = 0.03f;
    s.shadowOpacity = 0.04f;
    s.lightAngleDeg = 0.05f;
    s.reflection = 0.06f;
    s.flat = !s.flat;
    s.screenOnly = !s.screenOnly;
    s.screenCorner = 0.09f;
    s.motionSpeed = 0.10f;
    s.motionBounce = 0.11f;
    s.rippleSize = 0.12f;
    s.rippleColor = {13.25f, 13.5f, 13.75f};
    s.rippleAutoColor = !s.rippleAutoColor;
    s.hideIndicators = !s.hideIndicators;
    s.autoZoom = 0.16f;
    s.zoomHold = 0.17f;
    s.motionDelay = 0.18f;
    s.deviceX = 0.19f;
    s.deviceY = 0.20f;
    s.deviceYawDeg = 0.21f;
    s.devicePitchDeg = 0.22f;
    s.deviceRollDeg = 0.23f;
    s.deviceColor = lastCase<DeviceColor>();
    s.deviceSize = lastCase<DeviceSize>();
    s.foldcast = lastCase<Foldcast>();
    s.duoFoldDeg = 0.28f;
    s.lidIntro = !s.lidIntro;
    s.deviceLogo = !s.deviceLogo;
    s.islandWidth = 0.31f;
    s.islandHeight = 0.32f;
    s.islandY = 0.33f;
    s.studio = lastCase<Studio>();
    s.envIntensity = 0.35f;
    s.envYawDeg = 0.36f;
    s.envPitchDeg = 0.37f;
    s.envContrast = 0.38f;
    s.envBackground = !s.envBackground;
    s.motionBlur = 0.40f;
    s.lensBlur = 0.41f;
    s.focusOffset = 0.42f;
    s.bloom = 0.43f;
    s.bloomThreshold = 0.44f;
    s.bloomSpread = 0.45f;
    s.screenLight = 0.46f;
    s.pattern = lastCase<BackgroundPattern>();
    s.patternColor = {48.25f, 48.5f, 48.75f};
    s.patternOpacity = 0.49f;
    s.patternSize = 0.50f;
    s.patternWeight = 0.51f;
    s.patternRotationDeg = 0.52f;
    s.bgVideoBlur = 0.53f;
    s.bgVideoDim = 0.54f;
    s.bgImageBlur = 0.55f;
    s.bgImageDim = 0.56f;
    s.bgGradient = lastCase<GradientKind>();
    s.bgGradientAngleDeg = 0.58f;
    s.bgBlend = lastCase<BackgroundBlend>();
    s.bgBlendColor = {60.25f, 60.5f, 60.75f};
    s.bgBlendOpacity = 0.61f;
    s.bgMotion = lastCase<BackgroundMotion>();
    s.bgMotionSpeed = 0.63f;
    s.bgLoop = 0.64f;
    s.bgMotionAmount = 0.65f;
    s.bgGrain = 0.66f;
    s.grainWholeFrame = !s.grainWholeFrame;
    s.vignette = 0.68f;
    s.vignetteSoftness = 0.69f;
    s.bgParallax = 0.70f;
    s.clay = !s.clay;
    s.clayColor = {72.25f, 72.5f, 72.75f};
    s.scrollScreen = !s.scrollScreen;
    s.scrollTravel = 0.74f;
    s.scrollStart = 0.75f;
    s.scrollDuration = 0.76f;
    s.shadowBelow = !s.shadowBelow;
    s.shadowDistance = 0.78f;
    s.shadowTinted = !s.shadowTinted;
    s.shadowTint = {80.25f, 80.5f, 80.75f};
    s.glow = 0.81f;
    s.glowColor = {82.25f, 82.5f, 82.75f};
    s.cameraYawDeg = 0.83f;
    s.cameraPitchDeg = 0.84f;
    s.cameraPanX = 0.85f;
    s.cameraPanY = 0.86f;
    s.cameraDistance = 0.87f;
    s.cameraLens = 0.88f;
    s.stage = lastCase<Stage>();
    s.stageProps = !s.stageProps;
    s.stagePropMask = 91;
    s.stageMood = lastCase<StageMood>();

    const engine::Style e = ffi::to_engine_style(s);
    EXPECT_EQ(e.corner_radius, 0.01f);
    EXPECT_EQ(e.device_scale, 0.02f);
    EXPECT_EQ(e.shadow_softness, 0.03f);
    EXPECT_EQ(e.shadow_opacity, 0.04f);
    EXPECT_EQ(e.light_angle_deg, 0.05f);
    EXPECT_EQ(e.reflection, 0.06f);
    EXPECT_EQ(e.flat, !d.flat);
    EXPECT_EQ(e.screen_only, !d.screen_only);
    EXPECT_EQ(e.screen_corner, 0.09f);
    EXPECT_EQ(e.motion_speed, 0.10f);
    EXPECT_EQ(e.motion_bounce, 0.11f);
    EXPECT_EQ(e.ripple_size, 0.12f);
    EXPECT_EQ(e.ripple_color, (engine::Rgb{13.25f, 13.5f, 13.75f}));
    EXPECT_EQ(e.ripple_auto_color, !d.ripple_auto_color);
    EXPECT_EQ(e.hide_indicators, !d.hide_indicators);
    EXPECT_EQ(e.auto_zoom, 0.16f);
    EXPECT_EQ(e.zoom_hold, 0.17f);
    EXPECT_EQ(e.motion_delay, 0.18f);
    EXPECT_EQ(e.device_x, 0.19f);
    EXPECT_EQ(e.device_y, 0.20f);
    EXPECT_EQ(e.device_yaw_deg, 0.21f);
    EXPECT_EQ(e.device_pitch_deg, 0.22f);
    EXPECT_EQ(e.device_roll_deg, 0.23f);
    EXPECT_EQ(caseOf(e.device_color), caseCount<DeviceColor>() - 1);
    EXPECT_EQ(caseOf(e.device_size), caseCount<DeviceSize>() - 1);
    EXPECT_EQ(caseOf(e.foldcast), caseCount<Foldcast>() - 1);
    EXPECT_EQ(e.duo_fold_deg, 0.28f);
    EXPECT_EQ(e.lid_intro, !d.lid_intro);
    EXPECT_EQ(e.device_logo, !d.device_logo);
    EXPECT_EQ(e.island_width, 0.31f);
    EXPECT_EQ(e.island_height, 0.32f);
    EXPECT_EQ(e.island_y, 0.33f);
    EXPECT_EQ(caseOf(e.studio), caseCount<Studio>() - 1);
    EXPECT_EQ(e.env_intensity, 0.35f);
    EXPECT_EQ(e.env_yaw_deg, 0.36f);
    EXPECT_EQ(e.env_pitch_deg, 0.37f);
    EXPECT_EQ(e.env_contrast, 0.38f);
    EXPECT_EQ(e.env_background, !d.env_background);
    EXPECT_EQ(e.motion_blur, 0.40f);
    EXPECT_EQ(e.lens_blur, 0.41f);
    EXPECT_EQ(e.focus_offset, 0.42f);
    EXPECT_EQ(e.bloom, 0.43f);
    EXPECT_EQ(e.bloom_threshold, 0.44f);
    EXPECT_EQ(e.bloom_spread, 0.45f);
    EXPECT_EQ(e.screen_light, 0.46f);
    EXPECT_EQ(caseOf(e.pattern), caseCount<BackgroundPattern>() - 1);
    EXPECT_EQ(e.pattern_color, (engine::Rgb{48.25f, 48.5f, 48.75f}));
    EXPECT_EQ(e.pattern_opacity, 0.49f);
    EXPECT_EQ(e.pattern_size, 0.50f);
    EXPECT_EQ(e.pattern_weight, 0.51f);
    EXPECT_EQ(e.pattern_rotation_deg, 0.52f);
    EXPECT_EQ(e.bg_video_blur, 0.53f);
    EXPECT_EQ(e.bg_video_dim, 0.54f);
    EXPECT_EQ(e.bg_image_blur, 0.55f);
    EXPECT_EQ(e.bg_image_dim, 0.56f);
    EXPECT_EQ(caseOf(e.bg_gradient), caseCount<GradientKind>() - 1);
    EXPECT_EQ(e.bg_gradient_angle_deg, 0.58f);
    EXPECT_EQ(caseOf(e.bg_blend), caseCount<BackgroundBlend>() - 1);
    EXPECT_EQ(e.bg_blend_color, (engine::Rgb{60.25f, 60.5f, 60.75f}));
    EXPECT_EQ(e.bg_blend_opacity, 0.61f);
    EXPECT_EQ(caseOf(e.bg_motion), caseCount<BackgroundMotion>() - 1);
    EXPECT_EQ(e.bg_motion_speed, 0.63f);
    EXPECT_EQ(e.bg_loop, 0.64f);
    EXPECT_EQ(e.bg_motion_amount, 0.65f);
    EXPECT_EQ(e.bg_grain, 0.66f);
    EXPECT_EQ(e.grain_whole_frame, !d.grain_whole_frame);
    EXPECT_EQ(e.vignette, 0.68f);
    EXPECT_EQ(e.vignette_softness, 0.69f);
    EXPECT_EQ(e.bg_parallax, 0.70f);
    EXPECT_EQ(e.clay, !d.clay);
    EXPECT_EQ(e.clay_color, (engine::Rgb{72.25f, 72.5f, 72.75f}));
    EXPECT_EQ(e.scroll_screen, !d.scroll_screen);
    EXPECT_EQ(e.scroll_travel, 0.74f);
    EXPECT_EQ(e.scroll_start, 0.75f);
    EXPECT_EQ(e.scroll_duration, 0.76f);
    EXPECT_EQ(e.shadow_below, !d.shadow_below);
    EXPECT_EQ(e.shadow_distance, 0.78f);
    EXPECT_EQ(e.shadow_tinted, !d.shadow_tinted);
    EXPECT_EQ(e.shadow_tint, (engine::Rgb{80.25f, 80.5f, 80.75f}));
    EXPECT_EQ(e.glow, 0.81f);
    EXPECT_EQ(e.glow_color, (engine::Rgb{82.25f, 82.5f, 82.75f}));
    EXPECT_EQ(e.camera_yaw_deg, 0.83f);
    EXPECT_EQ(e.camera_pitch_deg, 0.84f);
    EXPECT_EQ(e.camera_pan_x, 0.85f);
    EXPECT_EQ(e.camera_pan_y, 0.86f);
    EXPECT_EQ(e.camera_distance, 0.87f);
    EXPECT_EQ(e.camera_lens, 0.88f);
    EXPECT_EQ(caseOf(e.stage), caseCount<Stage>() - 1);
    EXPECT_EQ(e.stage_props, !d.stage_props);
    EXPECT_EQ(e.stage_prop_mask, 91u);
    EXPECT_EQ(caseOf(e.stage_mood), caseCount<StageMood>() - 1);
}

TEST(StyleConversion, DefaultLookConvertsToTheEngineDefault) {
    EXPECT_EQ(ffi::to_engine_style(Style{}), engine::Style{});
}

TEST(StyleConversion, DeviceModelNameStaysBehind) {
    Style a;
    Style b;
    b.deviceModel = "frame:iphone-18-pro/silver";
    EXPECT_NE(a, b);
    EXPECT_EQ(ffi::to_engine_style(a), ffi::to_engine_style(b));
}

TEST(StyleConversion, IslandPassesOnlyWhenAllThreeAreUsable) {
    struct Case {
        float w, h, y;
        bool passes;
    };
    const Case cases[] = {
        {0.3f, 0.05f, 0.02f, true},  {0.59f, 0.01f, 0.5f, true},  {0.3f, 0.05f, 0.0f, false},
        {0.6f, 0.05f, 0.02f, false}, {0.3f, -0.05f, 0.02f, false}, {kNan, 0.05f, 0.02f, false},
        {0.3f, kInf, 0.02f, false},  {0.3f, 0.05f, -kInf, false},  {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        Style s;
        s.islandWidth = c.w;
        s.islandHeight = c.h;
        s.islandY = c.y;
        const engine::Style e = ffi::to_engine_style(s);
        SCOPED_TRACE(std::to_string(c.w) + ", " + std::to_string(c.h) + ", " + std::to_string(c.y));
        if (c.passes) {
            EXPECT_EQ(e.island_width, c.w);
            EXPECT_EQ(e.island_height, c.h);
            EXPECT_EQ(e.island_y, c.y);
        } else {
            EXPECT_EQ(e.island_width, 0.0f);
            EXPECT_EQ(e.island_height, 0.0f);
            EXPECT_EQ(e.island_y, 0.0f);
        }
    }
}

TEST(StyleConversion, NonFiniteFieldsGetTheirReplacement) {
    struct Case {
        const char* field;
        float Style::*in;
        float engine::Style::*out;
        float replacement;
    };
    const Case cases[] = {
        {"bgGradientAngleDeg", &Style::bgGradientAngleDeg, &engine::Style::bg_gradient_angle_deg,
         10},
        {"glow", &Style::glow, &engine::Style::glow, 0},
        {"bgImageBlur", &Style::bgImageBlur, &engine::Style::bg_image_blur, 0},
        {"bgImageDim", &Style::bgImageDim, &engine::Style::bg_image_dim, 0},
        {"bgBlendOpacity", &Style::bgBlendOpacity, &engine::Style::bg_blend_opacity, 0},
        {"bgMotionSpeed", &Style::bgMotionSpeed, &engine::Style::bg_motion_speed, 1},
        {"bgLoop", &Style::bgLoop, &engine::Style::bg_loop, 0},
        {"bgMotionAmount", &Style::bgMotionAmount, &engine::Style::bg_motion_amount, 1},
        {"bgGrain", &Style::bgGrain, &engine::Style::bg_grain, 0},
        {"vignette", &Style::vignette, &engine::Style::vignette, 0},
        {"vignetteSoftness", &Style::vignetteSoftness, &engine::Style::vignette_softness, 0.5f},
        {"bgParallax", &Style::bgParallax, &engine::Style::bg_parallax, 0},
    };
    for (const Case& c : cases) {
        for (float bad : {kNan, kInf, -kInf}) {
            Style s;
            s.*c.in = bad;
            EXPECT_EQ(ffi::to_engine_style(s).*c.out, c.replacement) << c.field << " = " << bad;
        }
        Style s;
        s.*c.in = 123.5f;  // finite values pass, out of range or not
        EXPECT_EQ(ffi::to_engine_style(s).*c.out, 123.5f) << c.field;
    }
    // Fields without a replacement rule pass as they are, clamps are the engine's.
    Style s;
    s.cornerRadius = kNan;
    s.deviceScale = 10;
    const engine::Style e = ffi::to_engine_style(s);
    EXPECT_TRUE(std::isnan(e.corner_radius));
    EXPECT_EQ(e.device_scale, 10.0f);
}

TEST(StyleConversion, EnumValueThatIsNoCaseIsAFaultNamingTheField) {
    Style s;
    s.deviceSize = static_cast<DeviceSize>(11);
    try {
        (void)ffi::to_engine_style(s);
        FAIL() << "no fault";
    } catch (const ffi::Fault& f) {
        EXPECT_STREQ(f.what(), "style.deviceSize: 11 is not a case of DeviceSize");
    }
    s = Style{};
    s.stageMood = static_cast<StageMood>(200);
    EXPECT_THROW((void)ffi::to_engine_style(s), ffi::Fault);
}

}  // namespace style_conversion_test

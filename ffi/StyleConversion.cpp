#include "ffi/StyleConversion.h"

#include <cmath>

#include "ffi/Fault.h"

namespace ffi {

namespace {

// The engine enums keep the interface's cases in the same order.
using ostrel::caseCount;
template <class E>
constexpr size_t caseIndex(E v) { return static_cast<size_t>(v); }
static_assert(caseIndex(engine::DeviceSize::monitorXdr) + 1 == caseCount<ostrel::DeviceSize>());
static_assert(caseIndex(engine::DeviceColor::white) + 1 == caseCount<ostrel::DeviceColor>());
static_assert(caseIndex(engine::duo::Foldcast::handheld) + 1 == caseCount<ostrel::Foldcast>());
static_assert(caseIndex(engine::Studio::halo) + 1 == caseCount<ostrel::Studio>());
static_assert(caseIndex(engine::Stage::midnight) + 1 == caseCount<ostrel::Stage>());
static_assert(caseIndex(engine::StageMood::night) + 1 == caseCount<ostrel::StageMood>());
static_assert(caseIndex(engine::BackgroundPattern::waves) + 1 ==
              caseCount<ostrel::BackgroundPattern>());
static_assert(caseIndex(engine::GradientKind::mesh) + 1 == caseCount<ostrel::GradientKind>());
static_assert(caseIndex(engine::BackgroundBlend::color) + 1 ==
              caseCount<ostrel::BackgroundBlend>());
static_assert(caseIndex(engine::BackgroundMotion::horizon) + 1 ==
              caseCount<ostrel::BackgroundMotion>());

template <class EngineEnum, class E>
EngineEnum engine_case(E value, std::string_view argument) {
    return to_engine_case<EngineEnum>(value, argument);
}

float finite_or(float v, float replacement) { return std::isfinite(v) ? v : replacement; }

bool island_value_ok(float v) { return std::isfinite(v) && v > 0.0f && v < 0.6f; }

}  // namespace

engine::Rgb to_engine(const ostrel::Rgb& c) { return {c.r, c.g, c.b}; }

void apply_island_rule(float& width, float& height, float& y) {
    if (island_value_ok(width) && island_value_ok(height) && island_value_ok(y)) return;
    width = height = y = 0.0f;
}

engine::Style to_engine_style(const ostrel::Style& s) {
    using namespace engine;
    engine::Style e;
    e.corner_radius = s.cornerRadius;
    e.device_scale = s.deviceScale;
    e.shadow_softness = s.shadowSoftness;
    e.shadow_opacity = s.shadowOpacity;
    e.light_angle_deg = s.lightAngleDeg;
    e.reflection = s.reflection;
    e.flat = s.flat;
    e.screen_only = s.screenOnly;
    e.screen_corner = s.screenCorner;
    e.motion_speed = s.motionSpeed;
    e.motion_bounce = s.motionBounce;
    e.ripple_size = s.rippleSize;
    e.ripple_color = to_engine(s.rippleColor);
    e.ripple_auto_color = s.rippleAutoColor;
    e.hide_indicators = s.hideIndicators;
    e.auto_zoom = s.autoZoom;
    e.zoom_hold = s.zoomHold;
    e.motion_delay = s.motionDelay;
    e.device_x = s.deviceX;
    e.device_y = s.deviceY;
    e.device_yaw_deg = s.deviceYawDeg;
    e.device_pitch_deg = s.devicePitchDeg;
    e.device_roll_deg = s.deviceRollDeg;
    e.device_color = engine_case<DeviceColor>(s.deviceColor, "style.deviceColor");
    e.device_size = engine_case<DeviceSize>(s.deviceSize, "style.deviceSize");
    e.foldcast = engine_case<duo::Foldcast>(s.foldcast, "style.foldcast");
    e.duo_fold_deg = s.duoFoldDeg;
    e.lid_intro = s.lidIntro;
    e.device_logo = s.deviceLogo;
    e.island_width = s.islandWidth;
    e.island_height = s.islandHeight;
    e.island_y = s.islandY;
    e.studio = engine_case<Studio>(s.studio, "style.studio");
    e.env_intensity = s.envIntensity;
    e.env_yaw_deg = s.envYawDeg;
    e.env_pitch_deg = s.envPitchDeg;
    e.env_contrast = s.envContrast;
    e.env_background = s.envBackground;
    e.motion_blur = s.motionBlur;
    e.lens_blur = s.lensBlur;
    e.focus_offset = s.focusOffset;
    e.bloom = s.bloom;
    e.bloom_threshold = s.bloomThreshold;
    e.bloom_spread = s.bloomSpread;
    e.screen_light = s.screenLight;
    e.pattern = engine_case<BackgroundPattern>(s.pattern, "style.pattern");
    e.pattern_color = to_engine(s.patternColor);
    e.pattern_opacity = s.patternOpacity;
    e.pattern_size = s.patternSize;
    e.pattern_weight = s.patternWeight;
    e.pattern_rotation_deg = s.patternRotationDeg;
    e.bg_video_blur = s.bgVideoBlur;
    e.bg_video_dim = s.bgVideoDim;
    e.bg_image_blur = s.bgImageBlur;
    e.bg_image_dim = s.bgImageDim;
    e.bg_gradient = engine_case<GradientKind>(s.bgGradient, "style.bgGradient");
    e.bg_gradient_angle_deg = s.bgGradientAngleDeg;
    e.bg_blend = engine_case<BackgroundBlend>(s.bgBlend, "style.bgBlend");
    e.bg_blend_color = to_engine(s.bgBlendColor);
    e.bg_blend_opacity = s.bgBlendOpacity;
    e.bg_motion = engine_case<BackgroundMotion>(s.bgMotion, "style.bgMotion");
    e.bg_motion_speed = s.bgMotionSpeed;
    e.bg_loop = s.bgLoop;
    e.bg_motion_amount = s.bgMotionAmount;
    e.bg_grain = s.bgGrain;
    e.grain_whole_frame = s.grainWholeFrame;
    e.vignette = s.vignette;
    e.vignette_softness = s.vignetteSoftness;
    e.bg_parallax = s.bgParallax;
    e.clay = s.clay;
    e.clay_color = to_engine(s.clayColor);
    e.scroll_screen = s.scrollScreen;
    e.scroll_travel = s.scrollTravel;
    e.scroll_start = s.scrollStart;
    e.scroll_duration = s.scrollDuration;
    e.shadow_below = s.shadowBelow;
    e.shadow_distance = s.shadowDistance;
    e.shadow_tinted = s.shadowTinted;
    e.shadow_tint = to_engine(s.shadowTint);
    e.glow = s.glow;
    e.glow_color = to_engine(s.glowColor);
    e.camera_yaw_deg = s.cameraYawDeg;
    e.camera_pitch_deg = s.cameraPitchDeg;
    e.camera_pan_x = s.cameraPanX;
    e.camera_pan_y = s.cameraPanY;
    e.camera_distance = s.cameraDistance;
    e.camera_lens = s.cameraLens;
    e.stage = engine_case<Stage>(s.stage, "style.stage");
    e.stage_props = s.stageProps;
    e.stage_prop_mask = s.stagePropMask;
    e.stage_mood = engine_case<StageMood>(s.stageMood, "style.stageMood");

    apply_island_rule(e.island_width, e.island_height, e.island_y);

    e.bg_gradient_angle_deg = finite_or(e.bg_gradient_angle_deg, 10.0f);
    e.glow = finite_or(e.glow, 0.0f);
    e.bg_image_blur = finite_or(e.bg_image_blur, 0.0f);
    e.bg_image_dim = finite_or(e.bg_image_dim, 0.0f);
    e.bg_blend_opacity = finite_or(e.bg_blend_opacity, 0.0f);
    e.bg_motion_speed = finite_or(e.bg_motion_speed, 1.0f);
    e.bg_loop = finite_or(e.bg_loop, 0.0f);
    e.bg_motion_amount = finite_or(e.bg_motion_amount, 1.0f);
    e.bg_grain = finite_or(e.bg_grain, 0.0f);
    e.vignette = finite_or(e.vignette, 0.0f);
    e.vignette_softness = finite_or(e.vignette_softness, 0.5f);
    e.bg_parallax = finite_or(e.bg_parallax, 0.0f);
    return e;
}

}  // namespace ffi

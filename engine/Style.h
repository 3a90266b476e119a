#pragma once
// The engine's own copy of the look. It holds every field of the interface's
// Style except the device model's name (the model itself is looked up by the
// caller), with the same meanings and the same enum cases in the same order.
// Values are stored as given; each is clamped where the engine reads it.
#include <cstdint>

#include "engine/geometry/DeviceKinds.h"
#include "engine/geometry/FoldState.h"

namespace engine {

// sRGB-encoded colour, 0 to 1; the engine linearises it where it shades.
struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;

    bool operator==(const Rgb&) const = default;
};

enum class Studio : uint8_t { soft, strips, ring, rim, bright, halo };

enum class Stage : uint8_t { none, concrete, walnut, oak, obsidian, loft, midnight };

enum class StageMood : uint8_t { auto_, daylight, goldenHour, night };

enum class BackgroundPattern : uint8_t { none, dots, grid, lines, checks, diagonal, waves };

enum class GradientKind : uint8_t { linear, radial, mesh };

enum class BackgroundBlend : uint8_t { none, multiply, screen, overlay, softLight, color };

enum class BackgroundMotion : uint8_t { none, aurora, sweep, orbs, silk, flow, rays, horizon };

// Member defaults are the default look.
struct Style {
    float corner_radius = 0.65f;
    float device_scale = 0.78f;
    float shadow_softness = 0.5f;
    float shadow_opacity = 0.75f;
    float light_angle_deg = -35;
    float reflection = 0;
    bool flat = false;
    bool screen_only = false;
    float screen_corner = 0.02f;
    float motion_speed = 1;
    float motion_bounce = 0.5f;
    float ripple_size = 0.4f;
    Rgb ripple_color = {1, 1, 1};
    bool ripple_auto_color = true;
    bool hide_indicators = false;
    float auto_zoom = 0;
    float zoom_hold = 1;
    float motion_delay = 0;
    float device_x = 0;
    float device_y = 0;
    float device_yaw_deg = 0;
    float device_pitch_deg = 0;
    float device_roll_deg = 0;
    DeviceColor device_color = DeviceColor::silver;
    DeviceSize device_size = DeviceSize::pro;
    duo::Foldcast foldcast = duo::Foldcast::open;
    float duo_fold_deg = 180;
    bool lid_intro = true;
    bool device_logo = true;
    float island_width = 0;
    float island_height = 0;
    float island_y = 0;
    Studio studio = Studio::soft;
    float env_intensity = 1;
    float env_yaw_deg = 0;
    float env_pitch_deg = 0;
    float env_contrast = 1;
    bool env_background = false;
    float motion_blur = 0.5f;
    float lens_blur = 0;
    float focus_offset = 0;
    float bloom = 0;
    float bloom_threshold = 0.85f;
    float bloom_spread = 0.5f;
    float screen_light = 0;
    BackgroundPattern pattern = BackgroundPattern::none;
    Rgb pattern_color = {1, 1, 1};
    float pattern_opacity = 0.12f;
    float pattern_size = 0.04f;
    float pattern_weight = 0.18f;
    float pattern_rotation_deg = 0;
    float bg_video_blur = 0.25f;
    float bg_video_dim = 0.2f;
    float bg_image_blur = 0;
    float bg_image_dim = 0;
    GradientKind bg_gradient = GradientKind::linear;
    float bg_gradient_angle_deg = 10;
    BackgroundBlend bg_blend = BackgroundBlend::none;
    Rgb bg_blend_color = {0.36f, 0.42f, 0.98f};
    float bg_blend_opacity = 0.45f;
    BackgroundMotion bg_motion = BackgroundMotion::none;
    float bg_motion_speed = 1;
    float bg_loop = 0;
    float bg_motion_amount = 1;
    float bg_grain = 0;
    bool grain_whole_frame = false;
    float vignette = 0;
    float vignette_softness = 0.5f;
    float bg_parallax = 0;
    bool clay = false;
    Rgb clay_color = {0.93f, 0.93f, 0.92f};
    bool scroll_screen = true;
    float scroll_travel = 0;
    float scroll_start = 0;
    float scroll_duration = 0;
    bool shadow_below = false;
    float shadow_distance = 1;
    bool shadow_tinted = false;
    Rgb shadow_tint = {0, 0, 0};
    float glow = 0;
    Rgb glow_color = {1, 0.62f, 0.25f};
    float camera_yaw_deg = 0;
    float camera_pitch_deg = 0;
    float camera_pan_x = 0;
    float camera_pan_y = 0;
    float camera_distance = 1;
    float camera_lens = 1;
    Stage stage = Stage::none;
    bool stage_props = true;
    uint32_t stage_prop_mask = 15;
    StageMood stage_mood = StageMood::auto_;

    bool operator==(const Style&) const = default;
};

}  // namespace engine

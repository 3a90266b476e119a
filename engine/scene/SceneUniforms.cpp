// The uniform values of a frame beyond the device pose and the camera:
// touches, blurred regions, colours, shadow, floor and stage, highlights,
// laptop lid, foldable, background and post effects.
#include <cmath>

#include "engine/geometry/Laptop.h"
#include "engine/scene/SceneStore.h"
#include "engine/touch/TouchIndicators.h"
#include "engine/util/Num.h"

namespace engine {
namespace {

using num::clamp;
using num::fmax;
using num::fmin;

constexpr std::size_t kCensorSlots = 32;
constexpr std::size_t kHighlightSlots = 2;

float scene_lin(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
Vec4 scene_lin(Rgb c, float w) { return {scene_lin(c.r), scene_lin(c.g), scene_lin(c.b), w}; }
float scene_flag(bool b) { return b ? 1.0f : 0.0f; }
float scene_smoothstep(float x) { return x * x * (3.0f - 2.0f * x); }

// What the shadow, floor and stage rules ask of the device.
struct DeviceTraits {
    bool laptop = false;      // a laptop drawn with its base
    bool display3d = false;   // a desktop display drawn as a body
    bool foldable = false;    // the procedural foldable
    bool on_side = false;
    bool upright_phone = false;  // phone-like, portrait, not on its side
    bool on_stage = false;
    float gap = 0.05f;        // resting gap under the device
};

DeviceTraits traits_of(const SceneStore& s) {
    const mesh::PhoneDims& d = s.dims;
    DeviceTraits tr;
    tr.laptop = d.laptop.has_value();
    tr.display3d = d.size >= DeviceSize::monitor && !d.flat;
    tr.foldable = s.style.device_size == DeviceSize::duo && !s.has_model && !s.style.screen_only;
    tr.on_side = on_its_side(s.style);
    const bool duo_or_watch =
        d.size == DeviceSize::duo || d.size == DeviceSize::watch || d.size == DeviceSize::watchUltra;
    tr.upright_phone = !tr.display3d && !tr.laptop && !duo_or_watch && !d.flat && !s.style.screen_only &&
                       s.screen_aspect < 0.85f && !tr.on_side;
    tr.on_stage = s.style.stage != Stage::none && s.background != BackgroundMode::transparent;
    if (tr.on_stage) {
        const bool lifted = s.style.stage_props && tr.upright_phone && (s.style.stage_prop_mask & 1u) != 0;
        tr.gap = lifted ? 0.282f : 0.002f;
    }
    return tr;
}

void fill_touches(const SceneStore& s, double tt, Globals& g) {
    const float radius = s.style.ripple_size > 0 ? 0.012f + 0.045f * fmin(s.style.ripple_size, 1.0f) : 0.0f;
    const auto entries = touch::ripple_uniforms(s.touches, s.style.hide_indicators, tt, {radius, 0, 0, 0});
    for (std::size_t i = 0; i < entries.size() && i < touch::kMaxRipples; ++i) {
        const auto& e = entries[i];
        g.touches[2 * i] = {e.a[0], e.a[1], e.a[2], e.a[3]};
        g.touches[2 * i + 1] = {e.b[0], e.b[1], e.b[2], e.b[3]};
    }
    g.touch_params = {radius, s.indicator_radius, static_cast<float>(entries.size()), 0};
}



void fill_highlights(const SceneStore& s, double t, Globals& g) {
    std::size_t slot = 0;
    for (const ScreenHighlight& h : s.highlights) {
        if (slot == kHighlightSlots) break;
        if (!(h.start <= t && t < h.end)) continue;
        const float a_in = static_cast<float>(num::clamp((t - h.start) / 0.35, 0.0, 1.0));
        const float a_out = static_cast<float>(num::clamp((h.end - t) / 0.3, 0.0, 1.0));
        const float e_in = 1.0f - (1.0f - a_in) * (1.0f - a_in) * (1.0f - a_in);
        const float e_out = 1.0f - (1.0f - a_out) * (1.0f - a_out) * (1.0f - a_out);
        const float fade = fmin(e_in, e_out);
        if (!(fade > 0.001f)) continue;
        g.highlight[slot] = {h.x, h.y, h.w, h.h};
        g.highlight_fx[slot] = {fade, clamp(h.dim, 0.0f, 0.95f), 0.03f * (1.0f - e_in) + fmax(h.pad, 0.0f),
                                fmax(h.radius, 0.0f)};
        g.highlight_color[slot] = {scene_lin(h.r), scene_lin(h.g), scene_lin(h.b), clamp(h.width, 0.0f, 0.05f)};
        ++slot;
    }
}

void fill_background(const SceneStore& s, const ScenePose& p, double t, float aspect, Globals& g) {
    const Style& st = s.style;
    const float loop = st.bg_loop > 0.5f ? st.bg_loop : 20.0f;
    const float speed = clamp(st.bg_motion_speed, 0.1f, 4.0f);
    const double cycle = t / loop;
    double place = cycle - std::floor(cycle);
    if (place < 0) place += 1;
    const float cycles = fmax(std::round(speed * loop / 10.0f), 1.0f);
    g.bg_motion = {static_cast<float>(st.bg_motion), static_cast<float>(place), cycles,
                   st.grain_whole_frame ? 0.0f : clamp(st.bg_grain, 0.0f, 1.0f)};

    const float par = clamp(st.bg_parallax, 0.0f, 1.0f);
    const float th = std::tan(p.fov / 2.0f);
    const float fov_h = 2.0f * std::atan(aspect * th);
    const float D = p.rest.distance;
    const float across = par *
                         (p.look_at.x / (aspect * th * 8.0f * D) - (p.cam.yaw + st.camera_yaw_deg * DEG) / fov_h) *
                         0.5f;
    const float down =
        par * (-(p.cam.pitch + st.camera_pitch_deg * DEG) / p.fov - (p.look_at.y + p.rest.offset) / (th * 8.0f * D)) *
        0.5f;
    const float magnify = 1.0f + par * 0.1f * (clamp(D * p.lens / fmax(p.eye_distance, 0.0001f), 0.2f, 8.0f) - 1.0f);
    g.bg_view = {across, down, magnify, par};

    g.bg_grad = {static_cast<float>(st.bg_gradient), st.bg_gradient_angle_deg * DEG, static_cast<float>(st.bg_blend),
                 clamp(st.bg_motion_amount, 0.0f, 2.0f)};
    g.bg_blend_color = {clamp(st.bg_blend_color.r, 0.0f, 1.0f), clamp(st.bg_blend_color.g, 0.0f, 1.0f),
                        clamp(st.bg_blend_color.b, 0.0f, 1.0f), clamp(st.bg_blend_opacity, 0.0f, 1.0f)};
    g.env_bg = {scene_flag(st.env_background), clamp(st.env_pitch_deg, -90.0f, 90.0f) * DEG,
                clamp(st.env_contrast, 0.25f, 4.0f), 0};
    g.bg_video = {0.03f * clamp(st.bg_video_blur, 0.0f, 1.0f), clamp(st.bg_video_dim, 0.0f, 0.9f),
                  0.055f * clamp(st.bg_image_blur, 0.0f, 1.0f), clamp(st.bg_image_dim, 0.0f, 0.9f)};
    g.pattern = {static_cast<float>(st.pattern), clamp(st.pattern_size, 0.005f, 0.5f),
                 clamp(st.pattern_weight, 0.02f, 0.95f), st.pattern_rotation_deg * DEG};
    g.pattern_color = scene_lin(st.pattern_color, clamp(st.pattern_opacity, 0.0f, 1.0f));
}

// Screen uv to display coordinates: the crop, scrolled, and for the
// foldable fitted to its screen as it turns.
Vec4 screen_mapping(const SceneStore& s, const DeviceTraits& tr, float turned, double t) {
    const Style& st = s.style;
    const ScreenCrop& c = s.crop;
    float scroll = 0;
    if (st.scroll_screen && st.scroll_travel > 0 && st.scroll_duration > 0) {
        const float q = static_cast<float>(num::clamp((t - st.scroll_start) / st.scroll_duration, 0.0, 1.0));
        scroll = scene_smoothstep(q) * fmin(st.scroll_travel, 1.0f);
    }
    float sx = c.w, sy = c.h;
    if (tr.foldable) {
        const float r = std::pow(1.4186046f, 1.0f - 2.0f * turned);
        const float a = fmax(c.w * s.screen_aspect / fmax(c.h, 0.001f), 0.05f);
        const float b = fmax(r, 0.05f);
        if (a < b) sy = c.h * clamp(a / b, 0.05f, 1.0f);
        else sx = c.w * clamp(b / a, 0.05f, 1.0f);
    }
    return {sx, sy, c.x + c.w / 2.0f - 0.5f, c.y + c.h / 2.0f - 0.5f + scroll};
}

}  // namespace

// The first 32 active regions each take a slot; any further one widens the
// last slot to cover it as well.
void fill_censors(std::span<const CensorRegion> regions, double tt, Globals& g) {
    std::size_t n = 0;
    for (const CensorRegion& r : regions) {
        if (!(r.start <= tt && tt < r.end)) continue;
        if (n < kCensorSlots) {
            g.censor[n++] = {r.x, r.y, r.w, r.h};
            continue;
        }
        Vec4& last = g.censor[kCensorSlots - 1];
        const float x0 = fmin(last.x, r.x), y0 = fmin(last.y, r.y);
        const float x1 = fmax(last.x + last.z, r.x + r.w), y1 = fmax(last.y + last.w, r.y + r.h);
        last = {x0, y0, x1 - x0, y1 - y0};
    }
    g.censor_params = {static_cast<float>(n), 0.025f, 0, 0};
}

// A laptop lid that shuts and opens with `lidIntro`, `elapsed` seconds into
// the device's motion.
LidPose laptop_lid(const mesh::PhoneDims& dims, bool intro, double elapsed, float speed) {
    LidPose out;
    if (!dims.laptop) return out;
    const mesh::LaptopBase& b = *dims.laptop;
    float k = 1;
    if (intro) {
        const double run = elapsed * clamp(speed, 0.25f, 4.0f);
        const float p = static_cast<float>(num::clamp((run - 0.1) / 0.9, 0.0, 1.0));
        k = 1.0f - (1.0f - p) * (1.0f - p) * (1.0f - p);
    }
    const float c = 1.0f - clamp(k, 0.0f, 1.0f);
    const float turn = c * (b.lean + mesh::FRAC_PI_2);
    const float zp = dims.half_depth + 0.0056603774f;
    const float yp = b.hinge_y - (zp - b.hinge_z) * std::tan(b.lean);
    const float sl = std::sin(b.lean), cl = std::cos(b.lean);
    const float slide =
        c * fmax((zp - b.hinge_z) * cl - (yp - b.hinge_y) * sl + dims.half_h - yp - (b.depth - 0.004716981f), 0.0f);
    out.lid = {std::cos(turn), std::sin(turn), yp, zp};
    out.slide = {slide * sl, -slide * cl, 0, 0};
    return out;
}

Vec3 stage_sun(const Style& st) {
    const bool automatic = st.stage_mood == StageMood::auto_;
    if (st.stage_mood == StageMood::daylight || (automatic && (st.stage == Stage::concrete || st.stage == Stage::oak)))
        return {-0.54986256f, 0.61984503f, 0.55986005f};
    if (st.stage_mood == StageMood::goldenHour || (automatic && st.stage == Stage::loft))
        return {-0.6592095f, 0.47942504f, 0.57930523f};
    return mesh::normalize_or_zero(Vec3{0.68f * std::sin(st.light_angle_deg * DEG), 0.76f, 0.58f});
}

std::array<float, 2> SceneStore::shadow_planes() const {
    const float s = clamp(style.shadow_distance, 0.3f, 3.0f);
    const float wall = -0.75f * s;
    if (dims.laptop) {
        const mesh::LaptopBase& b = *dims.laptop;
        return {wall, b.hinge_y - b.depth * std::sin(b.lean) - b.thickness * std::cos(b.lean) - 0.002f};
    }
    const DeviceTraits tr = traits_of(*this);
    const float ey = tr.on_side ? dims.half_w : dims.half_h;
    const float c = tr.on_side ? 0.0f : dims.centre_y;
    if (tr.on_stage) {
        const bool lifted = style.stage_props && (style.stage_prop_mask & 1u) != 0 && tr.upright_phone;
        return {wall, c - ey - (lifted ? 0.28f : 0.0f) - 0.001f};
    }
    return {wall, c - (ey + 0.17f * s)};
}

void SceneStore::fill_uniforms(const ScenePose& p, double t, float aspect, Globals& g) const {
    const Style& st = style;
    const DeviceTraits tr = traits_of(*this);
    const double tt = t + touch_offset;
    const float r = clamp(st.reflection, 0.0f, 1.0f);

    fill_touches(*this, tt, g);
    fill_censors(censors, tt, g);
    g.ripple_color = scene_lin(st.ripple_auto_color ? bg_top : st.ripple_color, 1);

    const auto [wall, floor] = shadow_planes();
    const Vec3 mt = p.model.translation();
    const bool floor_shadow = st.shadow_below || tr.laptop || tr.on_stage;
    const float f_m = floor_shadow ? clamp(1.0f - std::fabs(mt.y) / (0.6f * dims.half_h), 0.0f, 1.0f)
                                   : clamp((mt.z - wall) / 0.65f, 0.0f, 1.0f);

    // The foldable's state at t, read by the floor, the picture and the shading.
    duo::FoldState fold;
    duo::ScreenSleep sleep;
    if (tr.foldable) {
        fold = duo::state_at(st.foldcast, fold_markers, st.duo_fold_deg, t);
        sleep = duo::screens_at(st.foldcast, fold_markers, st.duo_fold_deg, t);
    }
    float y_f = dims.centre_y - (tr.gap + dims.half_h);
    if (tr.foldable) y_f = fold.ground - tr.gap;
    if (dims.laptop) {
        const mesh::LaptopBase& b = *dims.laptop;
        y_f = b.hinge_y - b.depth * std::sin(b.lean) - b.thickness * std::cos(b.lean) - 0.002f;
    }

    if (dims.laptop) {
        const mesh::LaptopBase& b = *dims.laptop;
        const float sl = std::sin(b.lean), cl = std::cos(b.lean);
        const float yc = b.hinge_y - (b.depth / 2.0f) * sl - b.thickness * cl - 0.002f * cl;
        const float zc = b.hinge_z + (b.depth / 2.0f) * cl - b.thickness * sl - 0.002f * sl;
        g.stage_model = Mat4::translate({0, yc, zc}) * Mat4::rot_x(b.lean);
    } else {
        g.stage_model = Mat4::translate({0, y_f, 0});
    }

    const Vec3 sun = stage_sun(st);
    fill_highlights(*this, t, g);
    const double moving = num::fmax(t - num::fmax(static_cast<double>(st.motion_delay), 0.0), 0.0);
    const LidPose lid = laptop_lid(dims, st.lid_intro, moving, st.motion_speed);
    g.lid = lid.lid;
    g.lid_slide = lid.slide;
    g.bg_top = scene_lin(bg_top, 1);
    g.bg_bottom = scene_lin(bg_bottom, 1);
    g.screen_uv = screen_mapping(*this, tr, fold.turn, t);

    float f_v = 0;
    if (floor_shadow) {
        f_v = scene_smoothstep(clamp((p.eye.y - floor) / (0.3f * dims.half_h), 0.0f, 1.0f));
    } else if (!st.env_background) {
        const Vec3 d = mesh::normalize_or_zero(p.eye - p.look_at);
        f_v = scene_smoothstep(clamp((d.z - 0.35f) / 0.4f, 0.0f, 1.0f));
    }
    const uint32_t turns = (p.turn.quarter_turns + input_quarter_turns) % 4;
    g.shadow = {f_m * p.transition.presence * clamp(st.shadow_opacity, 0.0f, 1.0f) * f_v, static_cast<float>(turns),
                static_cast<float>(t), aspect};
    g.phone = {dims.half_w, dims.half_h, dims.corner_r, wall};
    g.resolution = {static_cast<float>(width), static_cast<float>(height), 1.0f / static_cast<float>(width),
                    1.0f / static_cast<float>(height)};
    const float fold_state = tr.foldable ? sleep.second_half - sleep.first_half + (fold.turn > 0.5f ? 4.0f : 0.0f) : 0;
    g.bg_params = {static_cast<float>(background), bg_image_aspect, screen_aspect, fold_state};
    g.style = {0.35f + 1.25f * clamp(st.shadow_softness, 0.0f, 1.0f), 0, 0, 0};
    if (tr.foldable) {
        const float crease = clamp((180.0f - fold.fold_deg) / 100.0f, 0.0f, 1.0f) *
                             (1.0f - fmin(sleep.first_half, sleep.second_half)) * (1.0f - 2.0f * fold.turn);
        g.style = {g.style.x, sleep.first_half, 1.0f, crease};
    }

    if (dims.laptop) {
        g.mirror = p.model * Mat4::from_affine(laptop::floor_mirror(*dims.laptop));
    } else {
        g.mirror = Mat4::from_cols({1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {0, 2.0f * y_f, 0, 1}) * p.model;
    }
    const float f_r = scene_smoothstep(clamp((p.eye.y - y_f) / (0.3f * dims.half_h), 0.0f, 1.0f));
    g.refl = {r * f_r, y_f, scene_flag((st.flat || st.screen_only) && !has_model), dims.centre_y};
    g.env = {clamp(st.env_intensity, 0.0f, 8.0f), st.env_yaw_deg * DEG, st.light_angle_deg * DEG,
             scene_flag(!custom_env)};

    const float look = mesh::length(p.eye - p.look_at);
    g.dof = {clamp(st.lens_blur + p.cam.blur, 0.0f, 1.0f) * 0.016f * static_cast<float>(height),
             fmax((st.focus_offset + p.cam.focus) * 2.0f * dims.half_h + look, 0.05f), dims.screen_z, 0};
    g.bloom = {clamp(st.bloom, 0.0f, 1.0f), clamp(st.bloom_threshold, 0.3f, 2.0f), 0,
               clamp(st.screen_light, 0.0f, 1.0f)};
    g.post = {clamp(st.vignette, 0.0f, 1.0f), clamp(st.vignette_softness, 0.0f, 1.0f),
              st.grain_whole_frame ? clamp(st.bg_grain, 0.0f, 1.0f) : 0.0f, scene_flag(ten_bit)};
    g.clay = scene_lin(st.clay_color, scene_flag(st.clay));
    g.shadow_tint = scene_lin(st.shadow_tint, scene_flag(st.shadow_tinted));
    g.device_glow = scene_lin(st.glow_color, clamp(st.glow, 0.0f, 1.0f));
    const float across = tr.on_side ? dims.half_h : dims.half_w;
    g.shadow_geo = {scene_flag(floor_shadow), floor, clamp(st.shadow_distance, 0.3f, 3.0f) * 0.9f * dims.half_w,
                    scene_flag(across > dims.half_w + 0.0001f)};
    if (pointer) {
        const auto ptr = touch::pointer_uniform(*pointer, touches, tt, pointer_height);
        g.pointer = {ptr[0], ptr[1], ptr[2], ptr[3]};
    }
    if (dims.laptop) {
        const mesh::LaptopBase& b = *dims.laptop;
        g.laptop = {std::sin(b.lean), std::cos(b.lean), b.depth, b.thickness};
        g.laptop_hinge = {b.hinge_y, b.hinge_z, 1, 0};
    } else {
        g.laptop = {};
        g.laptop_hinge = {0, 0, 0, scene_flag(dims.size >= DeviceSize::monitor)};
    }
    fill_background(*this, p, t, aspect, g);

    const bool lamp = (st.stage_prop_mask & 2u) != 0 && tr.on_stage && st.stage_props &&
                      (tr.display3d || tr.laptop || tr.upright_phone);
    g.stage = {tr.on_stage ? static_cast<float>(st.stage) : 0.0f, -3.8f, static_cast<float>(st.stage_mood),
               scene_flag(lamp)};
    const Vec3 up = std::fabs(sun.y) > 0.95f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const Vec3 light_eye{9.0f * sun.x, y_f + 0.65f + 9.0f * sun.y, 9.0f * sun.z - 0.45f};
    g.light_vp = Mat4::orthographic_rh(-5.2f, 5.2f, -3.6f, 4.2f, 0.5f, 20.0f) *
                 Mat4::look_at_rh(light_eye, {0, y_f + 0.65f, -0.45f}, up);
    const float la = st.light_angle_deg * DEG;
    g.light_dir = Vec4::of(mesh::normalize_or_zero(Vec3{0.79f * std::sin(la), 0.79f * std::cos(la), 1.0f}), 0);
}

}  // namespace engine

#include "engine/render/ExtraDeviceState.h"

#include <cmath>

#include "engine/camera/CameraOffset.h"
#include "engine/scene/DeviceDims.h"
#include "engine/touch/TouchIndicators.h"
#include "engine/util/Num.h"

namespace engine {
namespace {

using num::clamp;
using num::fmax;
using num::fmin;

float lin(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
Vec4 lin(Rgb c, float w) { return {lin(c.r), lin(c.g), lin(c.b), w}; }
float flag(bool b) { return b ? 1.0f : 0.0f; }
float smoothstep(float x) { return x * x * (3.0f - 2.0f * x); }

bool on_stage(const SceneStore& s) {
    return s.style.stage != Stage::none && s.background != BackgroundMode::transparent;
}

// The primary device is the foldable drawn from its own geometry.
bool primary_foldable(const SceneStore& s) {
    return s.style.device_size == DeviceSize::duo && !s.has_model && !s.style.screen_only;
}

// Seconds into the device's own motion.
double motion_time(const ExtraDeviceConfig& c, double t) {
    return fmax(t - (c.motion_start ? *c.motion_start : c.start), 0.0);
}

// What a list of device moves does to a device at t: pan, lens push, turn and zoom.
Mat4 device_moves_at(std::span<const camera::CameraMove> moves, double t, float h2) {
    const camera::CameraOffset dev = camera::offset_at(moves, t);
    const Vec3 shift{h2 * dev.pan_x, -h2 * dev.pan_y, h2 * std::log(fmax(dev.lens, 0.001f))};
    return Mat4::translate(shift) * Mat4::rot_y(dev.yaw) * Mat4::rot_x(-dev.pitch) * Mat4::rot_z(-dev.roll) *
           Mat4::scale(clamp(1.0f / fmax(dev.dist, 0.05f), 0.05f, 20.0f));
}

// An unlinked device's own motion: its preset, its entering and leaving
// transitions and its device moves, built as the primary device's is.
ExtraPose own_motion(const SceneStore& scene, const ExtraDeviceConfig& c, double t) {
    const float aspect = scene.aspect();
    const float half_h = scene.dims.half_h, h2 = 2.0f * half_h;
    const float D = scene.rest_framing_for(aspect).distance;
    const float W = 2.0f * TAN15 * D;
    const motion::Ruvi ruvi =
        motion::ruvi_on(c.preset, c.device_size == DeviceSize::laptop, motion_time(c, t), c.motion_speed,
                        c.motion_bounce);
    std::vector<transition::DeviceTransition> own;
    if (c.enter) own.push_back({c.start, 1.2, *c.enter});
    if (c.leave) own.push_back({c.end, 1.2, *c.leave});
    const transition::TransitionRuvi tr = transition::ruvi_at(own, t);
    const camera::CameraOffset dev = camera::offset_at(c.device_moves, t);
    const float z_dev = clamp(1.0f / fmax(dev.dist, 0.05f), 0.05f, 20.0f);
    const float rz = ruvi.z > 0 ? ruvi.z * fmin(D / (half_h / 0.78f / TAN15), 1.0f) : ruvi.z;
    const Vec3 T{ruvi.x + tr.x * aspect * W + h2 * dev.pan_x, ruvi.y + tr.y * W - h2 * dev.pan_y,
                 rz + D * tr.z + h2 * std::log(fmax(dev.lens, 0.001f))};
    const Mat4 m_dev = Mat4::translate(T) * Mat4::rot_y(tr.turn) * Mat4::rot_x(-tr.tip) * Mat4::rot_y(dev.yaw) *
                       Mat4::rot_x(-dev.pitch) * Mat4::rot_z(-dev.roll) * Mat4::scale(z_dev);
    const Mat4 r_preset = Mat4::rot_y(ruvi.yaw) * Mat4::rot_x(ruvi.pitch) * Mat4::rot_z(ruvi.roll);
    return {m_dev * r_preset, tr.presence};
}

// The floor the devices stand on, from the primary device.
float floor_height(const SceneStore& s, double t) {
    const mesh::PhoneDims& d = s.dims;
    if (primary_foldable(s)) {
        return duo::state_at(s.style.foldcast, s.fold_markers, s.style.duo_fold_deg, t).ground - 0.05f;
    }
    if (d.laptop) {
        const mesh::LaptopBase& b = *d.laptop;
        return b.hinge_y - b.depth * std::sin(b.lean) - b.thickness * std::cos(b.lean) - 0.002f;
    }
    return d.centre_y - ((on_stage(s) ? 0.002f : 0.05f) + d.half_h);
}

// How much of the primary device's shadow the camera sees (the primary's f_v).
float shadow_view_factor(const SceneStore& s, const SceneState& state) {
    const Style& st = s.style;
    if (st.shadow_below || s.dims.laptop || on_stage(s)) {
        const float floor = s.shadow_planes()[1];
        return smoothstep(clamp((state.eye.y - floor) / (0.3f * s.dims.half_h), 0.0f, 1.0f));
    }
    if (st.env_background) return 0;
    const Vec3 d = mesh::normalize_or_zero(state.eye - state.target);
    return smoothstep(clamp((d.z - 0.35f) / 0.4f, 0.0f, 1.0f));
}

void fill_laptop(const SceneStore& s, const ExtraDeviceConfig& c, const mesh::PhoneDims& d, double t, Globals& g) {
    if (!d.laptop) {
        g.laptop = {};
        g.laptop_hinge = {0, 0, 0, flag(d.size >= DeviceSize::monitor)};
        g.lid = {1, 0, 0, 0};
        g.lid_slide = {};
        return;
    }
    const mesh::LaptopBase& b = *d.laptop;
    g.laptop = {std::sin(b.lean), std::cos(b.lean), b.depth, b.thickness};
    g.laptop_hinge = {b.hinge_y, b.hinge_z, 1, 0};
    const Style& st = s.style;
    const bool linked = c.linked;
    const double elapsed =
        linked ? fmax(t - fmax(static_cast<double>(st.motion_delay), 0.0), 0.0) : motion_time(c, t);
    const LidPose lid = laptop_lid(d, st.lid_intro, elapsed, linked ? st.motion_speed : c.motion_speed);
    g.lid = lid.lid;
    g.lid_slide = lid.slide;
}

void fill_touches(const ExtraDeviceConfig& c, double tt, Globals& g) {
    const float radius = c.ripple_size > 0 ? fmin(c.ripple_size, 1.0f) * 0.045f + 0.012f : 0.0f;
    const auto entries = touch::ripple_uniforms(c.touches, c.hide_indicators, tt, {radius, 0, 0, 0});
    for (Vec4& v : g.touches) v = {};
    for (std::size_t i = 0; i < entries.size() && i < touch::kMaxRipples; ++i) {
        const auto& e = entries[i];
        g.touches[2 * i] = {e.a[0], e.a[1], e.a[2], e.a[3]};
        g.touches[2 * i + 1] = {e.b[0], e.b[1], e.b[2], e.b[3]};
    }
    g.touch_params = {radius, c.indicator_radius, static_cast<float>(entries.size()), 0};
}

}  // namespace

mesh::PhoneDims extra_dims(const ExtraDeviceConfig& c, float a) {
    Style look;
    look.device_size = c.device_size;
    look.flat = c.flat;
    look.screen_only = c.screen_only;
    look.corner_radius = c.corner_radius;
    look.screen_corner = c.screen_corner;
    look.foldcast = duo::Foldcast::open;
    look.duo_fold_deg = 180;
    return style_dims(look, a);
}

ExtraPose extra_pose(const SceneStore& scene, const ExtraDeviceConfig& c, const SceneState& frame, double t) {
    const float h2 = 2.0f * scene.dims.half_h;
    const ContentTurn turn = rotation_at(c.rotation_markers, t);
    const Mat4 placement = Mat4::translate({h2 * c.pos_x, -h2 * c.pos_y, h2 * c.pos_z}) *
                           Mat4::scale(clamp(c.scale, 0.2f, 3.0f)) * Mat4::rot_y(c.yaw_deg * DEG) *
                           Mat4::rot_x(-c.pitch_deg * DEG) * Mat4::rot_z(-c.roll_deg * DEG) *
                           Mat4::rot_z(-turn.angle);
    ExtraPose motion;
    if (c.linked) {
        motion.model = frame.motion * device_moves_at(c.device_moves, t, h2);
        motion.presence = transition::ruvi_at(scene.transitions, t).presence;
    } else {
        motion = own_motion(scene, c, t);
    }
    return {motion.model * placement, motion.presence};
}

Globals extra_globals(const SceneStore& scene, const ExtraDeviceConfig& c, const ExtraShape& shape,
                      const Globals& frame, const SceneState& state, double t) {
    Globals g = frame;
    const Style& st = scene.style;
    const mesh::PhoneDims& d = shape.dims;
    const ExtraPose pose = extra_pose(scene, c, state, t);
    g.model = pose.model;
    g.inv_model = inverse(pose.model);

    const extra::Crop& k = shape.crop;
    g.screen_uv = {k.w, k.h, k.x + k.w / 2.0f - 0.5f, k.y + k.h / 2.0f - 0.5f};
    const float wall = scene.shadow_planes()[0];
    g.phone = {d.half_w, d.half_h, d.corner_r, wall};
    g.bg_params.z = shape.aspect;
    const float f_m = (st.shadow_below || on_stage(scene))
                          ? 1.0f
                          : clamp((pose.model.translation().z - wall) / 0.65f, 0.0f, 1.0f);
    const uint32_t turns = (c.input_quarter_turns + rotation_at(c.rotation_markers, t).quarter_turns) % 4;
    g.shadow = {shadow_view_factor(scene, state) * f_m * clamp(st.shadow_opacity, 0.0f, 1.0f) * pose.presence,
                static_cast<float>(turns), static_cast<float>(t), scene.aspect()};

    const float y_f = floor_height(scene, t);
    g.mirror = Mat4::from_cols({1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {0, 2.0f * y_f, 0, 1}) * pose.model;
    const float f_r = smoothstep(clamp((state.eye.y - y_f) / (0.3f * scene.dims.half_h), 0.0f, 1.0f));
    g.refl = {clamp(st.reflection, 0.0f, 1.0f) * f_r, y_f, flag((c.flat || c.screen_only) && !shape.has_model),
              d.centre_y};
    fill_laptop(scene, c, d, t, g);

    const double tt = c.touch_offset + fmax(t - c.start, 0.0);
    fill_touches(c, tt, g);
    g.ripple_color = lin(c.ripple_auto_color ? scene.bg_top : c.ripple_color, 1);
    for (Vec4& v : g.censor) v = {};
    fill_censors(c.censors, tt, g);

    g.clay = lin(c.clay_color, flag(c.clay));
    g.pointer = {};
    g.highlight_fx = {};

    g.face = {};
    g.face_style = {};
    g.face_ring = {};
    if (c.face_cam) {
        const FaceCamLayout& f = *c.face_cam;
        const double in = (t - c.start) / 0.3, out = (c.end - t) / 0.3;
        const float fade = smoothstep(static_cast<float>(clamp(std::fmin(in, out), 0.0, 1.0)));
        g.face = {f.x, f.y, clamp(f.size, 0.02f, 1.0f), fade};
        g.face_style = {flag(f.rounded), clamp(f.ring_width, 0.0f, 0.2f), 0, 0};
        g.face_ring = lin(f.ring, 1);
    }
    return g;
}

ScreenView extra_screen_view(const ExtraShape& shape, const Globals& device) {
    const extra::Crop& k = shape.crop;
    return {device.view_proj, device.model, shape.dims, {k.x, k.y, k.w, k.h}};
}

}  // namespace engine

#include "engine/scene/SceneStore.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "engine/camera/CameraOffset.h"
#include "engine/touch/TouchIndicators.h"
#include "engine/util/Num.h"

namespace engine {
namespace {

using num::clamp;
using num::fmax;
using num::fmin;

float lerp(float a, float b, float w) { return a + (b - a) * w; }
Vec3 lerp(Vec3 a, Vec3 b, float w) { return a + (b - a) * w; }

bool placement_is_identity(const Placement& p) {
    return std::fabs(p.pos_x) < 0.00001f && std::fabs(p.pos_y) < 0.00001f && std::fabs(p.pos_z) < 0.00001f &&
           std::fabs(p.scale - 1.0f) < 0.00001f;
}

// Model-space point of the screen at screen fractions (u, v).
Vec3 screen_local(const mesh::PhoneDims& d, float u, float v) {
    return {d.screen_half_w * (2.0f * u - 1.0f), d.screen_half_h * (1.0f - 2.0f * v), d.screen_z};
}

// Right-handed perspective with depth 0..1, its picture shifted across the
// frame by (sx, sy) in clip units.
Mat4 perspective(float fov, float aspect, float near, float far, float sx, float sy) {
    const float f = 1.0f / std::tan(fov / 2.0f);
    return Mat4::from_cols({f / aspect, 0, 0, 0}, {0, f, 0, 0}, {-sx, -sy, far / (near - far), -1},
                           {0, 0, near * far / (near - far), 0});
}

}  // namespace

void SceneStore::refresh_dims() {
    if (!has_model) dims = compute_duo_framing_dims();
}

mesh::PhoneDims SceneStore::compute_duo_framing_dims() const {
    return framing_dims(style, screen_aspect, fold_markers);
}

RestFraming SceneStore::rest_framing_for(float aspect) const { return rest_framing(style, dims, preset, aspect); }

bool SceneStore::primary_visible(double t) const {
    // A bound that is not a number bounds nothing.
    const bool after_start = !visible_start || std::isnan(*visible_start) || t >= *visible_start - 0.0001;
    const bool before_end = !visible_end || std::isnan(*visible_end) || t <= *visible_end + 0.0001;
    return after_start && before_end;
}

ScenePose SceneStore::pose_for(double t, float aspect) const {
    ScenePose p;
    const float half_h = dims.half_h, H2 = 2.0f * half_h;
    p.rest = rest_framing_for(aspect);
    const float D = p.rest.distance, V = p.rest.offset;
    const float W = 2.0f * TAN15 * D;
    p.frame_h = W;

    // Device pose: preset, transition and device moves.
    const double preset_t = num::fmax(t - num::fmax(static_cast<double>(style.motion_delay), 0.0), 0.0);
    const motion::Ruvi ruvi = motion::ruvi_on(preset, style.device_size == DeviceSize::laptop, preset_t,
                                              style.motion_speed, style.motion_bounce);
    const transition::TransitionRuvi tr = transition::ruvi_at(transitions, t);
    p.transition = tr;
    const camera::CameraOffset dev = camera::offset_at(device_moves, t);
    const float z_dev = clamp(1.0f / fmax(dev.dist, 0.05f), 0.05f, 20.0f);
    const Mat4 r_style = style_rotation(style);
    p.turn = rotation_at(rotation_markers, t);
    // The device's motion and model matrix with the preset's pose `rv`.
    const auto device_pose = [&](const motion::Ruvi& rv) {
        const float rz = rv.z > 0 ? rv.z * fmin(D / (half_h / 0.78f / TAN15), 1.0f) : rv.z;
        const Vec3 T{rv.x + tr.x * aspect * W + H2 * dev.pan_x, rv.y + tr.y * W - H2 * dev.pan_y,
                     rz + D * tr.z + H2 * std::log(fmax(dev.lens, 0.001f))};
        const Mat4 m_dev = Mat4::translate(T) * Mat4::rot_y(tr.turn) * Mat4::rot_x(-tr.tip) * Mat4::rot_y(dev.yaw) *
                           Mat4::rot_x(-dev.pitch) * Mat4::rot_z(-dev.roll) * Mat4::scale(z_dev);
        const Mat4 r_preset = Mat4::rot_y(rv.yaw) * Mat4::rot_x(rv.pitch) * Mat4::rot_z(rv.roll);
        Mat4 m;
        if (placement_is_identity(placement)) {
            m = m_dev * r_style * r_preset;
        } else {
            const Placement& pl = placement;
            m = m_dev * r_preset * Mat4::translate({H2 * pl.pos_x, -H2 * pl.pos_y, H2 * pl.pos_z}) *
                Mat4::scale(clamp(pl.scale, 0.2f, 3.0f)) * r_style;
        }
        return std::pair{m_dev * r_preset, m * Mat4::rot_z(-p.turn.angle)};
    };
    std::tie(p.motion, p.model) = device_pose(ruvi);

    // Where the camera looks and from how far: rest, then the touch zoom,
    // then a zoom onto an area on top of it.
    Vec3 target{0, -V, 0};
    float d = D, z = 0;
    const float auto_zoom = clamp(style.auto_zoom, 0.0f, 1.0f);
    const float cw = fmax(crop.w, 0.001f), ch = fmax(crop.h, 0.001f);
    if (auto_zoom > 0 && !touches.empty()) {
        const double tt = t + touch_offset;
        const touch::TouchZoom tz = touch::zoom_at(touches, tt, num::fmax(static_cast<double>(style.zoom_hold), 0.0));
        if (tz.amount > 0) {
            const Vec3 pw = p.model.point(screen_local(dims, (tz.x - crop.x) / cw, (tz.y - crop.y) / ch));
            target = lerp(target, pw, tz.amount);
            d = lerp(D, D / (1.0f + 1.8f * auto_zoom), tz.amount);
            z = fmax(tz.amount, 0.0f);
        }
    }
    const camera::CameraOffset cam = camera::offset_at(camera_moves, t);
    p.cam = cam;
    if (cam.has_area) {
        const float ax = (cam.area_x - crop.x) / cw, ay = (cam.area_y - crop.y) / ch;
        const float aw = cam.area_w / cw, ah = cam.area_h / ch;
        const Vec3 pw = p.model.point(screen_local(dims, ax + aw / 2.0f, ay + ah / 2.0f));
        float need = fmax(fmax(ah, 0.02f) * dims.screen_half_h / 0.85f / TAN15,
                          fmax(aw, 0.02f) * dims.screen_half_w / 0.85f / (aspect * TAN15));
        need = clamp(need, 0.15f * d, d);
        target = lerp(target, pw, cam.area_weight);
        d = lerp(d, need, cam.area_weight);
        z = fmax(z, cam.area_weight);
    }
    p.zoom = z;

    // The camera.
    const float dist = clamp(style.camera_distance, 0.2f, 5.0f) * cam.dist * d;
    p.look_at = target + Vec3{H2 * (cam.pan_x + style.camera_pan_x), -H2 * (cam.pan_y + style.camera_pan_y), 0};
    float k = clamp(style.camera_lens, 0.3f, 5.0f) * cam.lens;
    if (dims.laptop) k *= 1.7f;
    k = clamp(k, 0.3f, 6.0f);
    p.lens = k;
    p.fov = 2.0f * std::atan(TAN15 / k);
    p.eye_distance = dist * k;
    const float yaw = cam.yaw + style.camera_yaw_deg * DEG;
    const float pitch = clamp(cam.pitch + style.camera_pitch_deg * DEG, -1.55f, 1.55f);
    p.eye = p.look_at + Vec3{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)} *
                            p.eye_distance;
    Vec3 up{0, 1, 0};
    if (std::fabs(cam.roll) > 0.000001f) {
        up = mesh::Quat::axis_angle(mesh::normalize_or_zero(p.look_at - p.eye), -cam.roll).rotate(up);
    }
    const Mat4 view = Mat4::look_at_rh(p.eye, p.look_at, up);
    const float shift = 1.0f - z;
    const float sx = 2.0f * clamp(style.device_x, -1.0f, 1.0f) * shift;
    const float sy = -2.0f * clamp(style.device_y, -1.0f, 1.0f) * shift;
    const float far = fmax(4.0f * p.eye_distance, 50.0f);
    p.view_proj = perspective(p.fov, aspect, 0.1f, far, sx, sy) * view;

    // On a desk stage the preset would tilt and lower the device through the
    // desk. There the preset moves the desk with the device instead: the device
    // keeps its rest pose on the desk and the view takes the inverse motion, so
    // the device is seen exactly as the preset intends.
    if (style.stage != Stage::none && background != BackgroundMode::transparent) {
        const auto [rest_motion, rest_model] = device_pose(motion::Ruvi{});
        const Mat4 carry = p.model * inverse(rest_model);
        const Mat4 back = inverse(carry);
        p.motion = rest_motion;
        p.model = rest_model;
        p.view_proj = p.view_proj * carry;
        p.eye = back.point(p.eye);
        p.look_at = back.point(p.look_at);
    }
    return p;
}

SceneState SceneStore::scene_state_for(double t, float aspect) const {
    const ScenePose p = pose_for(t, aspect);
    SceneState s;
    s.motion = p.motion;
    s.view_proj = p.view_proj;
    s.eye = p.eye;
    s.target = p.look_at;
    Globals& g = s.globals;
    g.view_proj = p.view_proj;
    g.model = p.model;
    g.cam_pos = Vec4::of(p.eye, 1);
    fill_uniforms(p, t, aspect, g);
    g.inv_view_proj = inverse(p.view_proj);
    g.inv_model = inverse(p.model);
    return s;
}

}  // namespace engine

#include "engine/render/MotionBlurPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/util/Num.h"

namespace engine::render {

namespace {

bool inside(double v, double t0, double t1) { return v > t0 && v <= t1; }

}  // namespace

bool cuts_inside(std::span<const camera::CameraMove> moves, double t0, double t1) {
    for (const camera::CameraMove& m : moves) {
        if (m.kind != camera::CameraMoveKind::Keyframes) continue;
        for (size_t i = 1; i < m.keys.size(); ++i) {
            if (m.keys[i].t - m.keys[i - 1].t <= 0.025 && inside(m.keys[i].t, t0, t1)) return true;
        }
        const double first = m.keys.empty() ? m.start : m.keys.front().t;
        if (m.blend <= 0.025 && inside(first, t0, t1) && first > 0.0001) return true;
    }
    return false;
}

std::optional<float> screen_motion(const SceneStore& scene, double t0, double t1) {
    const float aspect = scene.aspect();
    const SceneState a = scene.scene_state_for(t0, aspect);
    const SceneState b = scene.scene_state_for(t1, aspect);
    const mesh::PhoneDims& d = scene.dims;
    const Vec3 points[5] = {{-d.screen_half_w, d.screen_half_h, d.screen_z},
                            {d.screen_half_w, d.screen_half_h, d.screen_z},
                            {d.screen_half_w, -d.screen_half_h, d.screen_z},
                            {-d.screen_half_w, -d.screen_half_h, d.screen_z},
                            {0, 0, d.screen_z}};
    const Mat4 ma = a.view_proj * a.globals.model;
    const Mat4 mb = b.view_proj * b.globals.model;
    const float w = static_cast<float>(scene.width), h = static_cast<float>(scene.height);
    float most = 0;
    for (const Vec3& p : points) {
        const Vec4 ca = ma * Vec4::of(p, 1), cb = mb * Vec4::of(p, 1);
        if (std::isnan(ca.w) || std::isnan(cb.w)) return std::numeric_limits<float>::quiet_NaN();
        if (ca.w <= 0.0001f || cb.w <= 0.0001f) return std::nullopt;
        const float ax = (ca.x / ca.w + 1) / 2 * w, ay = (1 - ca.y / ca.w) / 2 * h;
        const float bx = (cb.x / cb.w + 1) / 2 * w, by = (1 - cb.y / cb.w) / 2 * h;
        most = num::fmax(most, std::hypot(bx - ax, by - ay));
    }
    return most;
}

float background_motion(const SceneStore& scene, double t0, double t1) {
    const float aspect = scene.aspect();
    const Globals a = scene.scene_state_for(t0, aspect).globals;
    if (std::lround(a.bg_motion.x) != 3) return 0;
    const Globals b = scene.scene_state_for(t1, aspect).globals;
    const float w = static_cast<float>(scene.width), h = static_cast<float>(scene.height);
    const float loop = scene.style.bg_loop > 0.5f ? scene.style.bg_loop : 20.0f;
    const float speed = 2 * a.bg_motion.z / loop * 1.3f * h;
    const float drift = 2.6f * std::hypot((b.bg_view.x - a.bg_view.x) * w, (b.bg_view.y - a.bg_view.y) * h);
    return drift + speed * static_cast<float>(t1 - t0);
}

MotionBlurPlan plan_motion_blur(const SceneStore& scene, uint32_t max_samples, double t, double frame_duration,
                                std::span<const std::vector<camera::CameraMove>> extra_device_moves,
                                const ExtraMotion& extra_motion) {
    const MotionBlurPlan single{1, 0};
    const uint32_t most = std::clamp(max_samples, 1u, kMostSubFrames);
    if (most < 2) return single;
    const double shutter = num::clamp(static_cast<double>(scene.style.motion_blur), 0.0, 1.0);
    double span = num::fmax(frame_duration, 0.0) * shutter;
    if (!(span > 0.00001)) return single;
    const double t0 = num::fmax(t - span / 2, 0.0), t1 = t + span / 2;

    if (cuts_inside(scene.camera_moves, t0, t1) || cuts_inside(scene.device_moves, t0, t1)) return single;
    for (const auto& moves : extra_device_moves) {
        if (cuts_inside(moves, t0, t1)) return single;
    }

    const std::optional<float> screen = screen_motion(scene, t0, t1);
    // A screen corner behind the camera: no measure, the whole allowance.
    if (!screen) return {most, span};
    float motion = *screen;
    if (std::isnan(motion)) return single;
    if (extra_motion) motion = num::fmax(motion, extra_motion(t0, t1));
    motion = num::fmax(motion, background_motion(scene, t0, t1));
    // A motion that is not a finite number gives no blur at all.
    if (!std::isfinite(motion)) return single;

    const uint32_t wanted = num::sat_cast<uint32_t>(std::ceil(static_cast<double>(motion) / 1.5));
    const uint32_t n = wanted == 0 ? 1 : std::min(wanted, most);
    const double factor =
        num::fmax(static_cast<double>(std::min(scene.width, scene.height)) / 1080.0, 1.0);
    const double limit = 2.0 * n * factor;
    if (motion > limit) span = span * limit / motion;
    if (n < 2) return single;
    return {n, span};
}

}  // namespace engine::render

#include "engine/scene/MotionBake.h"

#include <cmath>

#include "engine/camera/KeyFit.h"
#include "engine/math/Vec.h"
#include "engine/scene/Framing.h"
#include "engine/scene/SceneStore.h"
#include "engine/util/Num.h"

namespace engine {
namespace {

using mesh::Quat;

constexpr float kTurn = 2.0f * mesh::PI;

// Ry(yaw) Rx(pitch) Rz(roll) as a quaternion.
Quat yxz(float yaw, float pitch, float roll) {
    return Quat::axis_angle({0, 1, 0}, yaw) * Quat::axis_angle({1, 0, 0}, pitch) * Quat::axis_angle({0, 0, 1}, roll);
}

bool near_identity(Quat q) {
    return std::fabs(q.x) <= 0.00001f && std::fabs(q.y) <= 0.00001f && std::fabs(q.z) <= 0.00001f &&
           std::fabs(q.w - 1.0f) <= 0.00001f;
}

Quat style_turn(const Style& st) {
    return yxz(st.device_yaw_deg * DEG, -st.device_pitch_deg * DEG, -st.device_roll_deg * DEG);
}

struct Euler {
    float a = 0, b = 0, c = 0;  // about y, then x, then z
};

// The angles (a, b, c) with q = Ry(a) Rx(b) Rz(c).
Euler to_yxz(Quat q) {
    const float m02 = 2 * (q.x * q.z + q.w * q.y), m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    const float m10 = 2 * (q.x * q.y + q.w * q.z), m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const float m12 = 2 * (q.y * q.z - q.w * q.x);
    return {std::atan2(m02, m22), std::asin(num::clamp(-m12, -1.0f, 1.0f)), std::atan2(m10, m11)};
}

// v moved by whole turns to the value nearest `prev`.
float nearest_turn(float v, float prev) { return v + kTurn * std::round((prev - v) / kTurn); }

// Still: the held last pose is off by a tenth of the bake's tolerance at most.
bool differs(const camera::RuviSample& s, const camera::RuviSample& last) {
    const float angle = 0.1f * kBakeTolerance * DEG;
    const float pan = 0.001f * kBakeTolerance;
    return std::fabs(s.yaw - last.yaw) > angle || std::fabs(s.pitch - last.pitch) > angle ||
           std::fabs(s.roll - last.roll) > angle || std::fabs(s.pan_x - last.pan_x) > pan ||
           std::fabs(s.pan_y - last.pan_y) > pan || std::fabs(std::log(s.lens_mm / last.lens_mm)) > pan;
}

}  // namespace

camera::RuviSample pose_as_camera(const motion::Ruvi& pose, const Style& style, float half_h, double t,
                                  float push) {
    const Quat qs = style_turn(style);
    camera::RuviSample s;
    s.t = t;
    if (near_identity(qs)) {
        s.yaw = pose.yaw;
        s.pitch = -pose.pitch;
        s.roll = -pose.roll;
    } else {
        // The preset turns the device about the styled device's own axes.
        const Quat qs_inv{-qs.x, -qs.y, -qs.z, qs.w};
        const Euler e = to_yxz(qs * yxz(pose.yaw, pose.pitch, pose.roll) * qs_inv);
        s.yaw = e.a;
        s.pitch = -e.b;
        s.roll = -e.c;
    }
    const float h2 = 2.0f * half_h;
    s.pan_x = pose.x / h2;
    s.pan_y = -pose.y / h2;
    s.lens_mm = 50.0f * std::exp((pose.z > 0 ? pose.z * push : pose.z) / h2);
    return s;
}

std::vector<camera::RuviSample> bake_samples(motion::Preset preset, const Style& style, float half_h,
                                             double length, float push, float recede) {
    const double len = num::clamp(length, kMinBakeLength, kMaxBakeLength);
    const std::size_t n = num::sat_cast<std::size_t>(std::ceil(len * kBakeRate));
    const bool laptop = style.device_size == DeviceSize::laptop;
    const double delay = num::fmax(static_cast<double>(style.motion_delay), 0.0);
    const bool turned = !near_identity(style_turn(style));

    std::vector<camera::RuviSample> out;
    out.reserve(n + 1);
    for (std::size_t i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / kBakeRate;
        const motion::Ruvi pose =
            motion::ruvi_on(preset, laptop, num::fmax(t - delay, 0.0), style.motion_speed, style.motion_bounce);
        camera::RuviSample s = pose_as_camera(pose, style, half_h, t, push);
        if (recede != 0) s.lens_mm *= std::exp(-recede / (2.0f * half_h));
        if (turned && !out.empty()) {
            // Angles taken apart from a turn never jump a whole turn between neighbours.
            s.yaw = nearest_turn(s.yaw, out.back().yaw);
            s.pitch = nearest_turn(s.pitch, out.back().pitch);
            s.roll = nearest_turn(s.roll, out.back().roll);
        }
        out.push_back(s);
    }

    std::size_t keep = 7;
    for (std::size_t j = out.size(); j-- > 0;) {
        if (differs(out[j], out.back())) {
            keep = j + 7;
            break;
        }
    }
    out.resize(std::min(std::max<std::size_t>(keep, 2), out.size()));
    return out;
}

camera::CameraMove bake_preset(motion::Preset preset, const Style& style, float half_h, double length,
                               float push, float recede) {
    const auto samples = bake_samples(preset, style, half_h, length, push, recede);
    return camera::fit_keys(samples, kMaxBakeKeys, kBakeTolerance, kBakeKeyStride);
}

camera::CameraMove SceneStore::bake_motion(double length) const {
    // As the frame holds the preset's push back (see pose_for).
    const float distance = rest_framing_for(aspect()).distance;
    const float push = std::fmin(distance / (dims.half_h / 0.78f / TAN15), 1.0f);
    // A preset whose drift needs room is framed from further away than the
    // still device the bake leaves: the device steps back by the difference.
    const float still = rest_framing(style, dims, motion::Preset::Static, aspect()).distance;
    return bake_preset(preset, style, dims.half_h, length, push, distance - still);
}

}  // namespace engine

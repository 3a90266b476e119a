#include "engine/scene/Framing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/geometry/Watch.h"
#include "engine/scene/DeviceDims.h"
#include "engine/util/Num.h"

namespace engine {
namespace {

using num::clamp;
using num::fmax;
using num::fmin;

// The eight corners of the body's box, and for a watch drawn in 3D the
// points its band reaches.
std::vector<Vec3> framed_points(const mesh::PhoneDims& d) {
    std::vector<Vec3> pts;
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                pts.push_back({sx * d.half_w, d.centre_y + sy * d.half_h, sz * d.half_depth});
            }
        }
    }
    const bool watch = d.size == DeviceSize::watch || d.size == DeviceSize::watchUltra;
    if (watch && !d.flat) {
        for (const Vec3& p : watch::loop_reach(d)) pts.push_back(p);
    }
    return pts;
}

// How the depth offset of a preset that pushes the device towards the camera
// shrinks for a device framed closer than the reference distance.
float push_scale(float distance, float half_h) {
    return fmin(distance / (half_h / 0.78f / TAN15), 1.0f);
}

}  // namespace

int64_t roll_quarter_turns(float roll_deg) { return num::sat_cast<int64_t>(std::round(roll_deg / 90.0f)); }

bool on_its_side(const Style& style) { return roll_quarter_turns(style.device_roll_deg) % 2 != 0; }

Mat4 style_rotation(const Style& style) {
    return Mat4::rot_y(style.device_yaw_deg * DEG) * Mat4::rot_x(-style.device_pitch_deg * DEG) *
           Mat4::rot_z(-style.device_roll_deg * DEG);
}

mesh::PhoneDims framing_dims(const Style& style, float screen_aspect,
                             const std::vector<duo::FoldMarker>& fold_markers) {
    if (style.screen_only || style.device_size != DeviceSize::duo) return style_dims(style, screen_aspect);
    const duo::FoldState own = duo::state_at(style.foldcast, {}, style.duo_fold_deg, 0.0);
    duo::FoldState widest = own;
    for (const duo::FoldMarker& m : fold_markers) {
        const mesh::Vec3 h = duo::state_at(m.ruvi, {}, m.foldDeg, 0.0).half;
        widest.half = {fmax(widest.half.x, h.x), fmax(widest.half.y, h.y), fmax(widest.half.z, h.z)};
    }
    mesh::PhoneDims d = mesh::PhoneDims::for_duo(widest, style.flat);
    d.screen_z = mesh::PhoneDims::for_duo(own, style.flat).screen_z;
    return d;
}

namespace {

RestFraming rest_framing_worked_out(const Style& style, const mesh::PhoneDims& d, motion::Preset preset,
                                    float aspect) {
    const float r = clamp(style.reflection, 0.0f, 1.0f);
    float s = clamp(style.device_scale, 0.3f, 2.2f);
    float lift = 0;
    if (r > 0) {
        s = 0.8f * s;
        lift = 0.3f * d.half_h;
    }
    const bool side = on_its_side(style);
    const float ex = side ? d.half_h : d.half_w;
    const float ey = side ? d.half_w : d.half_h;
    const float dw = ex / (0.8f * s) / (aspect * TAN15);
    float D = 0, m = 0;
    if (d.laptop) {
        const mesh::LaptopBase& b = *d.laptop;
        const float sl = std::sin(b.lean), cl = std::cos(b.lean);
        const float yb = b.hinge_y - b.depth * sl - b.thickness * cl;
        const float J = (b.hinge_z + b.depth * cl - b.thickness * sl) / 1.7f;
        const float dd = (J + (d.half_h - yb) / (0.88f * s * TAN15)) / 2.0f;
        D = fmax(dd, dw);
        m = (d.half_h * (D - J) + yb * D) / (2.0f * D - J);
    } else {
        const float dh = ey / s / TAN15;
        D = fmax(dh, dw);
        m = side ? 0.0f : d.centre_y;
    }
    RestFraming out{D, lift - m};
    out.distance = D * motion_headroom(style, d, preset, out);
    return out;
}

// What the rest framing reads of the look; the rest is in the dimensions.
struct RestFramingAsked {
    float reflection, device_scale, device_roll_deg, device_yaw_deg, device_pitch_deg, motion_speed, motion_bounce;
    DeviceSize device_size;
    mesh::PhoneDims dims;
    motion::Preset preset;
    float aspect;
    friend bool operator==(const RestFramingAsked&, const RestFramingAsked&) = default;
};

}  // namespace

// Asked of every pose (each frame and each point a window asks about) and
// the same until the look changes, while its headroom samples the motion
// over four seconds: the last few answers of each thread are kept.
RestFraming rest_framing(const Style& style, const mesh::PhoneDims& d, motion::Preset preset, float aspect) {
    const RestFramingAsked asked{style.reflection,    style.device_scale,  style.device_roll_deg,
                                 style.device_yaw_deg, style.device_pitch_deg, style.motion_speed,
                                 style.motion_bounce,  style.device_size, d,
                                 preset,               aspect};
    struct Kept {
        RestFramingAsked asked;
        RestFraming answer;
    };
    thread_local std::array<std::optional<Kept>, 4> kept;
    thread_local size_t next = 0;
    for (const auto& k : kept)
        if (k && k->asked == asked) return k->answer;
    const RestFraming answer = rest_framing_worked_out(style, d, preset, aspect);
    kept[next] = Kept{asked, answer};
    next = (next + 1) % kept.size();
    return answer;
}

float motion_headroom(const Style& style, const mesh::PhoneDims& d, motion::Preset preset, RestFraming rest) {
    const float D = rest.distance, V = rest.offset;
    const float h = d.laptop ? 0.5882353f : 1.0f;
    auto frame_y = [&](Vec3 p) { return (p.y + V) / (fmax(D - h * p.z, 0.001f) * TAN15); };

    const std::vector<Vec3> pts = framed_points(d);
    const Mat4 rs = style_rotation(style);
    float static_max = -INFINITY, static_min = INFINITY;
    for (const Vec3& p : pts) {
        const float y = frame_y(rs.point(p));
        static_max = fmax(static_max, y);
        static_min = fmin(static_min, y);
    }

    const bool laptop = style.device_size == DeviceSize::laptop;
    const double speed = clamp(style.motion_speed, 0.25f, 4.0f);
    std::array<motion::Ruvi, 121> poses;
    float depth_sum = 0;
    for (int i = 0; i <= 120; ++i) {
        const double t = (3.0 + 0.1 * i) / speed;
        poses[i] = motion::ruvi_on(preset, laptop, t, style.motion_speed, style.motion_bounce);
        depth_sum += poses[i].z;
    }
    if (depth_sum / 121.0f > 0.05f) return 1.0f;

    const float push = push_scale(D, d.half_h);
    float y_max = static_max, y_min = static_min;
    for (const motion::Ruvi& pose : poses) {
        const float z = pose.z > 0 ? pose.z * push : pose.z;
        const Mat4 m = Mat4::translate({pose.x, pose.y, z}) * rs * Mat4::rot_y(pose.yaw) *
                       Mat4::rot_x(pose.pitch) * Mat4::rot_z(pose.roll);
        for (const Vec3& p : pts) {
            const float y = frame_y(m.point(p));
            y_max = fmax(y_max, y);
            y_min = fmin(y_min, y);
        }
    }
    const float up = static_max < 0.95f ? y_max / 0.95f : 1.0f;
    const float down = static_min > -0.95f ? y_min / -0.95f : 1.0f;
    return clamp(fmax(up, down), 1.0f, 1.12f);
}

ContentTurn rotation_at(std::span<const RotationMarker> markers, double t) {
    std::vector<RotationMarker> sorted;
    sorted.reserve(markers.size());
    for (const RotationMarker& m : markers) {
        if (!std::isnan(m.at)) sorted.push_back(m);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RotationMarker& a, const RotationMarker& b) { return a.at < b.at; });

    // (-round(angle / 90)) mod 4, kept in range for any angle.
    auto turns_of = [](const RotationMarker& m) -> uint8_t {
        if (!m.rotate_content) return 0;
        const int64_t n = num::sat_cast<int64_t>(std::round(m.angle_deg / 90.0f)) % 4;
        return static_cast<uint8_t>((4 - n) % 4);
    };
    float a0 = 0;
    uint8_t q = 0;
    for (const RotationMarker& m : sorted) {
        if (t <= m.at) break;
        const double d = num::fmax(m.duration, 0.05);
        if (t < m.at + d) {
            const float p = static_cast<float>(num::clamp((t - m.at) / d, 0.0, 1.0));
            const float u = 1.15f * p;
            const float spring =
                u <= 0 ? 0.0f
                       : 1.0f - std::exp(-6.192f * u) * (std::cos(3.674117f * u) + 1.6853029f * std::sin(3.674117f * u));
            const float angle = a0 + (m.angle_deg - a0) * spring / 1.0015818f;
            if (p >= 0.5f) q = turns_of(m);
            return {angle * DEG, q};
        }
        q = turns_of(m);
        a0 = m.angle_deg;
    }
    return {a0 * DEG, q};
}

}  // namespace engine

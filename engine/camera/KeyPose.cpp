#include "engine/camera/KeyPose.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/camera/Easing.h"
#include "engine/util/Num.h"

namespace engine::camera {
namespace {

// The nine channels in mask-bit order; zoom (3) and lens (6) are kept as
// natural logarithms while interpolating.
using Channels = std::array<float, 9>;
constexpr std::size_t kZoom = 3;
constexpr std::size_t kLens = 6;
constexpr Channels kRest = {0, 0, 0, 1, 0, 0, 50, 0, 0};

float log_zoom(float z) { return std::log(num::fmax(z, 0.05f)); }
float log_lens(float l) { return std::log(num::fmax(l, 1.0f)); }

Channels channels_of(const CameraKey& k) {
    return {k.yaw, k.pitch, k.roll, log_zoom(k.zoom), k.pan_x, k.pan_y, log_lens(k.lens_mm),
            k.focus, k.blur};
}

CameraKey key_of(const Channels& c, double t, Ease ease) {
    CameraKey k;
    k.t = t;
    k.yaw = c[0];
    k.pitch = c[1];
    k.roll = c[2];
    k.zoom = std::exp(c[kZoom]);
    k.pan_x = c[4];
    k.pan_y = c[5];
    k.lens_mm = std::exp(c[kLens]);
    k.focus = c[7];
    k.blur = c[8];
    k.ease = ease;
    k.mask = kMaskAll;
    return k;
}

// Tangent at key k of a value sequence: flat at both ends and next to a
// plateau, so holds never overshoot.
template <class TimeAt, class ValueAt>
float tangent(std::size_t n, std::size_t k, TimeAt time, ValueAt value) {
    if (k == 0 || k + 1 >= n) return 0.0f;
    const float prev = value(k - 1), here = value(k), next = value(k + 1);
    if (std::fabs(here - prev) < 0.00001f || std::fabs(next - here) < 0.00001f) return 0.0f;
    return (next - prev) / static_cast<float>(num::fmax(time(k + 1) - time(k - 1), 0.000001));
}

// Cubic Hermite between entries j and j + 1 at progress u, in 32 bits.
template <class TimeAt, class ValueAt>
float hermite(std::size_t n, std::size_t j, double u, TimeAt time, ValueAt value) {
    const float p = value(j), q = value(j + 1);
    const float mp = tangent(n, j, time, value), mq = tangent(n, j + 1, time, value);
    const float dt = static_cast<float>(num::fmax(time(j + 1) - time(j), 0.000001));
    const float s = static_cast<float>(num::clamp(u, 0.0, 1.0));
    const float s2 = s * s, s3 = s2 * s;
    return p * (2.0f * s3 - 3.0f * s2 + 1.0f) + mp * dt * (s3 - 2.0f * s2 + s) +
           q * (3.0f * s2 - 2.0f * s3) + mq * dt * (s3 - s2);
}

struct Collected {
    double t;
    float v;
    Ease ease;
};

float channel_at(const std::vector<Collected>& ks, double t) {
    const std::size_t n = ks.size();
    if (t <= ks.front().t) return ks.front().v;
    if (t >= ks.back().t) return ks.back().v;
    for (std::size_t j = 0; j + 1 < n; ++j) {
        const double ta = ks[j].t, tb = ks[j + 1].t;
        if (!(ta <= t && t < tb)) continue;
        const double dt = num::fmax(tb - ta, 0.000001);
        if (dt <= 0.025) return ks[j].v;
        const double u = (t - ta) / dt;
        if (ks[j].ease.tag == EaseTag::Smooth) {
            return hermite(
                n, j, u, [&](std::size_t i) { return ks[i].t; },
                [&](std::size_t i) { return ks[i].v; });
        }
        const float e = static_cast<float>(eased(ks[j].ease, u, dt));
        return ks[j].v + (ks[j + 1].v - ks[j].v) * e;
    }
    return ks.back().v;  // keys out of order: hold the last one
}

// The pose scaled from rest by weight w (w = 1 is the pose itself).
CameraKey from_rest(CameraKey k, float w) {
    k.yaw *= w;
    k.pitch *= w;
    k.roll *= w;
    k.pan_x *= w;
    k.pan_y *= w;
    k.focus *= w;
    k.blur *= w;
    k.zoom = std::pow(num::fmax(k.zoom, 0.05f), w);
    k.lens_mm = 50.0f * std::pow(num::fmax(k.lens_mm, 1.0f) / 50.0f, w);
    return k;
}

float weight_in_out(double x, double span) {
    return static_cast<float>(eased(Ease::of(EaseTag::EaseInOut), x, span));
}

}  // namespace

CameraKey ruvi_by_channel(std::span<const CameraKey> keys, double t) {
    std::vector<Channels> cs;
    cs.reserve(keys.size());
    for (const CameraKey& k : keys) cs.push_back(channels_of(k));
    Channels out{};
    std::array<bool, 9> set{};
    std::vector<Collected> ks;
    ks.reserve(keys.size());
    for (std::size_t c = 0; c < out.size(); ++c) {
        ks.clear();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].mask & (1u << c)) ks.push_back({keys[i].t, cs[i][c], keys[i].ease});
        }
        set[c] = !ks.empty();
        if (set[c]) out[c] = channel_at(ks, t);
    }
    CameraKey k = key_of(out, t, Ease{});
    // Channels no key sets stay exactly at rest (no logarithm round trip).
    float* fields[9] = {&k.yaw,   &k.pitch,   &k.roll,  &k.zoom, &k.pan_x,
                        &k.pan_y, &k.lens_mm, &k.focus, &k.blur};
    for (std::size_t c = 0; c < set.size(); ++c) {
        if (!set[c]) *fields[c] = kRest[c];
    }
    return k;
}

CameraKey smooth_between(std::span<const CameraKey> keys, std::size_t i, double u) {
    if (i + 1 >= keys.size()) return keys.empty() ? CameraKey{} : keys[keys.size() - 1];
    std::vector<Channels> cs;
    cs.reserve(keys.size());
    for (const CameraKey& k : keys) cs.push_back(channels_of(k));
    Channels out{};
    for (std::size_t c = 0; c < out.size(); ++c) {
        out[c] = hermite(
            keys.size(), i, u, [&](std::size_t j) { return keys[j].t; },
            [&](std::size_t j) { return cs[j][c]; });
    }
    return key_of(out, keys[i].t, keys[i].ease);
}

namespace {

// Pose between the first and the last key on the whole-key path.
CameraKey whole_key_pose(std::span<const CameraKey> keys, double t) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const double ta = keys[i - 1].t, tb = keys[i].t;
        if (!(ta <= t && t < tb)) continue;
        const double dt = num::fmax(tb - ta, 0.000001);
        if (dt <= 0.025) return keys[i - 1];
        const double u = (t - ta) / dt;
        if (keys[i - 1].ease.tag == EaseTag::Smooth) return smooth_between(keys, i - 1, u);
        const float e = static_cast<float>(eased(keys[i - 1].ease, u, dt));
        const Channels a = channels_of(keys[i - 1]), b = channels_of(keys[i]);
        Channels out{};
        for (std::size_t c = 0; c < out.size(); ++c) out[c] = a[c] + (b[c] - a[c]) * e;
        return key_of(out, t, Ease{});
    }
    return keys.back();  // keys out of order: hold the last one
}

struct NextMove {
    double start = std::numeric_limits<double>::infinity();
    double blend = 0.0;
};

// The keyframes move that takes over after this one: the smallest first-key
// time strictly later than this move's (first in list order on ties).
NextMove next_move(std::span<const CameraMove> moves, double first_t) {
    NextMove next;
    bool found = false;
    for (const CameraMove& m : moves) {
        if (m.kind != CameraMoveKind::Keyframes || m.keys.empty()) continue;
        const double s = m.keys.front().t;
        if (s > first_t + 0.000001 && (!found || s < next.start)) {
            next.start = s;
            next.blend = num::fmax(m.blend, 0.0);
            found = true;
        }
    }
    return next;
}

std::optional<CameraKey> after_last(const CameraMove& mv, const CameraKey& last, double blend_in,
                                    const NextMove& next, double t) {
    const double last_t = mv.keys.back().t;
    if (mv.hold) {
        if (t >= next.start) return std::nullopt;
        const double hold_end = num::fmax(next.start - next.blend, last_t);
        const double span = next.start - hold_end;
        if (t >= hold_end && span >= 0.001) {
            return from_rest(last, 1.0f - weight_in_out((t - hold_end) / span, span));
        }
        return last;
    }
    const double out = mv.blend_out ? num::fmax(*mv.blend_out, 0.0) : blend_in;
    if (out < 0.001) return std::nullopt;
    const double u = (t - last_t) / out;
    if (u >= 1.0) return std::nullopt;
    return from_rest(last, 1.0f - weight_in_out(u, out));
}

}  // namespace

std::optional<CameraKey> keyframes_pose(std::span<const CameraMove> moves, std::size_t index,
                                        double t) {
    const CameraMove& mv = moves[index];
    if (mv.kind != CameraMoveKind::Keyframes || mv.keys.empty()) return std::nullopt;
    const std::span<const CameraKey> keys = mv.keys;
    const double first_t = keys.front().t, last_t = keys.back().t;
    const NextMove next = next_move(moves, first_t);
    const double blend_in = num::fmax(mv.blend, 0.0);

    bool whole = true;
    for (const CameraKey& k : keys) whole = whole && k.mask == kMaskAll;
    const CameraKey first = whole ? keys.front() : ruvi_by_channel(keys, first_t);
    const CameraKey last = whole ? keys.back() : ruvi_by_channel(keys, last_t);

    if (t < first_t) {
        if (blend_in >= 0.001 && t >= first_t - blend_in) {
            return from_rest(first, weight_in_out((t - (first_t - blend_in)) / blend_in, blend_in));
        }
        return std::nullopt;
    }
    if (t >= last_t) return after_last(mv, last, blend_in, next, t);
    return whole ? whole_key_pose(keys, t) : ruvi_by_channel(keys, t);
}

}  // namespace engine::camera

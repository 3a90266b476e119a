#include "engine/camera/KeyFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/camera/CameraOffset.h"
#include "engine/camera/CurveTable.h"
#include "engine/camera/Easing.h"
#include "engine/util/Num.h"

namespace engine::camera {
namespace {

constexpr float kDeg = 57.29578f;

float lens_units(float factor) { return 100.0f * std::log(num::fmax(factor, 0.001f)); }

FitValues offset_values(const CameraOffset& o) {
    return {o.yaw * kDeg, o.pitch * kDeg, o.roll * kDeg, o.pan_x * 100.0f, o.pan_y * 100.0f,
            lens_units(o.lens)};
}

float largest_difference(const FitValues& a, const FitValues& b) {
    float e = 0.0f;
    for (std::size_t c = 0; c < a.size(); ++c) e = num::fmax(e, std::fabs(a[c] - b[c]));
    return e;
}

CameraMove move_shape(std::span<const RuviSample> samples) {
    CameraMove mv;
    mv.kind = CameraMoveKind::Keyframes;
    mv.start = samples.empty() ? 0.0 : samples.front().t;
    mv.end = samples.empty() ? 0.0 : samples.back().t;
    mv.hold = true;
    mv.amount = 0.5f;
    return mv;
}

CameraKey key_at(const RuviSample& s, Ease ease) {
    CameraKey k;
    k.t = s.t;
    k.yaw = s.yaw;
    k.pitch = s.pitch;
    k.roll = s.roll;
    k.pan_x = s.pan_x;
    k.pan_y = s.pan_y;
    k.lens_mm = s.lens_mm;
    k.ease = ease;
    k.mask = kMaskAll;
    return k;
}

}  // namespace

FitValues fit_values(const RuviSample& s) {
    return {s.yaw * kDeg, s.pitch * kDeg, s.roll * kDeg, s.pan_x * 100.0f, s.pan_y * 100.0f,
            lens_units(s.lens_mm / 50.0f)};
}

namespace {

// Whether sample i may hold a key: the first and the last, and every
// stride-th one at least a stride before the last.
bool stride_key_place(std::size_t i, std::size_t last, std::size_t stride) {
    return i == last || (i % stride == 0 && i + stride <= last);
}

// The key place nearest sample i that `chosen` lacks; none when both neighbours are taken.
std::optional<std::size_t> stride_free_place(std::size_t i, std::size_t last, std::size_t stride,
                                      const std::vector<std::size_t>& chosen) {
    std::size_t below = i - i % stride;
    while (below > 0 && !stride_key_place(below, last, stride)) below -= stride;
    std::size_t above = below;
    do above = std::min(above + stride, last);
    while (!stride_key_place(above, last, stride));
    const bool nearer_below = i - below <= above - i;
    for (const std::size_t p : {nearer_below ? below : above, nearer_below ? above : below})
        if (!std::ranges::binary_search(chosen, p)) return p;
    return std::nullopt;
}

}  // namespace

CameraMove fit_keys(std::span<const RuviSample> samples, std::size_t max_keys, float tolerance, std::size_t stride) {
    CameraMove mv = move_shape(samples);
    const std::size_t n = samples.size();
    if (n == 0) return mv;
    stride = std::max<std::size_t>(stride, 1);
    std::vector<FitValues> want;
    want.reserve(n);
    for (const RuviSample& s : samples) want.push_back(fit_values(s));

    std::vector<std::size_t> chosen = n == 1 ? std::vector<std::size_t>{0}
                                             : std::vector<std::size_t>{0, n - 1};
    for (;;) {
        mv.keys.clear();
        for (std::size_t i : chosen) mv.keys.push_back(key_at(samples[i], Ease::of(EaseTag::Smooth)));
        if (mv.keys.size() >= max_keys) return mv;
        // The worst sample a new key can still go beside: one between two
        // keys a stride apart stays as it is. Keys on every sample stop at a
        // worst sample that is a key already.
        std::optional<std::size_t> place;
        float largest = tolerance, top = -std::numeric_limits<float>::infinity();
        bool top_free = false;
        for (std::size_t i = 0; i < n; ++i) {
            const CameraOffset o = offset_at(std::span(&mv, 1), samples[i].t);
            const float e = largest_difference(offset_values(o), want[i]);
            if (!(e >= largest) && !(e > top)) continue;
            const std::optional<std::size_t> p =
                stride == 1 ? (std::ranges::binary_search(chosen, i) ? std::nullopt : std::optional(i))
                            : stride_free_place(i, n - 1, stride, chosen);
            if (e > top) {
                top = e;
                top_free = p.has_value();
            }
            if (p && e >= largest) {
                largest = e;
                place = p;
            }
        }
        if (!place || (stride == 1 && !top_free)) return mv;
        chosen.insert(std::ranges::upper_bound(chosen, *place), *place);
    }
}

namespace {

// Least-squares y1, y2 of one table curve over the taken samples, and the
// largest error of that curve on them.
struct CurveScore {
    float y1, y2, error;
};

struct Taken {
    float tau;  // share of the stretch's time
    float p;    // progress along the chord
    const FitValues* v;
};

CurveScore score_curve(const std::array<float, CurveTable::kEntries>& curve, float x1, float x2,
                       const std::vector<Taken>& taken, const FitValues& va, const FitValues& d,
                       std::vector<std::array<float, 3>>& fs) {
    fs.clear();
    float s11 = 0, s22 = 0, s12 = 0, r1 = 0, r2 = 0;
    for (const Taken& s : taken) {
        const float x = 64.0f * s.tau;
        const float fl = std::floor(x);
        const int l = fl > 0.0f ? std::min(num::sat_cast<int>(fl), 63) : 0;
        const float c0 = curve[static_cast<std::size_t>(l)], c1 = curve[static_cast<std::size_t>(l + 1)];
        const float u = c0 + (c1 - c0) * (x - static_cast<float>(l));
        const float w = 1.0f - u;
        const float f1 = 3.0f * u * w * w, f2 = 3.0f * u * u * w, f3 = u * u * u;
        const float r = s.p - f3;
        s11 += f1 * f1;
        s22 += f2 * f2;
        s12 += f1 * f2;
        r1 += f1 * r;
        r2 += f2 * r;
        fs.push_back({f1, f2, f3});
    }
    const float det = s11 * s22 - s12 * s12;
    float y1 = x1, y2 = x2;
    if (!(std::fabs(det) < 1e-9f)) {
        y1 = (s22 * r1 - s12 * r2) / det;
        y2 = (s11 * r2 - s12 * r1) / det;
    }
    y1 = num::clamp(y1, -0.5f, 1.5f);
    y2 = num::clamp(y2, -0.5f, 1.5f);
    float error = 0.0f;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const float e = fs[i][0] * y1 + fs[i][1] * y2 + fs[i][2];
        for (std::size_t c = 0; c < 6; ++c) {
            error = num::fmax(error, std::fabs(va[c] + d[c] * e - (*taken[i].v)[c]));
        }
    }
    return {y1, y2, error};
}

}  // namespace

StretchFit fit_stretch(std::span<const FitValues> values, std::span<const double> times,
                       std::size_t a, std::size_t b) {
    StretchFit fit;
    if (b <= a + 1) return fit;
    const FitValues& va = values[a];
    FitValues d{};
    float dd = 0.0f;
    for (std::size_t c = 0; c < 6; ++c) {
        d[c] = values[b][c] - va[c];
        dd += d[c] * d[c];
    }
    if (dd < 0.000001f) {  // no net movement: how far the loop strays
        for (std::size_t i = a + 1; i < b; ++i) fit.error = num::fmax(fit.error, largest_difference(values[i], va));
        return fit;
    }
    const double span = num::fmax(times[b] - times[a], 1e-9);
    const std::size_t step = std::max<std::size_t>((b - a) / 32, 1);
    std::vector<Taken> taken;
    for (std::size_t i = a + 1; i < b; i += step) {
        float dot = 0.0f;
        for (std::size_t c = 0; c < 6; ++c) dot += d[c] * (values[i][c] - va[c]);
        taken.push_back({static_cast<float>((times[i] - times[a]) / span), dot / dd, &values[i]});
    }

    const CurveTable& table = CurveTable::TABLE();
    std::vector<std::array<float, 3>> scratch;
    scratch.reserve(taken.size());
    float best = std::numeric_limits<float>::infinity();
    for (int j = 0; j <= CurveTable::kSteps; ++j) {
        for (int k = 0; k <= CurveTable::kSteps; ++k) {
            const float x1 = static_cast<float>(j) / 8.0f, x2 = static_cast<float>(k) / 8.0f;
            const CurveScore s = score_curve(table.curves[static_cast<std::size_t>(9 * j + k)], x1, x2,
                                             taken, va, d, scratch);
            if (s.error < best) {
                best = s.error;
                fit = {x1, s.y1, x2, s.y2, 0.0f};
            }
        }
    }
    // Check the kept curve on every inner sample, as playback will show it.
    const Ease ease = Ease::custom(fit.x1, fit.y1, fit.x2, fit.y2);
    fit.error = 0.0f;
    for (std::size_t i = a + 1; i < b; ++i) {
        const float e = static_cast<float>(eased(ease, (times[i] - times[a]) / span, span));
        for (std::size_t c = 0; c < 6; ++c) {
            fit.error = num::fmax(fit.error, std::fabs(va[c] + d[c] * e - values[i][c]));
        }
    }
    return fit;
}

namespace {

struct Stretch {
    std::size_t end;
    StretchFit fit;
};

// The furthest end e such that stretch k..e fits: doubling, then bisection,
// over ends a whole number of strides on (or the last sample, taking in a
// remainder shorter than a stride). The shortest stretch is taken even when
// it does not fit.
Stretch furthest_stretch(std::span<const FitValues> values, std::span<const double> times,
                         std::size_t k, std::size_t last, float tolerance, std::size_t stride) {
    const auto end_after = [&](std::size_t strides) {
        const std::size_t e = k + strides * stride;
        return e + stride > last ? last : e;
    };
    Stretch good{end_after(1), StretchFit{}};
    good.fit = fit_stretch(values, times, k, good.end);
    if (good.end == last || !(good.fit.error < tolerance)) return good;
    std::size_t fail = 0, lo = 1;
    for (std::size_t m = 2;; m *= 2) {
        const std::size_t e = end_after(m);
        const StretchFit f = fit_stretch(values, times, k, e);
        if (!(f.error < tolerance)) {
            fail = m;
            break;
        }
        good = {e, f};
        lo = m;
        if (e == last) return good;
    }
    std::size_t hi = fail;
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        const std::size_t e = end_after(mid);
        if (e == end_after(hi)) {
            hi = mid;
            continue;
        }
        const StretchFit f = fit_stretch(values, times, k, e);
        if (f.error < tolerance) {
            lo = mid;
            good = {e, f};
        } else {
            hi = mid;
        }
    }
    return good;
}

}  // namespace

std::optional<CameraMove> fit_keys_curved(std::span<const RuviSample> samples, std::size_t max_keys,
                                          float tolerance, std::size_t stride) {
    if (samples.empty()) return std::nullopt;
    CameraMove mv = move_shape(samples);
    std::vector<FitValues> values;
    std::vector<double> times;
    values.reserve(samples.size());
    times.reserve(samples.size());
    for (const RuviSample& s : samples) {
        values.push_back(fit_values(s));
        times.push_back(s.t);
    }
    const std::size_t last = samples.size() - 1;
    for (std::size_t k = 0; k < last;) {
        const Stretch s = furthest_stretch(values, times, k, last, tolerance, std::max<std::size_t>(stride, 1));
        mv.keys.push_back(key_at(samples[k], Ease::custom(s.fit.x1, s.fit.y1, s.fit.x2, s.fit.y2)));
        if (mv.keys.size() >= max_keys) return std::nullopt;
        k = s.end;
    }
    mv.keys.push_back(key_at(samples[last], Ease::of(EaseTag::Smooth)));
    return mv;
}

CameraMove fit_keys_fewest(std::span<const RuviSample> samples, std::size_t max_keys, float tolerance,
                           std::size_t stride) {
    CameraMove smooth = fit_keys(samples, max_keys, tolerance, stride);
    std::optional<CameraMove> curved = fit_keys_curved(samples, max_keys, tolerance, stride);
    if (curved && curved->keys.size() >= 2 && curved->keys.size() < smooth.keys.size()) {
        return std::move(*curved);
    }
    return smooth;
}

}  // namespace engine::camera

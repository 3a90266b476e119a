#include "engine/touch/TouchIndicators.h"

#include <algorithm>
#include <cmath>
#include <compare>

#include "engine/motion/Spring.h"
#include "engine/util/Num.h"

namespace engine::touch {
namespace {

// Tracks with points, earliest begin first (stable).
std::vector<const TouchTrack*> by_begin(std::span<const TouchTrack> tracks) {
    std::vector<const TouchTrack*> out;
    for (const TouchTrack& tr : tracks) {
        if (!tr.points.empty()) out.push_back(&tr);
    }
    std::stable_sort(out.begin(), out.end(), [](const TouchTrack* a, const TouchTrack* b) {
        return std::strong_order(static_cast<double>(a->begin()), static_cast<double>(b->begin())) < 0;
    });
    return out;
}

// Index of the first point later than s (points in time order).
std::size_t after(const TouchTrack& track, double s) {
    const auto it = std::partition_point(track.points.begin(), track.points.end(),
                                         [s](const TouchPoint& p) { return p.t <= s; });
    return static_cast<std::size_t>(it - track.points.begin());
}

RippleEntry ripple(const TouchTrack& tr, bool paint_over, double t, float R) {
    const double begin = tr.begin(), end = tr.end();
    const auto pos = position_at(tr, t);
    RippleEntry r;
    r.a = {pos[0], pos[1], 0.0f, 0.0f};
    const double e = t - begin;
    if (R > 0.0f && e >= 0.0) {
        const float q = static_cast<float>(num::fmin(4.0 * num::fmax(t - end, 0.0), 1.0));
        const float ef = static_cast<float>(e);
        const float sc = e == 0.0 ? 0.55f : 0.55f + 0.45f * static_cast<float>(motion::spring_hz(3.2, 0.55, e));
        r.a[2] = (1.0f + 0.15f * q) * R * sc;
        r.a[3] = 0.5f * std::fmin(ef / 0.04f, 1.0f) * (1.0f - q * q * (3.0f - 2.0f * q));
        if (e < 0.6) {
            const float k = 1.0f - ef / 0.6f;
            r.b[0] = R * (1.0f + 1.8f * (1.0f - k * k * k));
            r.b[1] = 0.85f * k * k;
        }
    }
    r.b[2] = 0.14f * R;
    r.b[3] = paint_over && begin - 0.03 <= t && t <= end + 0.1 ? 1.0f : 0.0f;
    return r;
}

// How much the pointer still shows at s: fully near a click, fading out
// once it has rested for 1.5 s.
float awake_at(const TouchTrack& path, std::span<const TouchTrack> tracks, double s) {
    for (const TouchTrack& tr : tracks) {
        if (!tr.points.empty() && tr.begin() - 0.6 <= s && s <= tr.end() + 0.8) return 1.0f;
    }
    const auto here = position_at(path, s);
    double moved = path.begin();
    for (std::size_t i = after(path, s); i-- > 0;) {
        const TouchPoint& p = path.points[i];
        if (std::fabs(p.x - here[0]) > 0.002f || std::fabs(p.y - here[1]) > 0.002f) {
            moved = p.t;
            break;
        }
    }
    return 1.0f - static_cast<float>(num::clamp((s - moved - 1.5) / 0.35, 0.0, 1.0));
}

}  // namespace

std::vector<TouchTrack> tracks_with_points(std::span<const TouchTrack> tracks) {
    std::vector<TouchTrack> out;
    for (const TouchTrack& tr : tracks) {
        if (!tr.points.empty()) out.push_back(tr);
    }
    return out;
}

std::array<float, 2> position_at(const TouchTrack& track, double s) {
    const auto& pts = track.points;
    if (pts.empty()) return {0.0f, 0.0f};
    if (s <= pts.front().t) return {pts.front().x, pts.front().y};
    if (!(s <= pts.back().t)) return {pts.back().x, pts.back().y};
    const std::size_t j = std::max<std::size_t>(after(track, s), 1);
    if (j >= pts.size()) return {pts.back().x, pts.back().y};
    const TouchPoint& p0 = pts[j - 1];
    const TouchPoint& p1 = pts[j];
    const double f = p1.t <= p0.t ? 1.0 : (s - p0.t) / (static_cast<double>(p1.t) - p0.t);
    const float ff = static_cast<float>(f);
    return {p0.x + (p1.x - p0.x) * ff, p0.y + (p1.y - p0.y) * ff};
}

std::vector<RippleEntry> ripple_uniforms(std::span<const TouchTrack> tracks, bool paint_over,
                                         double t, const std::array<float, 4>& params) {
    const float R = std::isnan(params[0]) ? 0.0f : params[0];
    std::vector<RippleEntry> out;
    if (R <= 0.0f && !paint_over) return out;
    for (const TouchTrack* tr : by_begin(tracks)) {
        const double begin = tr->begin(), end = tr->end();
        if (!(begin - 0.05 <= t && t <= num::fmax(end + 0.25, begin + 0.6))) continue;
        out.push_back(ripple(*tr, paint_over, t, R));
        if (out.size() == kMaxRipples) break;
    }
    return out;
}

std::array<float, 4> pointer_uniform(const TouchTrack& path, std::span<const TouchTrack> tracks,
                                     double t, float height) {
    if (!(height > 0.0f) || path.points.empty() || std::isnan(t)) return {};
    const double begin = path.begin(), end = path.end();
    if (t < begin - 0.2 || t > end + 0.5) return {};
    float sx = 0.0f, sy = 0.0f, sw = 0.0f;
    for (int i = -3; i <= 3; ++i) {
        const float w = std::exp(-static_cast<float>(i * i) / 4.5f);
        const auto p = position_at(path, t + 0.02 * i);
        sx += w * p[0];
        sy += w * p[1];
        sw += w;
    }
    float awake = 0.0f;
    for (double back : {0.0, 0.05, 0.1, 0.15}) awake += awake_at(path, tracks, t - back);
    awake /= 4.0f;
    const float fade_in = static_cast<float>(num::clamp((t - begin + 0.2) / 0.2, 0.0, 1.0));
    const float fade_out = static_cast<float>(num::clamp((end + 0.5 - t) / 0.3, 0.0, 1.0));
    return {sx / sw, sy / sw, height, awake * fade_in * fade_out};
}

TouchZoom zoom_at(std::span<const TouchTrack> tracks, double t, double hold) {
    if (std::isnan(hold)) hold = 0.0;
    const std::vector<const TouchTrack*> sorted = by_begin(tracks);
    TouchZoom out;
    double best = 0.0;
    std::size_t best_first = 0, best_count = 0;
    for (std::size_t i = 0; i < sorted.size();) {
        double group_end = sorted[i]->end();
        std::size_t j = i + 1;
        while (j < sorted.size() && sorted[j]->begin() < group_end + hold + 0.6) {
            group_end = num::fmax(group_end, static_cast<double>(sorted[j]->end()));
            ++j;
        }
        const double in = motion::spring_hz(0.9, 0.9, t - (sorted[i]->begin() - 0.45));
        const double out_ = motion::spring_hz(0.7, 0.95, t - (group_end + hold));
        const double amount = in * (1.0 - out_);
        if (amount > best) {
            best = amount;
            best_first = i;
            best_count = j - i;
        }
        i = j;
    }
    if (best_count == 0) return out;
    const TouchPoint& first = sorted[best_first]->points.front();
    out.x = first.x;
    out.y = first.y;
    for (std::size_t k = best_first + 1; k < best_first + best_count; ++k) {
        const TouchPoint& p = sorted[k]->points.front();
        const float f = static_cast<float>(motion::spring_hz(1.0, 0.85, t - (p.t - 0.3)));
        out.x += (p.x - out.x) * f;
        out.y += (p.y - out.y) * f;
    }
    out.amount = static_cast<float>(num::clamp(best, 0.0, 1.0));
    return out;
}

}  // namespace engine::touch

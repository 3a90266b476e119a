#include "engine/geometry/FoldState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/util/Num.h"

namespace engine::duo {

using mesh::Affine;
using mesh::Quat;
using mesh::Vec3;

namespace {

constexpr double MIN_DURATION = 0.05;
constexpr float HANDHELD_TILT = 0.4886922f;  // 28 degrees towards the viewer
constexpr Quat TENT_ORIENT{0.49999997f, 0.49999997f, -0.49999997f, 0.49999997f};
constexpr Quat PORTRAIT_ORIENT{0, 0, 0.70710677f, 0.70710677f};

// smoothstep of an argument clamped to 0..1 (NaN counts as 0).
float smooth(float x) {
    const float c = num::clamp(x, 0.0f, 1.0f);
    return c * c * (3.0f - 2.0f * c);
}

float clamp_angle(float deg) { return num::clamp(deg, 0.0f, 180.0f); }

// Spherical interpolation along the shorter arc, normalised.
Quat slerp(Quat a, Quat b, float w) {
    float d = dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (std::fabs(d) > 0.9999999f) {
        return normalize(Quat{a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w, a.z + (b.z - a.z) * w,
                              a.w + (b.w - a.w) * w});
    }
    const float theta = std::acos(d);
    const float sa = std::sin((1.0f - w) * theta), sb = std::sin(w * theta);
    const float inv = 1.0f / std::sin(theta);
    return normalize(Quat{(a.x * sa + b.x * sb) * inv, (a.y * sa + b.y * sb) * inv,
                          (a.z * sa + b.z * sb) * inv, (a.w * sa + b.w * sb) * inv});
}

float lerp(float a, float b, float w) { return a + (b - a) * w; }

// Cubic ease-in-out of a transition's progress.
float ease(float p) {
    if (p < 0.5f) return 4.0f * p * p * p;
    const float q = 2.0f - 2.0f * p;
    return 1.0f - q * q * q / 2.0f;
}

// Bounding box of the two leaves' 16 corners, folded and posed.
void measure(FoldState& s) {
    const float h = half_opening(s.fold_deg);
    const Affine left = leaf_fold(true, h), right = leaf_fold(false, h);
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (int leaf = 0; leaf < 2; ++leaf) {
        const Affine& fold = leaf == 0 ? left : right;
        const float xs[2] = {leaf == 0 ? -LEAF_HALF_W : 0.0f, leaf == 0 ? 0.0f : LEAF_HALF_W};
        for (float x : xs)
            for (float y : {-1.0f, 1.0f})
                for (float z : {-LEAF_DEPTH, 0.0f}) {
                    const Vec3 p = s.orient.rotate(fold.point({x, y, z}));
                    lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
                    hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
                }
    }
    s.offset = -((lo + hi) * 0.5f);
    s.half = (hi - lo) * 0.5f;
    s.ground = lo.y - (lo.y + hi.y) / 2.0f;
}

float folded_amount(const FoldState& s) {
    const float folded = smooth((70.0f - s.fold_deg) / 35.0f);
    return folded + s.tent * (1.0f - folded);
}

ScreenSleep steady(const FoldState& s) {
    const float asleep = folded_amount(s);
    const float opened = smooth((s.fold_deg - 75.0f) / 35.0f);
    return {asleep, asleep, opened * (1.0f - s.tent)};
}

}  // namespace

float half_opening(float fold_deg) { return mesh::to_radians((180.0f - clamp_angle(fold_deg)) / 2.0f); }

Affine leaf_fold(bool left, float h) {
    const float s = std::sin(h), c = std::cos(h), g = HINGE_GAP * s;
    if (left) return {{c, 0, -s}, {0, 1, 0}, {s, 0, c}, {-g, 0, 0}};
    return {{c, 0, s}, {0, 1, 0}, {-s, 0, c}, {g, 0, 0}};
}

FoldedPoint fold_screen_point(float x, float y, float h) {
    if (h < 0.0001f) return {{x, y, SCREEN_LIFT}, {0, 0, 1}};
    if (std::fabs(x) >= BEND_HALF_W) {
        const Affine leaf = leaf_fold(x < 0.0f, h);
        return {leaf.point({x, y, SCREEN_LIFT}), leaf.vector({0, 0, 1})};
    }
    const float w = BEND_HALF_W;
    const float S = std::fabs(x) / w;
    const float sigma = x >= 0.0f ? 1.0f : -1.0f;
    const float s = std::sin(h), c = std::cos(h), g = HINGE_GAP * s;
    const float b = g + w * c - SCREEN_LIFT * s;
    const float L = (w * c - b) / 2.0f;
    const Vec3 pos{sigma * ((b - L) * S + L * S * S * S), y,
                   (w * s / 2.0f) * (1.0f + S * S) + SCREEN_LIFT * c};
    const Vec3 n{-sigma * w * s * S, 0.0f, (b - L) + 3.0f * L * S * S};
    return {pos, mesh::normalize_or_zero(n)};
}

FoldState ruvi_target(Foldcast pose, float fold_deg, bool turned) {
    const float A = clamp_angle(fold_deg);
    const float a = mesh::to_radians((180.0f - A) / 2.0f - 90.0f);
    const Quat quarter_z = Quat::axis_angle({0, 0, 1}, mesh::FRAC_PI_2);
    FoldState s;
    s.fold_deg = A;
    switch (pose) {
        case Foldcast::tabletop:
            s.orient = Quat::axis_angle({1, 0, 0}, a) * quarter_z;
            s.turn = turned ? 0.0f : 1.0f;
            break;
        case Foldcast::tent:
            s.orient = TENT_ORIENT;
            s.tent = 1;
            break;
        case Foldcast::openPortrait:
            s.orient = PORTRAIT_ORIENT;
            s.turn = turned ? 0.0f : 1.0f;
            break;
        case Foldcast::handheld:
            s.orient = Quat::axis_angle({1, 0, 0}, a + HANDHELD_TILT) * quarter_z;
            s.turn = turned ? 0.0f : 1.0f;
            break;
        default:  // open, book and closed differ only by the angle that comes with them
            s.orient = Quat::axis_angle({0, 1, 0}, mesh::FRAC_PI_2 * smooth((100.0f - A) / 88.0f));
            break;
    }
    return s;
}

std::vector<FoldMarker> sorted_markers(const std::vector<FoldMarker>& markers) {
    std::vector<FoldMarker> out;
    out.reserve(markers.size());
    for (const FoldMarker& m : markers)
        if (!std::isnan(m.at)) out.push_back(m);
    std::stable_sort(out.begin(), out.end(),
                     [](const FoldMarker& a, const FoldMarker& b) { return a.at < b.at; });
    return out;
}

FoldState state_at(Foldcast pose, const std::vector<FoldMarker>& markers, float fold_deg, double t) {
    FoldState s = ruvi_target(pose, fold_deg, false);
    const std::vector<FoldMarker> list = sorted_markers(markers);
    for (size_t i = 0; i < list.size(); ++i) {
        const FoldMarker& m = list[i];
        if (t < m.at) break;
        const double d = num::fmax(m.duration, MIN_DURATION);
        const double M = i + 1 < list.size() ? std::fmin(t, list[i + 1].at) : t;
        const FoldState target = ruvi_target(m.ruvi, m.foldDeg, m.turned);
        if (M >= m.at + d) {
            s = target;
            continue;
        }
        const float w = ease(static_cast<float>(num::clamp((M - m.at) / d, 0.0, 1.0)));
        s.fold_deg = lerp(s.fold_deg, target.fold_deg, w);
        s.turn = lerp(s.turn, target.turn, w);
        s.tent = lerp(s.tent, target.tent, w);
        s.orient = slerp(s.orient, target.orient, w);
        if (M >= t) break;
    }
    measure(s);
    return s;
}

ScreenSleep screens_at(Foldcast pose, const std::vector<FoldMarker>& markers, float fold_deg, double t) {
    std::optional<FoldMarker> active;
    for (const FoldMarker& m : markers)
        if (m.at <= t && (!active || m.at >= active->at)) active = m;
    if (!active) return steady(state_at(pose, markers, fold_deg, t));

    const float o = folded_amount(state_at(pose, markers, fold_deg, active->at));
    float v = smooth((70.0f - clamp_angle(active->foldDeg)) / 35.0f);
    if (active->ruvi == Foldcast::tent) v += 1.0f - v;
    const float D = static_cast<float>((t - active->at) / num::fmax(active->duration, MIN_DURATION));
    if (o > 0.5f && v < 0.5f) {  // unfolding: the cover sleeps early, the inner display wakes late
        return {smooth((D - 0.92f) / -0.32f), smooth((D - 1.0f) / -0.32f), smooth(4.0f * D)};
    }
    if (o < 0.5f && v > 0.5f) {  // folding: the inner halves go dark in turn, then the cover wakes
        return {smooth((D - 0.03f) / 0.27f), smooth((D - 0.5f) / 0.32f),
                smooth((D - 1.08f) / -0.30000007f)};
    }
    return steady(state_at(pose, markers, fold_deg, t));
}

}  // namespace engine::duo

#include "engine/geometry/BrandMarks.h"

#include <cmath>

namespace engine::hardware {

namespace {

// A soft superellipse body, slightly wider at the top: convex and simple.
Polygon badge_body() {
    Polygon pts;
    pts.reserve(120);
    for (int i = 0; i < 120; ++i) {
        const float t = static_cast<float>(i) / 120.0f * (2.0f * mesh::PI);
        const float c = std::cos(t), s = std::sin(t);
        const float x = mesh::signum(c) * std::pow(std::fabs(c), 0.75f);
        const float y = mesh::signum(s) * std::pow(std::fabs(s), 0.85f);
        pts.push_back({x * (1.0f + 0.06f * y), y});
    }
    return pts;
}

// A tilted ellipse.
Polygon badge_leaf() {
    const float tilt = mesh::to_radians(40.0f), ct = std::cos(tilt), st = std::sin(tilt);
    Polygon pts;
    pts.reserve(70);
    for (int i = 0; i < 70; ++i) {
        const float t = static_cast<float>(i) / 70.0f * (2.0f * mesh::PI);
        const float x = std::cos(t), y = 0.45f * std::sin(t);
        pts.push_back({x * ct - y * st, x * st + y * ct});
    }
    return pts;
}

// A quarter turn counter-clockwise: the top goes to -x.
Polygon on_its_side(Polygon pts) {
    for (Vec2& p : pts) p = {-p.y, p.x};
    return pts;
}

float degrees(float d) { return mesh::to_radians(d); }

}  // namespace

Polygon fit_to_box(Polygon pts, Vec2 lo, Vec2 hi) {
    if (pts.empty()) return pts;
    Vec2 a = pts[0], b = pts[0];
    for (Vec2 p : pts) {
        a = {std::fmin(a.x, p.x), std::fmin(a.y, p.y)};
        b = {std::fmax(b.x, p.x), std::fmax(b.y, p.y)};
    }
    const float sx = (hi.x - lo.x) / (b.x - a.x), sy = (hi.y - lo.y) / (b.y - a.y);
    for (Vec2& p : pts) p = {lo.x + (p.x - a.x) * sx, lo.y + (p.y - a.y) * sy};
    return pts;
}

Polygon pro_logo_outer() { return fit_to_box(badge_body(), {-0.0875f, -0.1075f}, {0.0875f, 0.0555f}); }
Polygon pro_logo_leaf() { return fit_to_box(badge_leaf(), {-0.0009f, 0.0579f}, {0.0430f, 0.1075f}); }
Polygon tablet_logo_outer() { return fit_to_box(on_its_side(badge_body()), {-0.0517f, -0.0814f}, {0.1f, 0.0814f}); }
Polygon tablet_logo_leaf() { return fit_to_box(on_its_side(badge_leaf()), {-0.1f, -0.0008f}, {-0.0539f, 0.04f}); }

Polygon ring_mark(float R) {
    Polygon pts;
    pts.reserve(172);
    const float a0 = std::asin(0.11f) * (180.0f / mesh::PI);
    for (int k = 0; k <= 96; ++k) {
        const float kf = static_cast<float>(k);
        const float a = degrees(48.0f + 312.0f * kf / 96.0f + a0 * kf / 96.0f);
        pts.push_back({R * std::cos(a), R * std::sin(a)});
    }
    pts.push_back({0.02f * R, 0.11f * R});
    pts.push_back({0.02f * R, -0.27f * R});
    const float b0 = std::asin(-0.27f / 0.55f) * (180.0f / mesh::PI);
    const float r = 0.55f * R;
    for (int j = 0; j <= 72; ++j) {
        const float a = degrees(b0 - (b0 + 317.0f) * static_cast<float>(j) / 72.0f);
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

}  // namespace engine::hardware

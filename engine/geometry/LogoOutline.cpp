#include "engine/geometry/LogoOutline.h"

#include <cmath>

namespace engine::mesh {

namespace {

// Stretches the points so that their bounding box becomes lo..hi.
std::vector<Vec2> fit(std::vector<Vec2> pts, Vec2 lo, Vec2 hi) {
    Vec2 a = pts.front(), b = pts.front();
    for (Vec2 p : pts) {
        a = {std::fmin(a.x, p.x), std::fmin(a.y, p.y)};
        b = {std::fmax(b.x, p.x), std::fmax(b.y, p.y)};
    }
    for (Vec2& p : pts)
        p = {lo.x + (hi.x - lo.x) * ((p.x - a.x) / (b.x - a.x)), lo.y + (hi.y - lo.y) * ((p.y - a.y) / (b.y - a.y))};
    return pts;
}

float signed_pow(float v, float e) { return std::copysign(std::pow(std::fabs(v), e), v); }

}  // namespace

// A softened square, a little fuller at the top than at the bottom.
std::vector<Vec2> logo_body(Vec2 lo, Vec2 hi) {
    std::vector<Vec2> pts;
    pts.reserve(LOGO_BODY_POINTS);
    for (size_t k = 0; k < LOGO_BODY_POINTS; ++k) {
        const float t = 2.0f * PI * static_cast<float>(k) / static_cast<float>(LOGO_BODY_POINTS);
        const float c = std::cos(t), s = std::sin(t);
        const float widen = 1.0f + 0.12f * s;
        pts.push_back({widen * signed_pow(c, 0.8f), signed_pow(s, 0.8f)});
    }
    return fit(std::move(pts), lo, hi);
}

// A pointed leaf leaning to the right.
std::vector<Vec2> logo_leaf(Vec2 lo, Vec2 hi) {
    std::vector<Vec2> pts;
    pts.reserve(LOGO_LEAF_POINTS);
    const float c45 = std::cos(PI / 4.0f);
    for (size_t k = 0; k < LOGO_LEAF_POINTS; ++k) {
        const float t = 2.0f * PI * static_cast<float>(k) / static_cast<float>(LOGO_LEAF_POINTS);
        const float u = std::cos(t), v = 0.42f * signed_pow(std::sin(t), 1.4f);
        pts.push_back({c45 * (u - v), c45 * (u + v)});
    }
    return fit(std::move(pts), lo, hi);
}

}  // namespace engine::mesh

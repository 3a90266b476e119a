// The foldable's brand mark: a rounded badge with a small leaf above it.
#include <cmath>

#include "engine/geometry/DuoParts.h"

namespace engine::duo::parts {

// 120 points in badge units (scaled by the caller), counter-clockwise.
std::vector<Vec2> logo_body() {
    std::vector<Vec2> pts;
    pts.reserve(120);
    for (int i = 0; i < 120; ++i) {
        const float t = static_cast<float>(i) / 120.0f * (2.0f * mesh::PI);
        const float c = std::cos(t), s = std::sin(t);
        pts.push_back({0.23f * mesh::signum(c) * std::pow(std::fabs(c), 0.8f),
                       0.25f * mesh::signum(s) * std::pow(std::fabs(s), 0.8f)});
    }
    return pts;
}

// 70 points already placed in the right back frame, counter-clockwise.
std::vector<Vec2> logo_leaf() {
    const Vec2 centre{-0.665f, 0.06f};
    const float tilt = mesh::to_radians(50.0f), ct = std::cos(tilt), st = std::sin(tilt);
    std::vector<Vec2> pts;
    pts.reserve(70);
    for (int i = 0; i < 70; ++i) {
        const float t = static_cast<float>(i) / 70.0f * (2.0f * mesh::PI);
        const float x = 0.034f * std::cos(t), y = 0.015f * std::sin(t);
        pts.push_back(centre + Vec2{x * ct - y * st, x * st + y * ct});
    }
    return pts;
}

}  // namespace engine::duo::parts

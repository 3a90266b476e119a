#pragma once
// One finger track: points (t, x, y) in time order, positions in
// displayed-video coordinates (0..1, y downwards).
#include <vector>

namespace engine::touch {

struct TouchPoint {
    float t = 0.0f;
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const TouchPoint&) const = default;
};

struct TouchTrack {
    std::vector<TouchPoint> points;

    // Times of the first and last point (0 without points).
    float begin() const { return points.empty() ? 0.0f : points.front().t; }
    float end() const { return points.empty() ? 0.0f : points.back().t; }

    bool operator==(const TouchTrack&) const = default;
};

}  // namespace engine::touch

#include "NimbaloApp/editing/items/ScreenPlane.h"

#include <algorithm>
#include <cmath>

namespace nimbalo::ScreenPlane {

namespace {

using Point = CanvasPoints::Point;

// The plane's unit square (u, v) as the frame shows it:
// x = (a u + b v + c) / w, y = (d u + e v + f) / w, w = g u + h v + 1.
struct SquareToFrame {
    double a, b, c, d, e, f, g, h;
};

// From the frame places of the square's corners (0, 0), (1, 0), (1, 1), (0, 1).
std::optional<SquareToFrame> fromCorners(const std::array<Point, 4>& q) {
    const auto [x0, y0] = q[0];
    const auto [x1, y1] = q[1];
    const auto [x2, y2] = q[2];
    const auto [x3, y3] = q[3];
    const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    const double den = dx1 * dy2 - dx2 * dy1;
    if (!(std::abs(den) > 1e-12)) return std::nullopt;
    const double g = (sx * dy2 - dx2 * sy) / den, h = (dx1 * sy - sx * dy1) / den;
    return SquareToFrame{x1 - x0 + g * x1, x3 - x0 + h * x3, x0, y1 - y0 + g * y1, y3 - y0 + h * y3, y0, g, h};
}

// The square's point shown at frame point p, on the eye's side of the plane.
std::optional<Point> toSquare(const SquareToFrame& m, Point p) {
    const auto [x, y] = p;
    const double a = m.a - m.g * x, b = m.b - m.h * x, d = m.d - m.g * y, e = m.e - m.h * y;
    const double det = a * e - b * d;
    if (!(std::abs(det) > 1e-12)) return std::nullopt;
    const double u = ((x - m.c) * e - b * (y - m.f)) / det;
    const double v = (a * (y - m.f) - (x - m.c) * d) / det;
    // The corner (0, 0) lies in front with w = 1: a point whose w has the other sign lies behind the eye.
    if (!std::isfinite(u) || !std::isfinite(v) || !(m.g * u + m.h * v + 1 > 0)) return std::nullopt;
    return Point{u, v};
}

}  // namespace

std::optional<Point> heldPoint(CanvasPoints& points, double at, const std::array<float, 4>& shown, Point p) {
    const double x = shown[0], y = shown[1], w = shown[2], h = shown[3];
    std::array<Point, 4> corners;
    const std::array<Point, 4> square{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    for (size_t i = 0; i < 4; ++i) {
        const auto q = points.framePoint(at, x + square[i].first * w, y + square[i].second * h);
        if (!q) return std::nullopt;
        corners[i] = *q;
    }
    const auto plane = fromCorners(corners);
    if (!plane) return std::nullopt;
    const auto uv = toSquare(*plane, p);
    if (!uv) return std::nullopt;
    return Point{x + std::clamp(uv->first, 0.0, 1.0) * w, y + std::clamp(uv->second, 0.0, 1.0) * h};
}

}  // namespace nimbalo::ScreenPlane

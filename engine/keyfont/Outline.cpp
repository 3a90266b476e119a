#include "engine/keyfont/Outline.h"

#include <algorithm>
#include <cmath>

namespace engine::keyfont {

namespace {

// Enough pieces for any glyph at any sensible scale; keeps a wild control
// point from asking for millions.
constexpr double kMaxPieces = 256.0;

double length(double x, double y) { return std::sqrt(x * x + y * y); }

// Pieces for a curve whose second difference is at most `dd` long: uniform
// steps of 1/n keep a curve with that much bend within the tolerance.
int pieces(double dd, double factor) {
    const double n = std::ceil(std::sqrt(dd * factor / kTolerance));
    if (!(n >= 1.0)) return 1;
    return static_cast<int>(std::min(n, kMaxPieces));
}

}  // namespace

Point Outline::map(double x, double y) const {
    return {pen + static_cast<float>(x) * scale, static_cast<float>(y) * scale};
}

void Outline::move_to(double x, double y) {
    close();
    contours.push_back({map(x, y)});
    open = true;
}

void Outline::line_to(double x, double y) {
    if (!open) {
        move_to(x, y);
        return;
    }
    contours.back().push_back(map(x, y));
}

void Outline::quad_to(double cx, double cy, double x, double y) {
    if (!open) {
        move_to(x, y);
        return;
    }
    std::vector<Point>& c = contours.back();
    const Point p0 = c.back(), p1 = map(cx, cy), p2 = map(x, y);
    // Error of n uniform steps is |p0 - 2 p1 + p2| / (4 n^2).
    const int n = pieces(length(double(p0[0]) - 2.0 * p1[0] + p2[0], double(p0[1]) - 2.0 * p1[1] + p2[1]), 0.25);
    for (int i = 1; i < n; ++i) {
        const double t = double(i) / n, s = 1.0 - t;
        const double a = s * s, b = 2.0 * s * t, d = t * t;
        c.push_back({static_cast<float>(a * p0[0] + b * p1[0] + d * p2[0]),
                     static_cast<float>(a * p0[1] + b * p1[1] + d * p2[1])});
    }
    c.push_back(p2);
}

void Outline::curve_to(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    if (!open) {
        move_to(x, y);
        return;
    }
    std::vector<Point>& c = contours.back();
    const Point p0 = c.back(), p1 = map(c1x, c1y), p2 = map(c2x, c2y), p3 = map(x, y);
    // Error of n uniform steps is at most 3 max|second difference| / (4 n^2).
    const double dd = std::max(
        length(double(p0[0]) - 2.0 * p1[0] + p2[0], double(p0[1]) - 2.0 * p1[1] + p2[1]),
        length(double(p1[0]) - 2.0 * p2[0] + p3[0], double(p1[1]) - 2.0 * p2[1] + p3[1]));
    const int n = pieces(dd, 0.75);
    for (int i = 1; i < n; ++i) {
        const double t = double(i) / n, s = 1.0 - t;
        const double a = s * s * s, b = 3.0 * s * s * t, d = 3.0 * s * t * t, e = t * t * t;
        c.push_back({static_cast<float>(a * p0[0] + b * p1[0] + d * p2[0] + e * p3[0]),
                     static_cast<float>(a * p0[1] + b * p1[1] + d * p2[1] + e * p3[1])});
    }
    c.push_back(p3);
}

void Outline::close() {
    if (!open) return;
    std::vector<Point>& c = contours.back();
    // Font outlines end on their start point; the fill closes contours itself.
    if (c.size() > 1 && c.back() == c.front()) c.pop_back();
    open = false;
}

}  // namespace engine::keyfont

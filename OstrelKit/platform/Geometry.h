#pragma once
// Plain geometry and range values shared by the framework's records.
#include <cmath>
#include <vector>

namespace ostrel {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Rect&) const = default;
};

// The box around the points; the zero rectangle for none.
inline Rect boundingBox(const std::vector<Point>& points) {
    if (points.empty()) return {};
    double x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Point& p : points) {
        x0 = std::fmin(x0, p.x);
        y0 = std::fmin(y0, p.y);
        x1 = std::fmax(x1, p.x);
        y1 = std::fmax(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A range that includes both ends, lower <= upper.
struct ClosedRange {
    double lower = 0;
    double upper = 0;
    bool contains(double v) const { return v >= lower && v <= upper; }
    bool operator==(const ClosedRange&) const = default;
};

}  // namespace ostrel

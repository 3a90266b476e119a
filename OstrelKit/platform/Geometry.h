#pragma once
// Plain geometry and range values shared by the framework's records.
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

// A range that includes both ends, lower <= upper.
struct ClosedRange {
    double lower = 0;
    double upper = 0;
    bool contains(double v) const { return v >= lower && v <= upper; }
    bool operator==(const ClosedRange&) const = default;
};

}  // namespace ostrel

#pragma once
// Glyph outlines in cap-height units and their fill into triangles.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::keyfont {

using Point = std::array<float, 2>;

// Curves are flattened to within this distance of the true curve (cap heights).
inline constexpr float kTolerance = 0.01f;

// A path under construction. Every point it receives, (x, y) in font units,
// is stored as (pen + x * scale, y * scale); curves are flattened on arrival.
struct Outline {
    std::vector<std::vector<Point>> contours;  // sub-paths, each implicitly closed
    float scale = 1.0f;
    float pen = 0.0f;   // x of the next glyph's origin; the width once the text is set
    bool open = false;  // the last contour is still being drawn

    // The receivers a font parser or a platform path walk feeds.
    void move_to(double x, double y);
    void line_to(double x, double y);
    void quad_to(double cx, double cy, double x, double y);
    void curve_to(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void close();

    Point map(double x, double y) const;
};

// Counts outline steps; a glyph with at least one step can be drawn.
struct Count {
    uint32_t segments = 0;
    void move_to(double, double) { ++segments; }
    void line_to(double, double) { ++segments; }
    void quad_to(double, double, double, double) { ++segments; }
    void curve_to(double, double, double, double, double, double) { ++segments; }
    void close() {}
};

// Filled lettering: triangles (three indices each, counter-clockwise seen
// from +z) over 2D vertices, and the advance of the whole text.
struct Filled {
    std::vector<Point> vertices;
    std::vector<uint32_t> indices;
    float width = 0.0f;
    bool operator==(const Filled&) const = default;
};

// Fills the outline with the non-zero rule, self-intersections resolved.
// None when the tessellator reports an error or a point is not finite.
std::optional<Filled> tessellate(const Outline& outline);

}  // namespace engine::keyfont

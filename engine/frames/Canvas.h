#pragma once
// The float RGBA raster the built-in device frames are drawn on, its rounded
// rectangles and metal finishes, and the shared arithmetic of every painter.
// Everything is 32-bit float, edges are anti-aliased analytically from a
// signed distance, and the only "noise" is a hash of the position, so the
// same calls always give the same pixels.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/util/Num.h"

namespace engine::frames {

// The NaN rules of engine::num (max/min ignore a NaN operand, clamp of NaN
// gives lo) written so that they inline in the per-pixel loops.
inline float maxf(float a, float b) { return (a > b || b != b) ? a : b; }
inline float minf(float a, float b) { return (a < b || b != b) ? a : b; }
inline float clampf(float v, float lo, float hi) { return minf(maxf(v, lo), hi); }

struct Color {
    float r = 0, g = 0, b = 0;
    bool operator==(const Color&) const = default;
};

inline Color grey(float v) { return {v, v, v}; }

// Corner radii top-left, top-right, bottom-right, bottom-left; then the
// rectangle in design units (x0 <= x1, y0 <= y1).
struct RoundRect {
    std::array<float, 4> radii{};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const RoundRect&) const = default;
};

inline RoundRect rect(float x0, float y0, float x1, float y1, float radius = 0) {
    return {{radius, radius, radius, radius}, x0, y0, x1, y1};
}

// A metal colour: `color` times a shade mapped onto floor..1, roughened by
// `grain` times cell noise.
struct Finish {
    Color color;
    float floor = 0;
    float grain = 0;
    bool operator==(const Finish&) const = default;
};

// One point of a piecewise-linear profile.
struct Knot {
    float at = 0, level = 0;
};

// Linear between knots, the first level before the first knot and the last
// level after the last one.
float profile_at(std::span<const Knot> knots, float u);

struct RimProfile {
    std::array<Knot, 7> knots{};
    float at(float u) const { return profile_at(knots, u); }
};

// Brightest three quarters of the way in: a flat band with a bright line by the glass.
inline constexpr RimProfile phone_profile{
    {{{0, 0.47f}, {0.3f, 0.66f}, {0.55f, 0.85f}, {0.74f, 1.0f}, {0.82f, 0.93f}, {0.9f, 0.62f}, {1.0f, 0.16f}}}};
// Brightest near the outside: a rounded-over edge.
inline constexpr RimProfile tablet_profile{
    {{{0, 0.5f}, {0.12f, 0.78f}, {0.26f, 0.9f}, {0.45f, 0.72f}, {0.6f, 0.58f}, {0.9f, 0.54f}, {1.0f, 0.2f}}}};

inline float smoothstep(float x) {
    const float t = clampf(x, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A value in [-1, 1], constant over each design-unit cell.
inline float cell_noise(float x, float y) {
    const auto cx = static_cast<uint32_t>(num::sat_cast<int32_t>(std::floor(x)));
    const auto cy = static_cast<uint32_t>(num::sat_cast<int32_t>(std::floor(y)));
    uint32_t h = (cx * 2654435761u) ^ (cy * 2246822519u);
    h ^= h >> 15;
    h *= 739982445u;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

// Signed distance to a rounded rectangle's outline in design units
// (negative inside) with the outward direction at the nearest point.
struct Edge {
    float d = 0;
    float nx = 0, ny = 0;
};

inline Edge edge(const RoundRect& s, float x, float y) {
    auto sgn = [](float v) { return v >= 0.0f ? 1.0f : -1.0f; };
    const float cx = (s.x0 + s.x1) / 2.0f;
    const float cy = (s.y0 + s.y1) / 2.0f;
    const float hx = (s.x1 - s.x0) / 2.0f;
    const float hy = (s.y1 - s.y0) / 2.0f;
    const float dx = x - cx;
    const float dy = y - cy;
    const float radius = dy < 0.0f ? (dx < 0.0f ? s.radii[0] : s.radii[1]) : (dx < 0.0f ? s.radii[3] : s.radii[2]);
    const float r = minf(minf(radius, hx), hy);
    const float qx = std::fabs(dx) - hx + r;
    const float qy = std::fabs(dy) - hy + r;
    if (qx > 0.0f && qy > 0.0f) {
        const float l = std::sqrt(qx * qx + qy * qy);
        return {l - r, sgn(dx) * qx / l, sgn(dy) * qy / l};
    }
    if (qx > qy) return {qx - r, sgn(dx), 0.0f};
    return {qy - r, 0.0f, sgn(dy)};
}

inline float distance(const RoundRect& shape, float x, float y) { return edge(shape, x, y).d; }

// A colour laid over a pixel with an opacity.
struct Paint {
    Color color;
    float opacity = 0;
};

class Canvas {
public:
    // A width x height canvas, all pixels transparent black.
    Canvas(uint32_t width, uint32_t height, float scale);

    // A canvas of the same picture that holds only `row_count` rows at a time,
    // starting at row 0 (see move_band). Operations change only the rows it
    // holds; since no pixel depends on another, a picture drawn band by band
    // equals one drawn whole. A band works on the caller's thread alone.
    static Canvas band(uint32_t width, uint32_t height, float scale, uint32_t row_count);
    // Holds the rows from `first_row` on instead, all transparent black.
    void move_band(uint32_t first_row);

    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    float scale() const { return scale_; }
    uint32_t first_row() const { return first_row_; }
    uint32_t row_count() const { return row_count_; }
    // Premultiplied R, G, B, A floats of the rows held, from the top.
    std::span<const float> pixels() const { return {pixels_.data(), num::byte_count(width_, row_count_, 4)}; }

    float coverage(float distance) const { return clampf(0.5f - scale_ * distance, 0.0f, 1.0f); }

    // The opaque colour over the shape, anti-aliased.
    void fill(const RoundRect& shape, Color color);
    // Erases the shape: every channel times (1 - coverage).
    void cut(const RoundRect& shape);

    // Calls shader(x, y) -> Paint at each pixel centre of the window of
    // `bounds` and lays the colour over the pixel with the opacity.
    template <class Shader>
    void paint(float x0, float y0, float x1, float y1, Shader&& shader) {
        visit(x0, y0, x1, y1, [&](float* px, float x, float y) {
            const Paint p = shader(x, y);
            blend(px, p.color, p.opacity);
        });
    }

    // Paints a shape whose colour and opacity come from a function of the
    // pixel centre and its edge sample: shader(x, y, Edge) -> Paint.
    template <class Shader>
    void shade(const RoundRect& shape, Shader&& shader) {
        paint(shape.x0, shape.y0, shape.x1, shape.y1,
              [&](float x, float y) { return shader(x, y, edge(shape, x, y)); });
    }

    // Like shade, for a shader that leaves every pixel deeper than `depth`
    // inside the outline unchanged; those pixels are not visited.
    template <class Shader>
    void shade_near(const RoundRect& shape, float depth, Shader&& shader) {
        visit_shape(
            shape, depth,
            [&](float* px, float x, float y, const Edge& e) {
                const Paint p = shader(x, y, e);
                blend(px, p.color, p.opacity);
            },
            [](float*, int64_t) {});
    }

    // Like shade, for a shader that gives the opaque colour `inside` to every
    // pixel deeper than `depth` inside the outline.
    template <class Shader>
    void shade_solid(const RoundRect& shape, float depth, Color inside, Shader&& shader) {
        visit_shape(
            shape, maxf(depth, 0.5f / scale_),
            [&](float* px, float x, float y, const Edge& e) {
                const Paint p = shader(x, y, e);
                blend(px, p.color, p.opacity);
            },
            [&](float* px, int64_t n) {
                for (; n > 0; --n, px += 4) blend(px, inside, 1.0f);
            });
    }

    // Visits the window of a shape like `visit`, calling near(pixel, x, y,
    // Edge) for each pixel, except that on each row the run of pixels lying
    // deeper than `depth` inside the outline goes to deep(first pixel, count)
    // instead. The distance is convex along a row, so that run is found by
    // walking in from both ends; `deep` must give what `near` would.
    template <class Near, class Deep>
    void visit_shape(const RoundRect& s, float depth, Near&& near, Deep&& deep) {
        int64_t i0, i1, j0, j1;
        if (!window(s.x0, s.y0, s.x1, s.y1, i0, i1, j0, j1)) return;
        const float limit = -(depth + 1.0f);  // a unit of slack for rounding
        for_rows(j0, j1, i1 - i0, [&](int64_t r0, int64_t r1) {
            for (int64_t j = r0; j < r1; ++j) {
                const float y = (static_cast<float>(j) + 0.5f) / scale_;
                float* line = row(j);
                auto at = [&](int64_t i) {
                    const float x = (static_cast<float>(i) + 0.5f) / scale_;
                    const Edge e = edge(s, x, y);
                    near(line + i * 4, x, y, e);
                    return e.d < limit;
                };
                int64_t a = i0;
                while (a < i1)
                    if (at(a++)) break;
                int64_t b = i1;
                while (b > a)
                    if (at(--b)) break;
                if (b > a) deep(line + a * 4, b - a);
            }
        });
    }

    // Calls f(pixel, x, y) for each pixel of the window of a design-unit
    // rectangle (widened by two pixels, clipped to the canvas), with (x, y)
    // the pixel centre in design units. Rows may run on several threads.
    template <class F>
    void visit(float x0, float y0, float x1, float y1, F&& f) {
        int64_t i0, i1, j0, j1;
        if (!window(x0, y0, x1, y1, i0, i1, j0, j1)) return;
        for_rows(j0, j1, i1 - i0, [&](int64_t r0, int64_t r1) {
            for (int64_t j = r0; j < r1; ++j) {
                const float y = (static_cast<float>(j) + 0.5f) / scale_;
                float* px = row(j) + i0 * 4;
                for (int64_t i = i0; i < i1; ++i, px += 4)
                    f(px, (static_cast<float>(i) + 0.5f) / scale_, y);
            }
        });
    }

    // P = (c, 1) * a + P * (1 - a), with a at most 1; nothing when a <= 0.
    static void blend(float* px, Color c, float a) {
        if (!(a > 0.0f)) return;
        a = minf(a, 1.0f);
        const float keep = 1.0f - a;
        px[0] = c.r * a + px[0] * keep;
        px[1] = c.g * a + px[1] * keep;
        px[2] = c.b * a + px[2] * keep;
        px[3] = a + px[3] * keep;
    }

    // Each channel clamped to 0..1, times 255, plus 0.5, truncated: the
    // bytes of the rows held.
    std::vector<uint8_t> to_rgba() const;
    // The same bytes written into their rows of a width x height x 4 picture.
    void write_rgba(uint8_t* picture) const;

private:
    Canvas(uint32_t width, uint32_t height, float scale, uint32_t row_count, bool parallel);

    bool window(float x0, float y0, float x1, float y1, int64_t& i0, int64_t& i1, int64_t& j0,
                int64_t& j1) const;
    void for_rows(int64_t j0, int64_t j1, int64_t columns, const std::function<void(int64_t, int64_t)>& rows) const;
    float* row(int64_t j) { return pixels_.data() + (j - first_row_) * static_cast<int64_t>(width_) * 4; }

    uint32_t width_ = 0, height_ = 0;
    float scale_ = 1;
    uint32_t first_row_ = 0, row_count_ = 0;
    bool parallel_ = true;
    std::vector<float> pixels_;
};

// The darker stripe of a phone's antenna line across the outer 0.86 * width
// of the rim band, inside a clip rectangle, at 55 % opacity.
struct AntennaBand {
    RoundRect shape;
    float width = 0;
    std::array<float, 4> clip{};  // x0, y0, x1, y1
    Color color;                  // the finish colour
    float grey = 0;
    float scale = 1;              // the canvas scale

    Paint operator()(float x, float y) const;
};

}  // namespace engine::frames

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
    const float t = num::clamp(x, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A value in [-1, 1], constant over each design-unit cell.
float cell_noise(float x, float y);

// Signed distance to a rounded rectangle's outline in design units
// (negative inside) with the outward direction at the nearest point.
struct Edge {
    float d = 0;
    float nx = 0, ny = 0;
};
float distance(const RoundRect& shape, float x, float y);
Edge edge(const RoundRect& shape, float x, float y);

// A colour laid over a pixel with an opacity.
struct Paint {
    Color color;
    float opacity = 0;
};

class Canvas {
public:
    // All pixels transparent black.
    Canvas(uint32_t width, uint32_t height, float scale);

    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    float scale() const { return scale_; }
    // Premultiplied R, G, B, A floats, rows from the top.
    std::span<const float> pixels() const { return pixels_; }

    float coverage(float distance) const { return num::clamp(0.5f - scale_ * distance, 0.0f, 1.0f); }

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
                float* px = pixels_.data() + (j * static_cast<int64_t>(width_) + i0) * 4;
                for (int64_t i = i0; i < i1; ++i, px += 4)
                    f(px, (static_cast<float>(i) + 0.5f) / scale_, y);
            }
        });
    }

    // P = (c, 1) * a + P * (1 - a), with a at most 1; nothing when a <= 0.
    static void blend(float* px, Color c, float a) {
        if (!(a > 0.0f)) return;
        a = num::fmin(a, 1.0f);
        const float keep = 1.0f - a;
        px[0] = c.r * a + px[0] * keep;
        px[1] = c.g * a + px[1] * keep;
        px[2] = c.b * a + px[2] * keep;
        px[3] = a + px[3] * keep;
    }

    // Each channel clamped to 0..1, times 255, plus 0.5, truncated.
    std::vector<uint8_t> to_rgba() const;

private:
    bool window(float x0, float y0, float x1, float y1, int64_t& i0, int64_t& i1, int64_t& j0,
                int64_t& j1) const;
    static void for_rows(int64_t j0, int64_t j1, int64_t columns,
                         const std::function<void(int64_t, int64_t)>& rows);

    uint32_t width_ = 0, height_ = 0;
    float scale_ = 1;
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

// Drawing programs of the laptop and the desktop displays: mostly lids,
// stands, feet and bodies shaded here rather than by the phone painters.
#include <cassert>

#include "engine/frames/Artwork.h"
#include "engine/frames/Painters.h"

namespace engine::frames::art {
namespace {

float noise(float x, float y) { return cell_noise(x, y); }

// Light from the outward normal of an outline: 1 facing up-left, 0 facing away.
float light_of(const Edge& e) { return 0.5f + 0.5f * (light_x * e.nx + light_y * e.ny); }

RoundRect screen_of(const FrameDesign& d, float grow = 0, float radius = 0) {
    return rect(d.x - grow, d.y - grow, d.x + d.screen_w + grow, d.y + d.screen_h + grow, radius);
}

// ---- MacBook Pro 14 ----

struct LaptopColor {
    Finish metal;
    float lid_band;
};
constexpr std::array<LaptopColor, 2> laptop_colors{{
    {{{0.95f, 0.95f, 0.955f}, 0.0f, 0.028f}, 0.12f},  // Silver
    {{{0.33f, 0.33f, 0.345f}, 0.25f, 0.1f}, 0.09f},   // Space Black
}};

constexpr std::array<Knot, 4> lid_edge_profile{{{0, 1}, {0.2f, 0.84f}, {0.4f, 0.6f}, {1, 0.52f}}};
constexpr std::array<Knot, 9> base_profile_a{
    {{0, 0.9f}, {0.45f, 0.98f}, {0.55f, 0.9f}, {0.64f, 0.58f}, {0.8f, 0.54f}, {0.87f, 0.8f}, {0.93f, 0.92f},
     {0.97f, 0.8f}, {1, 0.5f}}};
constexpr std::array<Knot, 6> base_profile_b{
    {{0, 0.5f}, {0.5f, 0.75f}, {0.64f, 0.2f}, {0.85f, 0.5f}, {0.93f, 1}, {1, 0.4f}}};

void laptop_foot(Canvas& canvas, float x0, float x1, float f) {
    canvas.shade({{0, 0, 12, 12}, x0, f - 12, x1, f + 18}, [&](float, float y, const Edge& e) {
        return Paint{grey(0.42f - 0.2f * smoothstep((y - f) / 16)), canvas.coverage(e.d)};
    });
}

void laptop_lid(Canvas& canvas, const RoundRect& lid, const LaptopColor& c) {
    const Finish& m = c.metal;
    const float k = canvas.scale();
    canvas.shade_near(lid, 19, [&](float x, float y, const Edge& e) {
        if (e.d < -19) return Paint{};
        if (e.d >= -8) {
            const float p = profile_at(lid_edge_profile, -e.d / 8);
            const float b = ((1 - m.floor) * p * (0.1f * light_of(e) + 0.9f) + m.floor) * (1 + noise(x, y) * m.grain);
            return Paint{tinted(m.color, b), canvas.coverage(e.d)};
        }
        // The dark band inside the metal edge ends, anti-aliased, 18 units in.
        return Paint{grey(c.lid_band), clampf(0.5f + (18 + e.d) * k, 0.0f, 1.0f)};
    });
}

void laptop_base(Canvas& canvas, const FrameDesign& d, const LaptopColor& c, bool space_black, float top,
                 float bottom) {
    const Finish& m = c.metal;
    const float w = d.width;
    canvas.shade({{10, 10, 64, 64}, 28, top, w - 28, bottom}, [&](float x, float y, const Edge& e) {
        const float t = (y - top) / 137;
        const float side = clampf(minf(x - 28, w - 28 - x) / 110, 0.0f, 1.0f);
        const float mix = space_black ? 0.55f + 0.45f * profile_at(base_profile_b, t) : 1.0f;
        const float b = ((1 - m.floor) * profile_at(base_profile_a, t) * mix * (0.62f + 0.38f * smoothstep(side)) +
                         m.floor) *
                        (1 + noise(x, y) * m.grain);
        return Paint{tinted(m.color, b), canvas.coverage(e.d)};
    });
}

void thumb_notch(Canvas& canvas, float cx, float top, const Finish& m) {
    const float x0 = cx - 331, x1 = cx + 331;
    canvas.shade({{0, 0, 34, 34}, x0, top - 20, x1, top + 45}, [&](float x, float y, const Edge& e) {
        if (y < top - 0.5f) return Paint{};  // the base's top edge line stays
        const float side = clampf(minf(x - x0, x1 - x) / 60, 0.0f, 1.0f);
        const float t = (y - top) / 45;
        const float b = ((smoothstep(side) * 0.34f + 0.72f) * (1 - 0.1f * smoothstep(t)) * (1 - m.floor) + m.floor) *
                        (1 + noise(x, y) * m.grain);
        const float rim_dark = 0.6f + 0.4f * smoothstep(-e.d / 3);
        const Color c = tinted(m.color, b);
        return Paint{{c.r * rim_dark, c.g * rim_dark, c.b * rim_dark}, canvas.coverage(e.d)};
    });
}

void macbook(Canvas& canvas, const FrameDesign& d, size_t color) {
    const LaptopColor& c = laptop_colors.at(color);
    const float cx = d.x + d.screen_w / 2;
    const float top = d.y + d.screen_h + 121;  // top of the base
    const float bottom = top + 137;
    laptop_foot(canvas, 263, 505, bottom);
    laptop_foot(canvas, d.width - 505, d.width - 263, bottom);
    const RoundRect lid{{58, 58, 26, 26}, d.x - 55, d.y - 55, d.x + d.screen_w + 55, top + 20};
    canvas.fill(lid, black);
    laptop_lid(canvas, lid, c);
    canvas.fill(rect(d.x - 37, d.y + d.screen_h + 36, d.x + d.screen_w + 37, d.y + d.screen_h + 61), grey(0.075f));
    canvas.cut(screen_of(d));
    canvas.fill({{0, 0, 18, 18}, cx - 184, d.y - 30, cx + 184, d.y + 63}, black);  // notch
    canvas.fill(rect(cx - 13, d.y + 4, cx + 13, d.y + 30, 13), grey(0.045f));     // camera ring
    lens(canvas, cx, d.y + 17, 5);
    laptop_base(canvas, d, c, color == 1, top, bottom);
    thumb_notch(canvas, cx, top, c.metal);
}

// ---- iMac 24 ----

struct DesktopColor {
    Color body, second;
};
constexpr std::array<DesktopColor, 7> imac_colors{{
    {{0.845f, 0.85f, 0.855f}, {0.83f, 0.83f, 0.84f}},  // Silver
    {{0.75f, 0.81f, 0.905f}, {0.72f, 0.77f, 0.875f}},  // Blue
    {{0.755f, 0.85f, 0.785f}, {0.73f, 0.81f, 0.75f}},  // Green
    {{0.98f, 0.935f, 0.745f}, {0.93f, 0.87f, 0.67f}},  // Yellow
    {{0.97f, 0.805f, 0.7f}, {0.94f, 0.79f, 0.72f}},    // Orange
    {{0.97f, 0.82f, 0.855f}, {0.93f, 0.74f, 0.78f}},   // Pink
    {{0.785f, 0.775f, 0.89f}, {0.75f, 0.73f, 0.85f}},  // Purple
}};

constexpr std::array<Knot, 7> imac_stand_profile{
    {{0, 0.88f}, {0.1f, 0.93f}, {0.45f, 1}, {0.8f, 0.985f}, {0.93f, 0.93f}, {0.985f, 0.86f}, {1, 0.7f}}};
constexpr std::array<Knot, 5> imac_foot_profile{{{0, 0.72f}, {0.12f, 1.06f}, {0.5f, 1.02f}, {0.85f, 0.95f}, {1, 0.8f}}};

void imac(Canvas& canvas, const FrameDesign& d, size_t color) {
    const DesktopColor& c = imac_colors.at(color);
    const float cx = d.x + d.screen_w / 2;
    const float x0 = cx - 561, x1 = cx + 561;
    const float below = d.y + d.screen_h;
    auto inset = [&](float x, float reach) { return clampf(minf(x - x0, x1 - x) / reach, 0.0f, 1.0f); };

    // Stand first: the body covers its top 30 units.
    canvas.shade(rect(x0, below + 562, x1, below + 1282), [&](float x, float y, const Edge& e) {
        const float t = (y - (below + 592)) / 690;
        const float b = profile_at(imac_stand_profile, t) * (0.94f + 0.06f * smoothstep(inset(x, 14))) *
                        (1 + 0.012f * noise(x, y));
        return Paint{tinted(c.second, b), canvas.coverage(e.d)};
    });
    canvas.shade({{0, 0, 12, 12}, x0, 3952, x1, 4002}, [&](float x, float y, const Edge& e) {
        const float b = profile_at(imac_foot_profile, (y - 3952) / 50) *
                        (1.08f - 0.08f * smoothstep(inset(x, 40))) * (1 + 0.012f * noise(x, y));
        return Paint{tinted(c.second, b), canvas.coverage(e.d)};
    });
    const Color pad = tinted(c.second, 0.55f);
    canvas.fill(rect(cx - 545, 4000, cx - 395, 4009, 3), pad);
    canvas.fill(rect(cx + 395, 4000, cx + 545, 4009, 3), pad);

    // Body: a light bezel panel over the chin line, the coloured chin below it.
    const float chin = below + 116;
    canvas.shade(rect(21, 32, d.width - 21, below + 592, 80), [&](float x, float y, const Edge& e) {
        const float f =
            (0.955f + 0.045f * smoothstep(clampf(-e.d / 4, 0.0f, 1.0f))) * (0.985f + 0.015f * light_of(e));
        Color col;
        if (y < chin) {
            const float b = f * (1.004f - 0.008f * y / chin);
            col = scaled({0.932f, 0.936f, 0.942f}, b, b, b);
        } else {
            const float b = f * (0.995f + 0.015f * (y - chin) / 476) * (1 + 0.006f * noise(x, y));
            col = tinted(c.body, b);
        }
        return Paint{col, canvas.coverage(e.d)};
    });
    canvas.fill(screen_of(d, 6, 6), grey(0.19f));
    canvas.cut(screen_of(d));
    canvas.fill(rect(cx - 21, 57, cx + 21, 99, 21), grey(0.075f));
    lens(canvas, cx, 78, 6);
}

// ---- Studio Display and Studio Display XDR ----

constexpr std::array<Knot, 7> studio_stand_profile{
    {{0, 0.84f}, {0.12f, 0.9f}, {0.5f, 0.965f}, {0.85f, 0.95f}, {0.96f, 0.9f}, {0.99f, 0.84f}, {1, 0.7f}}};
constexpr std::array<Knot, 5> studio_foot_profile{{{0, 0.66f}, {0.12f, 1.05f}, {0.5f, 1.02f}, {0.85f, 0.95f}, {1, 0.8f}}};
constexpr std::array<Knot, 4> xdr_stand_profile{{{0, 0.8f}, {0.1f, 0.9f}, {0.5f, 0.95f}, {1, 0.93f}}};
constexpr std::array<Knot, 5> xdr_foot_profile{{{0, 1.06f}, {0.1f, 1.02f}, {0.5f, 0.97f}, {0.85f, 0.9f}, {1, 0.74f}}};

Color studio_metal(float b) { return scaled({0.9f, 0.9f, 0.905f}, b, b, b); }

void studio(Canvas& canvas, const FrameDesign& d) {
    const float cx = d.x + d.screen_w / 2;
    const float yb = d.y + d.screen_h + 118;  // the body's bottom
    const float x0 = cx - 654, x1 = cx + 654;
    const float k = canvas.scale();
    auto inset = [&](float x) { return clampf(minf(x - x0, x1 - x) / 14, 0.0f, 1.0f); };

    // The stand with its round cable hole, lit from below inside the hole.
    const float hole_r = 176, hole_y = yb + 6;
    canvas.shade(rect(x0, yb - 30, x1, yb + 952), [&](float x, float y, const Edge& e) {
        const float dx = x - cx, dy = y - hole_y;
        const float dist = std::sqrt(dx * dx + dy * dy);
        const float out = dist - hole_r;
        const float a = canvas.coverage(e.d) * clampf(0.5f + out * k, 0.0f, 1.0f);
        if (!(a > 0)) return Paint{};
        const float ny = dist > 0 ? dy / dist : 0.0f;
        const float base = profile_at(studio_stand_profile, (y - yb) / 952) * (0.95f + 0.05f * smoothstep(inset(x)));
        const float h = 1 - smoothstep(clampf(out / 26, 0.0f, 1.0f));
        const float light = clampf(0.5f + 0.5f * ny, 0.0f, 1.0f);
        const float b = (base + h * (h * (0.9f + 0.22f * light) - base)) * (1 + 0.014f * noise(x, y));
        return Paint{studio_metal(b), a};
    });
    canvas.shade({{0, 0, 12, 12}, x0, yb + 952, x1, yb + 998}, [&](float x, float y, const Edge& e) {
        const float b = profile_at(studio_foot_profile, (y - (yb + 952)) / 46) * (1 + 0.014f * noise(x, y));
        return Paint{studio_metal(b), canvas.coverage(e.d)};
    });
    canvas.fill(rect(cx - 624, 4134, cx - 474, 4144, 3), grey(0.3f));
    canvas.fill(rect(cx + 474, 4134, cx + 624, 4144, 3), grey(0.3f));

    // A near-black front with a lit edge 3 units wide.
    canvas.shade_solid(rect(21, 22, d.width - 21, yb, 44), 3, grey(0.062f), [&](float, float, const Edge& e) {
        const float v =
            (light_of(e) * 0.16f + 0.14f) * (1 - smoothstep(clampf((-0.5f - e.d) / 2.5f, 0.0f, 1.0f))) + 0.062f;
        return Paint{grey(v), canvas.coverage(e.d)};
    });
    canvas.fill(screen_of(d, 6, 6), grey(0.12f));
    canvas.cut(screen_of(d));
    lens(canvas, cx, d.y - 71, 7);
}

struct XdrColor {
    Finish metal;
    float body_edge;
};
constexpr std::array<XdrColor, 2> xdr_colors{{
    {{{0.9f, 0.9f, 0.905f}, 0.0f, 0.014f}, 1.0f},  // Silver
    {{{0.27f, 0.27f, 0.28f}, 0.2f, 0.05f}, 0.5f},  // Black
}};

void xdr(Canvas& canvas, const FrameDesign& d, size_t color) {
    const XdrColor& c = xdr_colors.at(color);
    const Finish& m = c.metal;
    const float cx = d.x + d.screen_w / 2;
    const float yb = d.y + d.screen_h + 114;  // the body's bottom
    const float yf = d.height - 93;           // the top of the foot
    const float x0 = cx - 644, x1 = cx + 644;
    const float k = canvas.scale();
    auto inset = [&](float x, float reach) { return clampf(minf(x - x0, x1 - x) / reach, 0.0f, 1.0f); };
    // Red and green are one value in these colours.
    auto metal = [&](float b) { return tinted({m.color.r, m.color.r, m.color.b}, b); };

    // The stand with its elongated hole; it curves into the foot over its last 120 units.
    const RoundRect hole = rect(cx - 202, 2621.28f, cx + 202, 3411.28f, 202);
    canvas.shade(rect(x0, yb - 30, x1, yf + 2), [&](float x, float y, const Edge& e) {
        const Edge he = edge(hole, x, y);
        const float a = canvas.coverage(e.d) * clampf(0.5f + he.d * k, 0.0f, 1.0f);
        if (!(a > 0)) return Paint{};
        const float p = profile_at(xdr_stand_profile, (y - yb) / (yf - yb));
        const float u = smoothstep(clampf((y - (yf - 120)) / 120, 0.0f, 1.0f));
        float v = (0.1f * u * u + p * (1 - 0.56f * u * (1 - u))) * (0.94f + 0.06f * smoothstep(inset(x, 14)));
        const float w = 1 - smoothstep(clampf(he.d / 22, 0.0f, 1.0f));
        const float light = clampf(0.5f + 0.5f * he.ny, 0.0f, 1.0f);
        v = v + w * ((0.86f + 0.28f * light) - v);
        const float b = (v * (1 - m.floor) + m.floor) * (1 + noise(x, y) * m.grain);
        return Paint{metal(b), a};
    });
    canvas.shade({{0, 0, 14, 14}, x0, yf, x1, yf + 64}, [&](float x, float y, const Edge& e) {
        const float f = profile_at(xdr_foot_profile, (y - yf) / 64);
        const float b =
            ((1 - m.floor) * f * (0.72f + 0.28f * smoothstep(inset(x, 110))) + m.floor) * (1 + noise(x, y) * m.grain);
        return Paint{metal(b), canvas.coverage(e.d)};
    });
    canvas.fill(rect(cx - 584, 4569, cx - 444, 4579, 3), grey(0.2f));
    canvas.fill(rect(cx + 444, 4569, cx + 584, 4579, 3), grey(0.2f));

    // A near-black front with a lit edge 3.5 units wide.
    canvas.shade_solid(rect(20, 20, d.width - 20, yb, 30), 3.5f, grey(0.05f), [&](float, float, const Edge& e) {
        const float v = c.body_edge * (light_of(e) * 0.14f + 0.1f) *
                            (1 - smoothstep(clampf((-0.5f - e.d) / 3, 0.0f, 1.0f))) +
                        0.05f;
        return Paint{grey(v), canvas.coverage(e.d)};
    });
    canvas.fill(screen_of(d, 5, 5), grey(0.1f));
    canvas.cut(screen_of(d));
    lens(canvas, cx, d.y - 57, 6);
}

}  // namespace

void paint_computer(Canvas& canvas, FrameModel model, size_t color) {
    assert(model >= 9 && model <= 12);
    const FrameDesign& d = model_info(model).design;
    switch (model) {
        case 9: macbook(canvas, d, color); break;
        case 10: imac(canvas, d, color); break;
        case 11: studio(canvas, d); break;
        default: xdr(canvas, d, color); break;
    }
}

}  // namespace engine::frames::art

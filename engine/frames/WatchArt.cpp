// Drawing programs of the two watches: straps, case, crown and buttons.
#include <cassert>
#include <numbers>

#include "engine/frames/Artwork.h"
#include "engine/frames/Painters.h"

namespace engine::frames::art {
namespace {

constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;

float watch_light_of(const Edge& e) { return light_x * e.nx + light_y * e.ny; }

// ---- Apple Watch ----

struct WatchColor {
    Finish case_finish;
    Color band;
};
constexpr std::array<WatchColor, 2> watch_colors{{
    {{{0.2f, 0.2f, 0.21f}, 0.1f, 0.0f}, {0.215f, 0.215f, 0.22f}},  // Jet Black
    {{{0.9f, 0.9f, 0.905f}, 0.0f, 0.03f}, {0.8f, 0.83f, 0.87f}},   // Silver
}};

constexpr std::array<Knot, 5> upper_band_highlight{{{0, 2.5f}, {0.1f, 1.75f}, {0.28f, 1.3f}, {0.65f, 0.95f}, {1, 0.88f}}};
constexpr std::array<Knot, 4> lower_band_highlight{{{0, 1.75f}, {0.08f, 1.3f}, {0.3f, 0.95f}, {1, 0.88f}}};
constexpr std::array<Knot, 4> crown_profile{{{0, 0.02f}, {0.45f, 0.05f}, {0.8f, 0.36f}, {1, 0.2f}}};

// Jet Black case edge: a polished bevel from a base and a highlight profile over the depth.
std::array<Knot, 9> jet_base_profile(float mid) {
    return {{{0, 0.08f}, {1.5f, 0.3f}, {4, 0.81f}, {7, 0.6f}, {9, 0.5f}, {10.5f, 0.1f}, {13, 0.1f + 0.3f * mid},
             {33, 0.04f + 0.16f * mid}, {35.5f, 0}}};
}
constexpr std::array<Knot, 10> jet_highlight_profile{
    {{0, 0.1f}, {2.5f, 0.04f}, {4, 0.68f}, {6, 0.43f}, {8, 0.3f}, {10, 0.2f}, {12, 0.02f}, {14, 0.15f}, {16, 0.01f},
     {36, 0}}};

void watch_bands(Canvas& canvas, const FrameDesign& d, const WatchColor& c, bool silver) {
    const float sx = 260;
    const float mid = d.height / 2;
    const float half_len = (d.height - 36) / 2;  // the strap runs from y 18 to H - 18
    const float cap = 64;
    canvas.paint(sx - 400, 18, sx + 400, d.height - 18, [&](float x, float y) {
        const bool upper = y < mid;
        const float t = upper ? clampf((y - 18) / 123, 0.0f, 1.0f)
                              : clampf((d.height - 18 - y) / 123, 0.0f, 1.0f);
        const float hw = 119 + 20 * t * t * t;
        // Distance to the strap: its half-width follows the row, its free ends are rounded.
        const float qx = std::fabs(x - sx) - hw + cap;
        const float qy = std::fabs(y - mid) - half_len + cap;
        const float dist = (qx > 0 && qy > 0 ? std::sqrt(qx * qx + qy * qy) : maxf(qx, qy)) - cap;
        const float a = canvas.coverage(dist);
        if (!(a > 0)) return Paint{};
        float v = profile_at(upper ? std::span<const Knot>(upper_band_highlight) : lower_band_highlight, t);
        if (silver) v = 1 + 0.25f * (v - 1);
        const float q = clampf((hw - std::fabs(x - sx)) / 22, 0.0f, 1.0f);
        return Paint{tinted(c.band, v * (0.78f + 0.22f * smoothstep(q))), a};
    });
}

void watch_case_edge(Canvas& canvas, const RoundRect& body, const WatchColor& c, bool silver) {
    const Finish& f = c.case_finish;
    const float sx = (body.x0 + body.x1) / 2;
    canvas.shade_near(body, 37, [&](float x, float y, const Edge& e) {
        const float depth = -e.d;
        if (!(depth < 37)) return Paint{};
        const float a = canvas.coverage(e.d);
        const float l = watch_light_of(e);
        const float dep = maxf(depth, 0.0f);
        if (silver && dep <= 13) {
            const float t = dep / 13;
            const float p = phone_profile.at(t);
            const float b = ((0.5f + 0.5f * l) * 0.16f + 0.84f) *
                            (1 - 0.28f * (1 - smoothstep(clampf(2 * t, 0.0f, 1.0f))) * maxf(-l, 0.0f)) *
                            (p * (1 - f.floor) + f.floor) * (1 + cell_noise(x, y) * f.grain * (1 - 0.5f * t));
            return Paint{tinted(f.color, b), a};
        }
        if (silver) {
            // A dark inner zone with a faint line just inside the metal band.
            const float glow = dep < 14.5f ? smoothstep((dep - 13) / 1.5f) : std::exp(-(dep - 14.5f) / 3);
            const float k = 0.3f * glow * (0.8f + 0.2f * maxf(l, 0.0f));
            const Color col{(0.75f + 0.25f * f.color.r) * k, (0.75f + 0.25f * f.color.g) * k,
                            (0.75f + 0.25f * f.color.b) * k};
            return Paint{col, a};
        }
        // Jet Black: dark polished metal with sharp highlights where the outline runs straight.
        const float near_mid = 1 - smoothstep(clampf((std::fabs(x - sx) - 60) / 130, 0.0f, 1.0f));
        const auto base_profile = jet_base_profile(near_mid);
        const float lit = 0.5f + 0.5f * l;
        const float nx2 = e.nx * e.nx, ny2 = e.ny * e.ny;
        const float specular = nx2 * nx2 * nx2 * nx2 + ny2 * ny2 * ny2 * ny2;
        const float shade = f.floor + (1 - f.floor) * profile_at(base_profile, dep) * (0.7f + 0.3f * lit);
        const float glint = 0.6f * profile_at(jet_highlight_profile, dep) * specular * (0.45f + 0.55f * lit);
        const Color col{clampf(f.color.r * shade + glint, 0.0f, 1.0f),
                        clampf(f.color.g * shade + glint, 0.0f, 1.0f),
                        clampf(f.color.b * shade + glint, 0.0f, 1.0f)};
        return Paint{col, a};
    });
}

void apple_watch(Canvas& canvas, const FrameDesign& d, size_t color) {
    const WatchColor& c = watch_colors.at(color);
    const bool silver = color == 1;
    const RoundRect body = rect(d.x - 36, d.y - 36, d.x + d.screen_w + 36, d.y + d.screen_h + 36, d.corner + 36);
    watch_bands(canvas, d, c, silver);
    const RoundRect crown_shape = rect(body.x1 - 12, d.y + 87, body.x1 + 22, d.y + 167, 16);
    if (silver) {
        crown(canvas, crown_shape, c.case_finish, 7, 0.4f, 0.95f);
    } else {
        canvas.shade(crown_shape, [&](float x, float y, const Edge& e) {
            const float ridge = 0.75f + 0.25f * (0.5f + 0.5f * std::sin(two_pi * (y - crown_shape.y0) / 7));
            return Paint{grey(profile_at(crown_profile, (x - body.x1) / 22) * ridge), canvas.coverage(e.d)};
        });
    }
    canvas.fill(body, black);
    watch_case_edge(canvas, body, c, silver);
    canvas.cut(rect(d.x, d.y, d.x + d.screen_w, d.y + d.screen_h, d.corner));
}

// ---- Apple Watch Ultra ----

struct UltraColor {
    Finish case_finish;
    Color weave, side, stripe;
};
constexpr std::array<UltraColor, 2> ultra_colors{{
    {{{0.98f, 0.935f, 0.885f}, 0.0f, 0.03f}, {0.62f, 0.52f, 0.41f}, {0.56f, 0.55f, 0.52f}, {0.83f, 0.46f, 0.13f}},
    {{{0.4f, 0.4f, 0.41f}, 0.12f, 0.07f}, {0.19f, 0.19f, 0.195f}, {0.27f, 0.27f, 0.28f}, {0.12f, 0.12f, 0.125f}},
}};

// Brightness of a metal part from a shade before the finish's floor and grain.
float metal(const Finish& f, float shade, float x, float y) {
    return (f.floor + (1 - f.floor) * shade) * (1 + cell_noise(x, y) * f.grain);
}

void ultra_shoulders(Canvas& canvas, const Finish& f) {
    for (const float y0 : {122.0f, 621.0f}) {
        canvas.shade(rect(115, y0, 505, y0 + 198, 40), [&](float x, float y, const Edge& e) {
            const float b = (f.floor + (1 - f.floor) * 0.54f * (1.04f - 0.12f * clampf((y - y0) / 60, 0.0f, 1.0f)) *
                                           (0.8f + 0.2f * smoothstep(clampf(-e.d / 3, 0.0f, 1.0f)))) *
                            (1 + cell_noise(x, y) * f.grain);
            return Paint{tinted(f.color, b), canvas.coverage(e.d)};
        });
    }
}

void ultra_bands(Canvas& canvas, const FrameDesign& d, const UltraColor& c) {
    const RoundRect strap = rect(310 - 161, 9, 310 + 161, d.height - 9, 36);
    canvas.paint(-90, 9, 710, d.height - 9, [&](float x, float y) {
        const float a = canvas.coverage(distance(strap, x, y));
        if (!(a > 0)) return Paint{};
        const float e = 161 - std::fabs(x - 310);
        Color col;
        float b;
        if (e < 15) {
            col = c.stripe;
            b = 1.05f - 0.23f * e / 15;
        } else if (e < 38) {
            // Ribs across the strap, the two halves of the side band half a rib apart.
            col = c.side;
            const float o = e < 26.5f ? 0.0f : 4.5f;
            b = 0.84f + 0.28f * smoothstep(clampf((std::sin(two_pi * (y + o) / 9) + 0.2f) / 0.4f, 0.0f, 1.0f));
        } else {
            col = c.weave;
            const float w1 = std::sin(0.62f * (x + y));
            const float w2 = std::sin(0.62f * (x - y));
            b = 0.9f + 0.06f * (w1 + w2) + 0.04f * w1 * w2;
        }
        // Shaded where the strap goes under the case shoulders.
        const float gap = y < d.height / 2 ? 122 - y : y - 819;
        b *= 1 - 0.3f * (1 - smoothstep(clampf(gap / 24, 0.0f, 1.0f)));
        return Paint{tinted(col, b), a};
    });
}

// A metal part lit across x by a profile, darkened towards its outline.
void ultra_part(Canvas& canvas, const RoundRect& shape, const Finish& f, std::span<const Knot> across) {
    canvas.shade(shape, [&](float x, float y, const Edge& e) {
        const float u = clampf((x - shape.x0) / (shape.x1 - shape.x0), 0.0f, 1.0f);
        const float top = 0.9f + 0.1f * smoothstep((y - shape.y0) / 20);
        const float rim_light = 0.6f + 0.4f * smoothstep(-e.d / 2);
        return Paint{tinted(f.color, metal(f, profile_at(across, u) * top * rim_light, x, y)), canvas.coverage(e.d)};
    });
}

constexpr std::array<Knot, 4> button_across{{{0, 0.55f}, {0.35f, 0.95f}, {0.75f, 0.85f}, {1, 0.6f}}};
constexpr std::array<Knot, 4> guard_across{{{0, 0.6f}, {0.3f, 0.95f}, {0.7f, 0.8f}, {1, 0.5f}}};

void ultra_case(Canvas& canvas, const Finish& f) {
    canvas.shade(rect(52, 160, 568, 781, 160), [&](float x, float y, const Edge& e) {
        const float t = clampf(-e.d / 27, 0.0f, 1.0f);
        const float side = 0.84f + 0.16f * (0.5f + 0.5f * watch_light_of(e));
        return Paint{tinted(f.color, metal(f, phone_profile.at(t) * side, x, y)), canvas.coverage(e.d)};
    });
}

void apple_watch_ultra(Canvas& canvas, const FrameDesign& d, size_t color) {
    const UltraColor& c = ultra_colors.at(color);
    const Finish& f = c.case_finish;
    ultra_shoulders(canvas, f);
    ultra_bands(canvas, d, c);
    ultra_part(canvas, rect(45, 296, 62, 430, 8), f, button_across);  // action button
    ultra_part(canvas, rect(45, 470, 62, 600, 8), f, button_across);
    ultra_part(canvas, rect(554, 290, 602, 645, 20), f, guard_across);  // crown guard
    crown(canvas, rect(572, 328, 605, 445, 13), f, 18.5f, 0.36f, 0.76f);
    ultra_part(canvas, rect(590, 500, 626, 640, 10), f, button_across);  // side button
    ultra_case(canvas, f);
    canvas.fill(rect(d.x - 20, d.y - 20, d.x + d.screen_w + 20, d.y + d.screen_h + 20, d.corner + 20), black);
    canvas.cut(rect(d.x, d.y, d.x + d.screen_w, d.y + d.screen_h, d.corner));
}

}  // namespace

void paint_watch(Canvas& canvas, FrameModel model, size_t color) {
    assert(model == 13 || model == 14);
    const FrameDesign& d = model_info(model).design;
    if (model == 13)
        apple_watch(canvas, d, color);
    else
        apple_watch_ultra(canvas, d, color);
}

}  // namespace engine::frames::art

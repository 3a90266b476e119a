#include "engine/frames/Painters.h"

#include <algorithm>
#include <numbers>

namespace engine::frames {
namespace {

// The light comes from above and slightly left.
constexpr float light_x = -0.24f;
constexpr float light_y = -0.97f;

Color times(const Color& c, float s) {
    return {clampf(c.r * s, 0.0f, 1.0f), clampf(c.g * s, 0.0f, 1.0f), clampf(c.b * s, 0.0f, 1.0f)};
}

constexpr std::array<Knot, 5> crown_across{{{0, 0.55f}, {0.25f, 1.0f}, {0.6f, 0.9f}, {0.9f, 0.62f}, {1.0f, 0.45f}}};

}  // namespace

void rim(Canvas& canvas, const RoundRect& shape, const Finish& finish, const RimProfile& profile, float band,
         float inner) {
    const float reach = band + inner + 1.0f;
    const float scale = canvas.scale();
    auto paint = [&](float* px, float x, float y, const Edge& e) {
        const float cov = canvas.coverage(e.d);
        const float t = -e.d;
        if (t > reach || cov <= 0.0f) return;
        const float lit = e.nx * light_x + e.ny * light_y;
        if (t <= band) {
            const float u = clampf(t / band, 0.0f, 1.0f);
            const float level = profile.at(u);
            const float side = 0.84f + 0.16f * (0.5f + 0.5f * lit);
            const float shadow = 1.0f - 0.28f * maxf(-lit, 0.0f) * (1.0f - smoothstep(2.0f * u));
            const float g = 1.0f + finish.grain * cell_noise(x, y) * (1.0f - 0.5f * u);
            const float shade = g * side * shadow * (finish.floor + (1.0f - finish.floor) * level);
            const float a =
                inner > 0.0f ? cov : cov * clampf(0.5f - scale * (t - band), 0.0f, 1.0f);
            Canvas::blend(px, times(finish.color, shade), a);
            return;
        }
        if (!(inner > 0.0f)) return;
        // A thin bright line just inside the band's end, further in where the edge faces the light.
        const float l = maxf(lit, 0.0f);
        const float v = t - band - 1.5f - 5.0f * l;
        const float glow = v < 0.0f ? smoothstep((v + 1.5f) / 1.5f) : std::exp(-v / 3.2f);
        const float k = 0.34f * glow * (0.8f + 0.2f * l);
        const Color c{(0.75f + 0.25f * finish.color.r) * k, (0.75f + 0.25f * finish.color.g) * k,
                      (0.75f + 0.25f * finish.color.b) * k};
        Canvas::blend(px, c, cov);
    };
    canvas.visit_shape(shape, reach, paint, [](float*, int64_t) {});
}

void top_button(Canvas& canvas, const Finish& finish, float edge_y, float x0, float x1, float depth) {
    const RoundRect shape = rect(x0, edge_y - depth, x1, edge_y + 6.0f, 5.0f);
    canvas.visit(shape.x0, shape.y0, shape.x1, shape.y1, [&](float* px, float x, float y) {
        const float u = clampf((edge_y - y) / depth, 0.0f, 1.0f);
        const float rows =
            0.45f + 0.55f * smoothstep(u / 0.3f) * (1.0f - 0.15f * smoothstep((u - 0.6f) / 0.4f));
        const float d = distance(shape, x, y);
        const float cov = canvas.coverage(d);
        if (cov <= 0.0f) return;
        const float across = maxf(smoothstep(minf(x - x0, x1 - x) / 8.0f), 0.5f);
        const float edge_light = 0.5f + 0.5f * smoothstep(-d / 2.0f);
        const float g = 1.0f + 0.5f * finish.grain * cell_noise(x, y);
        const float shade = finish.floor + (1.0f - finish.floor) * g * rows * across * edge_light;
        Canvas::blend(px, times(finish.color, shade), cov);
    });
}

void side_button(Canvas& canvas, const Finish& finish, float edge_x, float direction, float y0, float y1,
                 float depth) {
    const bool left = direction < 0.0f;
    const float dir = left ? -1.0f : 1.0f;
    const RoundRect shape =
        left ? rect(edge_x - depth, y0, edge_x + 6.0f, y1, 5.0f) : rect(edge_x - 6.0f, y0, edge_x + depth, y1, 5.0f);
    canvas.visit(shape.x0, shape.y0, shape.x1, shape.y1, [&](float* px, float x, float y) {
        // Darker towards the upper end, a highlight just above the lower end.
        const float top = 1.0f - 0.45f * (1.0f - smoothstep((y - y0) / 10.0f));
        const float glow =
            0.22f * (1.0f - smoothstep((y1 - y - 4.0f) / 12.0f)) * smoothstep((y1 - y) / 4.0f);
        const float d = distance(shape, x, y);
        const float cov = canvas.coverage(d);
        if (cov <= 0.0f) return;
        const float u = clampf(dir * (x - edge_x) / depth, 0.0f, 1.0f);
        const float across =
            0.42f + 0.58f * smoothstep(u / 0.3f) * (1.0f - 0.2f * smoothstep((u - 0.6f) / 0.4f));
        const float edge_light = 0.5f + 0.5f * smoothstep(-d / 2.0f);
        const float g = 1.0f + 0.5f * finish.grain * cell_noise(x, y);
        const float shade = finish.floor + (1.0f - finish.floor) * g * (top * across + glow) * edge_light;
        Canvas::blend(px, times(finish.color, shade), cov);
    });
}

void lens(Canvas& canvas, float cx, float cy, float r) {
    const Color base{0.03f, 0.036f, 0.046f};
    const float reach = 2.4f * r;
    const float scale = canvas.scale();
    canvas.visit(cx - reach, cy - reach, cx + reach, cy + reach, [&](float* px, float x, float y) {
        const float dx = x - cx;
        const float dy = y - cy;
        const float dist = std::sqrt(dx * dx + dy * dy);
        const float rho = dist / r;
        // A soft dark surround, full out to 1.2 r and gone at 2.6 r.
        const float halo = 0.9f * (1.0f - smoothstep((dist - 1.2f * r) / (1.4f * r)));
        if (dist >= r + 1.0f) {
            Canvas::blend(px, base, halo);
            return;
        }
        const float v = clampf(0.5f - 0.5f * dy / r, 0.0f, 1.0f);
        const Color tint{0.13f - 0.11f * v, 0.02f + 0.08f * v, 0.26f - 0.06f * v};
        const float ring = smoothstep((rho - 0.72f) / 0.18f) * (1.0f - smoothstep((rho - 0.9f) / 0.1f));
        const float gy = dy + r / 2.0f;
        const float glint = 0.22f * std::exp(-(dx * dx + gy * gy) / (0.06f * (r * r)));
        const Color glass{tint.r * (1.0f - 0.4f * rho) + 0.03f * ring + 0.2f * glint,
                          tint.g * (1.0f - 0.4f * rho) + 0.1f * ring + 0.8f * glint,
                          tint.b * (1.0f - 0.3f * rho) + 0.12f * ring + glint};
        const float cov = clampf(0.5f - scale * (dist - r), 0.0f, 1.0f);
        const Color c{base.r + (glass.r - base.r) * cov, base.g + (glass.g - base.g) * cov,
                      base.b + (glass.b - base.b) * cov};
        Canvas::blend(px, c, halo + cov * (1.0f - halo));
    });
}

void crown(Canvas& canvas, const RoundRect& shape, const Finish& finish, float period, float low, float high) {
    const float h = shape.y1 - shape.y0;
    const float w = shape.x1 - shape.x0;
    constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;
    canvas.visit(shape.x0, shape.y0, shape.x1, shape.y1, [&](float* px, float x, float y) {
        const float wave =
            smoothstep((0.5f + 0.5f * std::sin(two_pi * (y - shape.y0) / period) - 0.15f) / 0.6f);
        const float ridge = low + (high - low) * wave;
        const float fall = 1.0f - 0.28f * (y - shape.y0) / h;
        const float d = distance(shape, x, y);
        const float cov = canvas.coverage(d);
        if (cov <= 0.0f) return;
        const float across = profile_at(crown_across, clampf((x - shape.x0) / w, 0.0f, 1.0f));
        const float edge_light = 0.55f + 0.45f * smoothstep(-d / 2.5f);
        const float shade = (1.0f + finish.grain * cell_noise(x, y)) *
                            (finish.floor + (1.0f - finish.floor) * edge_light * ridge * across * fall);
        Canvas::blend(px, times(finish.color, shade), cov);
    });
}

}  // namespace engine::frames

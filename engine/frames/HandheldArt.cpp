// Drawing programs of the phones, the foldable's two screens and the tablets.
#include <cassert>

#include "engine/frames/Artwork.h"
#include "engine/frames/Painters.h"

namespace engine::frames::art {
namespace {

// Finishes in the order of each model's colour list.
constexpr std::array<Finish, 6> iphone_finishes{{
    {{0.95f, 0.95f, 0.955f}, 0.0f, 0.035f},  // Silver
    {{0.31f, 0.31f, 0.32f}, 0.3f, 0.16f},    // Black
    {{0.3f, 0.37f, 0.52f}, 0.15f, 0.1f},     // Blue
    {{0.96f, 0.58f, 0.34f}, 0.0f, 0.045f},   // Orange
    {{0.58f, 0.31f, 0.35f}, 0.12f, 0.09f},   // Burgundy
    {{0.8f, 0.87f, 0.97f}, 0.0f, 0.035f},    // Glacier
}};
constexpr std::array<Finish, 2> duo_finishes{{
    {{0.27f, 0.32f, 0.47f}, 0.15f, 0.1f},  // Night Sky
    {{0.95f, 0.94f, 0.91f}, 0.0f, 0.03f},  // Star White
}};
constexpr std::array<Finish, 4> pixel_finishes{{
    {{0.78f, 0.8f, 0.8f}, 0.2f, 0.02f},    // Obsidian
    {{0.95f, 0.92f, 0.86f}, 0.0f, 0.02f},  // Porcelain
    {{0.66f, 0.72f, 0.8f}, 0.1f, 0.02f},   // Moonstone
    {{0.84f, 0.91f, 0.84f}, 0.0f, 0.02f},  // Jade
}};
constexpr std::array<Finish, 4> galaxy_finishes{{
    {{0.34f, 0.34f, 0.35f}, 0.3f, 0.12f},  // Black
    {{0.44f, 0.4f, 0.64f}, 0.15f, 0.08f},  // Cobalt Violet
    {{0.8f, 0.81f, 0.83f}, 0.0f, 0.05f},   // Silver Shadow
    {{0.93f, 0.93f, 0.92f}, 0.0f, 0.04f},  // White
}};
constexpr std::array<Finish, 2> ipad_finishes{{
    {{0.92f, 0.92f, 0.93f}, 0.0f, 0.03f},  // Silver
    {{0.3f, 0.3f, 0.31f}, 0.3f, 0.14f},    // Space Black
}};

const Finish& finish_of(FrameModel model, size_t color) {
    switch (model) {
        case 0: case 1: return iphone_finishes.at(color);
        case 2: case 3: return duo_finishes.at(color);
        case 4: case 5: return pixel_finishes.at(color);
        case 6: return galaxy_finishes.at(color);
        default: return ipad_finishes.at(color);
    }
}

RoundRect handheld_screen_of(const FrameDesign& d) {
    return rect(d.x, d.y, d.x + d.screen_w, d.y + d.screen_h, d.corner);
}

void iphone(Canvas& canvas, const FrameDesign& d, const Finish& f) {
    const RoundRect body = rect(d.x - 48, d.y - 48, d.x + d.screen_w + 48, d.y + d.screen_h + 48, d.corner + 48);
    const float cx = (body.x0 + body.x1) / 2.0f;
    side_button(canvas, f, body.x0, -1, 580, 705, 8);  // action button
    side_button(canvas, f, body.x0, -1, 797, 1000, 8);
    side_button(canvas, f, body.x0, -1, 1054, 1257, 8);
    side_button(canvas, f, body.x1, +1, 867, 1187, 8);
    canvas.fill(body, black);
    rim(canvas, body, f, phone_profile, 21, 14);

    const float band = 21;
    const float grey_level = (f.color.r + f.color.g + f.color.b) / 3.0f;
    auto antenna = [&](float x0, float y0, float x1, float y1) {
        const AntennaBand shader{body, band, {x0, y0, x1, y1}, f.color, grey_level, canvas.scale()};
        canvas.paint(x0, y0, x1, y1, shader);
    };
    const float half = 13.5f;
    const float upper = body.y0 + 291;
    const float lower = body.y1 - 291;
    antenna(body.x0 - 1, upper - half, body.x0 + band, upper + half);
    antenna(body.x1 - band, upper - half, body.x1 + 1, upper + half);
    antenna(body.x0 - 1, lower - half, body.x0 + band, lower + half);
    antenna(body.x1 - band, lower - half, body.x1 + 1, lower + half);
    const float top_x = body.x1 - 312;
    const float bottom_x = body.x0 + 312;
    antenna(top_x - half, body.y0 - 1, top_x + half, body.y0 + band);
    antenna(bottom_x - half, body.y1 - band, bottom_x + half, body.y1 + 1);

    canvas.cut(handheld_screen_of(d));
    canvas.fill(rect(cx - 141, d.y + 42, cx + 141, d.y + 152, 55), black);  // camera island
    lens(canvas, cx + 86, d.y + 97, 12);
}

void duo_inner(Canvas& canvas, const FrameDesign& d, const Finish& f) {
    const RoundRect body = rect(d.x - 66, d.y - 66, d.x + d.screen_w + 66, d.y + d.screen_h + 66, d.corner + 66);
    side_button(canvas, f, body.x0, -1, 560, 730, 7);
    side_button(canvas, f, body.x0, -1, 800, 1040, 7);
    top_button(canvas, f, body.y0, 1000, 1250, 7);
    canvas.fill(body, black);
    rim(canvas, body, f, phone_profile, 13, 12);
    canvas.cut(handheld_screen_of(d));
}

constexpr std::array<Knot, 4> hinge_profile{{{0, 0.45f}, {0.3f, 1.0f}, {0.5f, 0.8f}, {1.0f, 0.5f}}};

void duo_outer(Canvas& canvas, const FrameDesign& d, const Finish& f) {
    // The closed phone's hinge runs down its left side.
    canvas.shade(rect(12, 22, 66, d.height - 22, 18), [&](float x, float y, const Edge& e) {
        const float p = profile_at(hinge_profile, clampf((x - 12) / 40, 0.0f, 1.0f));
        const float b = (p * (1 - f.floor) + f.floor) * (1 + cell_noise(x, y) * f.grain);
        return Paint{tinted(f.color, b), canvas.coverage(e.d)};
    });
    top_button(canvas, f, 14, 932, 1082, 7);
    top_button(canvas, f, 14, 1132, 1302, 7);
    const RoundRect body{{34, 158, 158, 34}, 44, 14, 1552, 2148};
    canvas.fill(body, black);
    rim(canvas, body, f, phone_profile, 13, 12);
    canvas.cut({{24, 108, 108, 24}, d.x, d.y, d.x + d.screen_w, d.y + d.screen_h});
    canvas.fill(rect(1342, 132, 1430, 220, 44), black);  // camera ring
    lens(canvas, 1386, 176, 17);
}

// Android phones are laid out in millimetres of the real device.
struct AndroidMetrics {
    float device_mm, bezel_mm, rim_u, second;
    const RimProfile* profile;
    float button1[2], button2[2];
    float camera_mm, camera_radius_mm;
};

const AndroidMetrics& android_metrics(FrameModel model) {
    static const AndroidMetrics metrics[3] = {
        {72.0f, 2.9f, 1.3f, 10, &phone_profile, {0.276f, 0.356f}, {0.404f, 0.538f}, 8.1f, 2.2f},
        {76.6f, 2.9f, 1.3f, 10, &phone_profile, {0.276f, 0.356f}, {0.404f, 0.538f}, 8.1f, 2.2f},
        {78.1f, 2.5f, 1.07f, 8, &tablet_profile, {0.1855f, 0.3085f}, {0.367f, 0.447f}, 6.1f, 1.6f},
    };
    return metrics[model - 4];
}

void android(Canvas& canvas, FrameModel model, const FrameDesign& d, const Finish& f) {
    const AndroidMetrics& s = android_metrics(model);
    const float u = d.screen_w / (s.device_mm - 2.0f * s.bezel_mm);
    const float bu = s.bezel_mm * u;
    const RoundRect body = rect(d.x - bu, d.y - bu, d.x + d.screen_w + bu, d.y + d.screen_h + bu,
                                maxf(d.corner + bu, 0.0f));
    const float hb = body.y1 - body.y0;
    const float cx = (body.x0 + body.x1) / 2.0f;
    side_button(canvas, f, body.x1, +1, body.y0 + s.button1[0] * hb, body.y0 + s.button1[1] * hb, 7);
    side_button(canvas, f, body.x1, +1, body.y0 + s.button2[0] * hb, body.y0 + s.button2[1] * hb, 7);
    canvas.fill(body, black);
    rim(canvas, body, f, *s.profile, s.rim_u * u, s.second);
    canvas.cut(handheld_screen_of(d));
    const float r = s.camera_radius_mm * u;
    const float cy = body.y0 + s.camera_mm * u;
    canvas.fill(rect(cx - r, cy - r, cx + r, cy + r, r), black);  // camera hole
    lens(canvas, cx, cy, 0.42f * r);
}

void ipad(Canvas& canvas, const FrameDesign& d, const Finish& f) {
    const RoundRect body = rect(d.x - 91, d.y - 91, d.x + d.screen_w + 91, d.y + d.screen_h + 91, d.corner + 91);
    const float cy = d.y + d.screen_h / 2.0f;
    top_button(canvas, f, body.y0, body.x1 - 330, body.x1 - 200, 5);
    side_button(canvas, f, body.x1, +1, body.y0 + 210, body.y0 + 340, 5);
    side_button(canvas, f, body.x1, +1, body.y0 + 380, body.y0 + 510, 5);
    canvas.fill(body, black);
    rim(canvas, body, f, tablet_profile, 10, 0);

    // A dark line along the inside of the rim, fading out 3.5 units in.
    const RoundRect line = rect(body.x0 + 10, body.y0 + 10, body.x1 - 10, body.y1 - 10, maxf(d.corner + 81, 0.0f));
    canvas.shade_near(line, 3.5f, [&](float, float, const Edge& e) {
        const float t = clampf((-0.5f - e.d) / 3.0f, 0.0f, 1.0f);
        return Paint{grey(0.22f), canvas.coverage(e.d) * (1.0f - smoothstep(t))};
    });

    canvas.cut(handheld_screen_of(d));
    lens(canvas, body.x1 - 50.5f, cy, 6.5f);  // front camera on the long side
    const Color dot{0.035f, 0.035f, 0.05f};
    canvas.fill(rect(body.x1 - 54.5f, cy - 66, body.x1 - 46.5f, cy - 58, 4), dot);
    canvas.fill(rect(body.x1 - 54.5f, cy + 62, body.x1 - 46.5f, cy + 70, 4), dot);
}

}  // namespace

void paint_handheld(Canvas& canvas, FrameModel model, size_t color) {
    assert(model <= 8);
    const FrameDesign& d = model_info(model).design;
    const Finish& f = finish_of(model, color);
    switch (model) {
        case 0: case 1: iphone(canvas, d, f); break;
        case 2: duo_inner(canvas, d, f); break;
        case 3: duo_outer(canvas, d, f); break;
        case 4: case 5: case 6: android(canvas, model, d, f); break;
        default: ipad(canvas, d, f); break;
    }
}

}  // namespace engine::frames::art

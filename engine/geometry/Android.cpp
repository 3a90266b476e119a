#include "engine/geometry/Android.h"

#include <cmath>

#include "engine/geometry/BrandMarks.h"
#include "engine/geometry/Lens.h"
#include "engine/geometry/PhoneBody.h"
#include "engine/util/Num.h"

namespace engine::hardware {

using mesh::Affine;
using mesh::Outline;

namespace {

constexpr Finish STEEL_RING{1, 0.14f, 3, {0.16f, 0.16f, 0.18f}, 0};
constexpr Finish DARK_RING{1, 0.18f, 3, {0.025f, 0.025f, 0.029f}, 0};
constexpr Finish BLACK_GLOSS{1, 0.035f, 3, {0.011f, 0.011f, 0.013f}, 0};
constexpr Finish FLASH_WHITE{0, 0.5f, 3, {0.92f, 0.89f, 0.78f}, 0};
constexpr Finish FLASH_AMBER{0, 0.36f, 3, {0.95f, 0.8f, 0.38f}, 0};
constexpr Finish LENS_PLATE{0, 0.5f, 3, {0.006f, 0.006f, 0.007f}, 0};
constexpr Finish LENS_RING{0, 0.4f, 3, {0.03f, 0.03f, 0.032f}, 0};
constexpr Finish SENSOR{0, 0.4f, 3, {0.01f, 0.01f, 0.011f}, 0};
constexpr Finish SENSOR_WINDOW{0, 0.3f, 3, {0.04f, 0.04f, 0.042f}, 0};
constexpr Finish GREY_DISC{0, 0.45f, 3, {0.13f, 0.13f, 0.13f}, 0};
constexpr Finish SLOT_BLACK{0, 0.8f, 3, {0.004f, 0.004f, 0.004f}, 0};
constexpr Finish CAMERA_MASK{0, 0.09f, 7, {0.001f, 0.0012f, 0.0015f}, 0};
constexpr Finish CAMERA_GLASS{0, 0.09f, 7, {0.0035f, 0.005f, 0.014f}, 0};
constexpr Finish CAMERA_PUPIL{0, 0.09f, 7, {0.0008f, 0.001f, 0.002f}, 0};

Affine moved(const Affine& a, Vec3 p) { return a.then(Affine::translation(p)); }

// A quarter circle of radius r centred at (cx, cz) from angle 0 to 90 degrees
// in `steps` steps, leaving out its first point.
void quarter_arc(std::vector<Vec2>& pts, float cx, float cz, float r, int steps) {
    for (int k = 1; k <= steps; ++k) {
        const float a = mesh::to_radians(90.0f * static_cast<float>(k) / static_cast<float>(steps));
        pts.push_back({cx + r * std::cos(a), cz + r * std::sin(a)});
    }
}

void back_panel(Builder& b, const AndroidInputs& in) {
    const float e = in.dims->edge_r / in.L + 0.004f;
    const Outline o = mesh::squircle_outline(24, in.short_ratio - e, 1.0f - e, std::fmax(in.corner - e, 0.02f));
    b.skirt(o, in.frame, 0.003f, 0.5f);
    b.cap_facing(o, {0, 0, 1}, in.back, 0, 0.0007f);
}

// A round window with a thin flat rim, e.g. a flash.
void rimmed_disc(Builder& b, int n, float r, float rim, const Finish& ring, const Finish& face) {
    const Outline k = circle(n, r);
    b.sweep(k, {{rim, 0.0007f}, {0, 0.0007f}}, ring);
    b.cap_facing(k, {0, 0, 1}, face, 0, 0.0007f);
}

// galaxy: a capsule column of three lenses, two small lenses and a flash beside it.
void lens_column(Builder& b, const AndroidInputs& in, const Affine& back) {
    const float mm = in.mm, S = in.short_ratio;
    const float cx = -S + 14.8f * mm;
    // The back panel's half width: a phone too narrow for a part goes without it.
    const float inner = S - in.dims->edge_r / in.L - 0.004f;
    if (cx + 10.5f * mm + 0.012f > inner) return;
    b.place = moved(back, {cx, 1.0f - 32.8f * mm, 0.0007f});
    Finish column = in.back;
    column.color = column.color * 0.85f;
    const Outline o = mesh::outline(32, 10.5f * mm, 28.9f * mm, 0.995f * 10.5f * mm);
    b.skirt(o, column, 0.012f, 0.4f);
    std::vector<Vec2> wall{{0, 0}, {0, 0.9f * mm - 0.003f}};
    quarter_arc(wall, -0.003f, 0.9f * mm - 0.003f, 0.003f, 6);
    b.sweep(o, wall, b.finishes[2]);
    b.cap_facing(o, {0, 0, 1}, column, -0.003f, 0.9f * mm);
    for (float y : {14.1f, 32.3f, 50.7f}) {
        b.place = moved(back, {cx, 1.0f - y * mm, 0.9f * mm + 0.0007f});
        lens(b, LensKind::round, column, 8.5f * mm, 0.6f, 0.34f);
    }
    const float sx = -S + 33.0f * mm;
    if (sx + 5.0f * mm > inner) return;
    for (float y : {14.5f, 32.8f}) {
        b.place = moved(back, {sx, 1.0f - y * mm, 0.0007f});
        lens(b, LensKind::round, in.back, 4.6f * mm, 0.62f, 0.3f);
    }
    b.place = moved(back, {sx, 1.0f - 23.8f * mm, 0.0007f});
    rimmed_disc(b, 28, 1.9f * mm, 0.0015f, STEEL_RING, FLASH_WHITE);
}

// A round lens laid flat on the bar: plate, ring and optic.
void bar_lens(Builder& b, float r0, float r1, float r2) {
    b.cap_facing(circle(64, r0), {0, 0, 1}, LENS_PLATE, 0, 0);
    b.cap_facing(circle(64, r1), {0, 0, 1}, LENS_RING, 0, 0.00028f);
    optic(b, LensKind::round, r2, 0.00056f);
}

void bar_parts(Builder& b, const Affine& top, float W, float mm) {
    auto along = [W](float f) { return -W + 2.0f * f * W; };
    const float x0 = -W + 0.8f * mm + 0.012f, x1 = along(0.748f);
    const float wh = 11.35f * mm - 0.012f - 0.8f * mm;
    b.place = moved(top, {(x0 + x1) / 2.0f, 0, 0});
    const Outline window = mesh::outline(24, (x1 - x0) / 2.0f, wh, 0.995f * wh);
    b.sweep(window, {{0.0015f, 0.0007f}, {0, 0.0007f}}, DARK_RING);
    b.cap_facing(window, {0, 0, 1}, BLACK_GLOSS, 0, 0.0007f);

    b.place = moved(top, {along(0.154f), 0, 0.0014f});
    bar_lens(b, 4.05f * mm, 3.4f * mm, 3.1f * mm);
    b.place = moved(top, {along(0.397f), 0, 0.0014f});
    bar_lens(b, 6.5f * mm, 5.8f * mm, 5.5f * mm);

    b.place = moved(top, {along(0.592f), 0, 0.0014f});
    b.cap_facing(mesh::outline(8, 3.75f * mm, 5.0f * mm, 1.2f * mm), {0, 0, 1}, SENSOR, 0, 0);
    b.cap_facing(mesh::outline(8, 2.45f * mm, 3.75f * mm, 0.8f * mm), {0, 0, 1}, SENSOR_WINDOW, 0, 0.00028f);

    b.place = moved(top, {along(0.855f), 4.5f * mm, 0});
    rimmed_disc(b, 40, 2.8f * mm, 0.0012f, DARK_RING, FLASH_WHITE);
    b.cap_facing(circle(16, 0.5f * mm), {0, 0, 1}, FLASH_AMBER, 0, 0.0014f);
    b.place = moved(top, {along(0.855f), -4.6f * mm, 0});
    rimmed_disc(b, 40, 3.1f * mm, 0.0012f, DARK_RING, GREY_DISC);
}

// android and pixelXl: a pill-shaped bar across the back carrying the cameras.
void camera_bar(Builder& b, const AndroidInputs& in, const Affine& back) {
    const float mm = in.mm, W = in.short_ratio - 3.5f * mm, hh = 11.35f * mm;
    const Affine bar = moved(back, {0, 1.0f - 13.1f * mm - hh, 0.0007f});
    b.place = bar;
    const Outline o = mesh::outline(24, W, hh, 0.995f * hh);
    b.skirt(o, in.back, 0.014f, 0.45f);
    std::vector<Vec2> cove;
    for (int k = 0; k <= 6; ++k) {
        const float a = mesh::to_radians(15.0f * static_cast<float>(k));
        cove.push_back({0.006f - 0.006f * std::sin(a), 0.006f - 0.006f * std::cos(a)});
    }
    const float saved = b.shadow;
    b.shadow = 0.16f;
    b.sweep(o, cove, b.finishes[2]);
    b.shadow = saved;
    std::vector<Vec2> wall{{0, 0}, {0, 3.0f * mm - 0.012f}};
    quarter_arc(wall, -0.012f, 3.0f * mm - 0.012f, 0.012f, 8);
    b.sweep(o, wall, b.finishes[2]);
    Finish top = b.finishes[2];
    top.rough = 0.42f;
    top.grain = 0.15f;
    b.cap_facing(o, {0, 0, 1}, top, -0.012f, 3.0f * mm);
    bar_parts(b, moved(bar, {0, 0, 3.0f * mm}), W, mm);
}

void brand_mark(Builder& b, const AndroidInputs& in) {
    if (in.galaxy) {
        // The print spreads to 23.8 mm, or its letters' own width (1.2 x their
        // 3.5 mm height per advance); a back narrower than that goes without it.
        const Wordmark& word = wordmark();
        float advances = 0;
        for (const keyfont::Filled& g : word.glyphs) advances += g.width;
        const float half = 0.5f * std::fmax(23.8f * in.mm, 4.2f * in.mm * advances) + 0.001f;
        if (half <= in.short_ratio - in.dims->edge_r / in.L - 0.004f) draw_wordmark(b, word, in.mm, in.back);
        return;
    }
    const Vec3 c = in.back.color * 0.4f + Vec3{0.45f, 0.45f, 0.45f};
    const Finish ring{0.6f, 0.18f, 3, {std::fmin(c.x, 1.0f), std::fmin(c.y, 1.0f), std::fmin(c.z, 1.0f)}, 0};
    b.fill(ring_mark(7.0f * in.mm), 0.0014f, ring);
}

// A frame on a face of the body: x along the face (units of L), z outwards, y = z x x.
Affine face_frame(const Affine& family, float L, Vec3 origin, Vec3 along, Vec3 out) {
    const Vec3 x = family.vector(along), z = family.vector(out) * (1.0f / L);
    return {x, mesh::cross(z, x * (1.0f / L)), z, family.point(origin)};
}

// The bottom wall's openings, in order along it. On a narrow phone the port
// narrows to stay inside the wall and the side openings go once they would
// cross it: crossed or overlapping holes throw the wall's panel far off.
std::vector<Cut> bottom_cuts(const AndroidInputs& in) {
    const float F = in.short_end, off = std::fmin(F - 0.085f, 0.19f);
    const Cut port{Cut::charging_port, 0, num::clamp(F - 0.01f, 0.004f, 0.056f),
                   std::fmin(0.5f * in.side_height, 0.0165f), 0, {}};
    if (off - 0.065f < port.w + 0.01f) return {port};
    return {{Cut::round_port, -off, 0.006f, 0, 0, {}}, port, {Cut::slot, off, 0.065f, 0.0075f, 0, {}}};
}

void sides_and_front(Builder& b, const AndroidInputs& in, const Affine& family) {
    const mesh::PhoneDims& d = *in.dims;
    b.place = face_frame(family, in.L, {in.short_ratio, 0, 0}, {0, 1, 0}, {1, 0, 0});
    edge(b, android_side_cuts(in), in.long_end, in.side_height);

    b.place = face_frame(family, in.L, {0, -1, 0}, {1, 0, 0}, {0, -1, 0});
    edge(b, bottom_cuts(in), in.short_end, in.side_height);

    const float Ls = std::fmax(d.screen_half_w, d.screen_half_h) / in.L;
    const float inner = 1.0f - d.edge_r / in.L;
    const float h = 0.16f * (inner - Ls);
    b.place = moved(family, {0, (Ls + inner) / 2.0f, in.half_depth + 0.0017f});
    b.cap_facing(mesh::outline(6, 0.05f, h, 0.99f * h), {0, 0, 1}, SLOT_BLACK, 0, 0);

    const float r = (in.galaxy ? 1.6f : 2.2f) * in.mm;
    b.place = moved(family, {0, 1.0f - (in.galaxy ? 6.1f : 8.1f) * in.mm, d.screen_z + 0.0012f});
    b.cap_facing(circle(40, r), {0, 0, 1}, CAMERA_MASK, 0, 0);
    b.cap_facing(circle(32, 0.6f * r), {0, 0, 1}, CAMERA_GLASS, 0, 0.0002f);
    b.cap_facing(circle(24, 0.26f * r), {0, 0, 1}, CAMERA_PUPIL, 0, 0.0004f);
}

}  // namespace

std::vector<Cut> android_side_cuts(const AndroidInputs& in) {
    const float E = in.long_end, h = 0.42f * in.side_height;
    auto button = [&](float at, float w) { return Cut{Cut::button, std::fmin(E - w - 0.02f, at), w, h, 0.006f, in.button}; };
    if (in.galaxy) return {button(0.186f, 0.08f), button(0.506f, 0.123f)};
    return {button(0.058f, 0.134f), button(0.368f, 0.08f)};
}

void android_hardware(Builder& b, const AndroidInputs& in) {
    const Affine family = b.place;
    const Affine back = family.then({{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, -in.half_depth}});
    b.place = back;
    back_panel(b, in);
    if (in.galaxy) lens_column(b, in, back);
    else camera_bar(b, in, back);
    b.place = back;
    if (in.logo) brand_mark(b, in);
    sides_and_front(b, in, family);
    b.place = family;
}

}  // namespace engine::hardware

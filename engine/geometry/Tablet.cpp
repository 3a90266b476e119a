#include "engine/geometry/Tablet.h"

#include <cmath>

#include "engine/geometry/BrandMarks.h"
#include "engine/geometry/Lens.h"

namespace engine::hardware {

using mesh::Affine;
using mesh::Outline;

namespace {

constexpr Finish TABLET_STEEL{1, 0.14f, 3, {0.16f, 0.16f, 0.18f}, 0};
constexpr Finish TABLET_SENSOR_WINDOW{1, 0.045f, 3, {0.01f, 0.01f, 0.013f}, 0};
constexpr Finish TABLET_FLASH_COVER{0, 0.5f, 3, {0.92f, 0.89f, 0.78f}, 0};
constexpr Finish TABLET_FLASH_AMBER{0, 0.36f, 3, {0.95f, 0.80f, 0.38f}, 0};
constexpr Finish TABLET_HOLE{0, 0.8f, 3, {0.004f, 0.004f, 0.004f}, 0};
constexpr Finish TABLET_BLACK_GLOSS{1, 0.035f, 3, {0.011f, 0.011f, 0.013f}, 0};
constexpr Finish TABLET_FRONT_ELEMENT{1, 0.055f, 3, {0.009f, 0.013f, 0.048f}, 0};

constexpr float MODULE_HALF = 0.088f;
constexpr float MODULE_TOP = 0.01f;

float ratio_a(const BodyFrame& fr) { return fr.S / fr.L; }
float long_end(const BodyFrame& fr) { return 1.0f - fr.t / fr.L; }
float short_end(const BodyFrame& fr) { return ratio_a(fr) - fr.t / fr.L; }
float band_hb(const BodyFrame& fr) { return fr.dims->half_depth - fr.dims->edge_r; }

void module_body(Builder& b, const Outline& m) {
    b.skirt(m, b.finishes[0], 0.012f, 0.4f);
    std::vector<Vec2> foot;
    for (int i = 0; i <= 5; ++i) {
        const float q = mesh::to_radians(18.0f * static_cast<float>(i));
        foot.push_back({0.0035f * (1.0f - std::sin(q)), 0.0035f * (1.0f - std::cos(q))});
    }
    const float saved = b.shadow;
    b.shadow = 0.16f;
    b.sweep(m, foot, b.finishes[0]);
    b.shadow = saved;
    std::vector<Vec2> wall{{0, 0.0035f}, {0, 0.0055f}};
    for (int i = 1; i <= 6; ++i) {
        const float q = mesh::to_radians(15.0f * static_cast<float>(i));
        wall.push_back({0.0045f * (std::cos(q) - 1.0f), 0.0055f + 0.0045f * std::sin(q)});
    }
    b.sweep(m, wall, b.finishes[0]);
    b.cap_facing(m, {0, 0, 1}, b.finishes[3], -0.0045f, MODULE_TOP);
}

// The module with its lens, depth sensor, flash and microphone.
void camera_module(Builder& b, const Affine& back, Vec2 centre) {
    const Affine module = back.then(Affine::translation({centre.x, centre.y, 0}));
    b.place = module;
    module_body(b, mesh::squircle_outline(16, MODULE_HALF, MODULE_HALF, 0.03168f));
    auto on_top = [&](float x, float y) { return module.then(Affine::translation({x, y, MODULE_TOP})); };

    b.place = scaled(on_top(-0.02816f, 0.02816f), 0.6f);
    lens(b, LensKind::round, b.finishes[3], 0.074f, 0.56f, 0.3f);

    b.place = on_top(0.03696f, -0.03696f);
    const Outline sensor = circle(28, 0.021f);
    b.sweep(sensor, {{0.0028f, 0.0007f}, {0, 0.0007f}}, TABLET_STEEL);
    b.cap_facing(sensor, {0, 0, 1}, TABLET_SENSOR_WINDOW, 0, 0.0007f);

    b.place = on_top(0.04048f, 0.04048f);
    const Outline flash = circle(24, 0.012f);
    b.pad(flash, b.finishes[2], 0.0014f, 0.001f);
    b.cap_facing(flash, {0, 0, 1}, TABLET_FLASH_COVER, -0.0024f, 0.0021f);
    b.cap_facing(flash, {0, 0, 1}, TABLET_FLASH_AMBER, -0.008f, 0.0028f);

    b.place = on_top(-0.044f, -0.0484f);
    b.cap_facing(circle(12, 0.0045f), {0, 0, 1}, TABLET_HOLE, 0, 0.0007f);
}

void connector_pins(Builder& b, const BodyFrame& fr, const Affine& back) {
    const Outline k = circle(16, 0.0068f);
    for (float y : {-0.04f, 0.0f, 0.04f}) {
        b.place = back.then(Affine::translation({ratio_a(fr) - 0.055f, y, 0}));
        b.skirt(k, b.finishes[0], 0.004f, 0.35f);
        b.sweep(k, {{0.0018f, 0.0014f}, {0, 0.0014f}}, TABLET_HOLE);
        b.cap_facing(k, {0, 0, 1}, b.finishes[2], 0, 0.0014f);
    }
}

// A wall face frame: x along the wall (units of L), z outwards, y = z x x.
Affine wall_frame(const BodyFrame& fr, Vec3 origin, Vec3 along, Vec3 out) {
    const Vec3 x = fr.frame.vector(along), z = fr.frame.vector(out) * (1.0f / fr.L);
    return {x, mesh::cross(z, x * (1.0f / fr.L)), z, fr.frame.point(origin)};
}

void front_camera(Builder& b, const BodyFrame& fr) {
    const mesh::PhoneDims& d = *fr.dims;
    const float x = (std::fmin(d.screen_half_w, d.screen_half_h) / fr.L + ratio_a(fr) - d.edge_r / fr.L) / 2.0f;
    b.place = fr.at({x, 0, d.half_depth + 0.0017f});
    b.cap_facing(circle(20, 0.0075f), {0, 0, 1}, TABLET_BLACK_GLOSS, 0, 0);
    b.cap_facing(circle(14, 0.0034f), {0, 0, 1}, TABLET_FRONT_ELEMENT, 0, 0.0007f);
}

}  // namespace

Vec2 tablet_module_centre(const BodyFrame& fr) {
    const float b = fr.dims->corner_r / fr.L;
    const float cm = 0.5f * std::fmax(b, 0.1f) + MODULE_HALF;
    return {cm - ratio_a(fr), 1.0f - cm};
}

TabletWalls tablet_cuts(const std::array<Finish, 8>& palette, const BodyFrame& fr) {
    const float d = short_end(fr), hb = band_hb(fr);
    const float s = std::fmin(0.42f * ratio_a(fr), d - 0.206f);
    auto grille = [&](std::vector<Cut>& cuts, float centre) {
        for (int k = 0; k < 7; ++k)
            cuts.push_back({Cut::round_port, centre + static_cast<float>(k - 3) * 0.019f, 0.0046f, 0, 0, {}});
    };
    auto button = [&](float at, float w) { return Cut{Cut::button, at, w, 0.48f * hb, 0.004f, palette[1]}; };
    TabletWalls w;
    grille(w.top, -s);
    grille(w.top, s);
    w.top.push_back(button(d - 0.075f, 0.046f));
    grille(w.bottom, -s);
    w.bottom.push_back({Cut::charging_port, 0, 0.034f, std::fmin(0.6f * hb, 0.0105f), 0, {}});
    grille(w.bottom, s);
    const float m = std::fmin(long_end(fr) - 0.052f, 0.78f);
    w.right = {button(m - 0.105f, 0.042f), button(m, 0.042f)};
    return w;
}

void tablet_hardware(Builder& b, const BodyFrame& fr) {
    const TabletWalls cuts = tablet_cuts(b.finishes, fr);
    const float hb = band_hb(fr);
    b.place = wall_frame(fr, {0, 1, 0}, {1, 0, 0}, {0, 1, 0});
    edge(b, cuts.top, short_end(fr), hb);
    b.place = wall_frame(fr, {0, -1, 0}, {1, 0, 0}, {0, -1, 0});
    edge(b, cuts.bottom, short_end(fr), hb);
    b.place = wall_frame(fr, {ratio_a(fr), 0, 0}, {0, 1, 0}, {1, 0, 0});
    edge(b, cuts.right, long_end(fr), hb);
    b.place = fr.frame;
}

void tablet_family(Builder& b, const BodyFrame& fr, bool logo) {
    const Affine back = fr.back();
    camera_module(b, back, tablet_module_centre(fr));
    if (logo) {
        b.place = back;
        b.fill(tablet_logo_outer(), 0.0007f, b.finishes[7]);
        b.fill(tablet_logo_leaf(), 0.0007f, b.finishes[7]);
    }
    connector_pins(b, fr, back);
    tablet_hardware(b, fr);
    front_camera(b, fr);
    b.place = fr.frame;
}

}  // namespace engine::hardware

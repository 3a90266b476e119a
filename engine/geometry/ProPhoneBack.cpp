// The back of a pro phone: camera plateau, lenses, flash, depth sensor,
// microphone, the raised glass panel and its logo.
#include <cmath>

#include "engine/geometry/BrandMarks.h"
#include "engine/geometry/Lens.h"
#include "engine/geometry/ProPhone.h"
#include "engine/util/Num.h"

namespace engine::hardware {

using mesh::Outline;

namespace {

constexpr Finish PRO_FLASH_COVER{0, 0.5f, 3, {0.92f, 0.89f, 0.78f}, 0};
constexpr Finish FLASH_RING{0, 0.46f, 3, {0.70f, 0.66f, 0.56f}, 0};
constexpr Finish PRO_FLASH_AMBER{0, 0.36f, 3, {0.95f, 0.80f, 0.38f}, 0};
constexpr Finish PRO_FLASH_WHITE{0, 0.3f, 3, {0.98f, 0.95f, 0.86f}, 0};
constexpr Finish PRO_SENSOR_WINDOW{1, 0.045f, 3, {0.01f, 0.01f, 0.013f}, 0};
constexpr Finish SENSOR_CORE{1, 0.12f, 3, {0.022f, 0.014f, 0.028f}, 0};
constexpr Finish PRO_HOLE{0, 0.8f, 3, {0.004f, 0.004f, 0.004f}, 0};

constexpr float PLATEAU_Y = 0.722f;
constexpr float PLATEAU_TOP = 0.0325f;

float sc_of(const BodyFrame& fr) { return fr.dims->scale; }
float half_width_A(const BodyFrame& fr) { return (fr.S / fr.L) / sc_of(fr); }
float corner_C(const BodyFrame& fr) { return (fr.dims->corner_r / fr.L) / sc_of(fr); }

void plateau(Builder& b, const BodyFrame& fr) {
    const float A = half_width_A(fr), C = corner_C(fr);
    const Outline q = mesh::squircle_outline(48, A - 0.036f, 0.242f, num::clamp(C - 0.036f, 0.06f, 0.2178f));
    b.skirt(q, b.finishes[0], 0.037f, 0.32f);
    std::vector<Vec2> wall;
    for (int i = 0; i <= 16; ++i) {
        const float u = static_cast<float>(i) / 16.0f;
        wall.push_back({0.015f * std::pow(1.0f - u, 1.85f) - 0.011f * std::pow(u, 1.65f),
                        0.0325f * u * u * (3.0f - 2.0f * u)});
    }
    b.sweep(q, wall, b.finishes[0]);
    b.cap_facing(q, {0, 0, 1}, b.finishes[0], -0.011f, PLATEAU_TOP);
}

// The glass panel below the plateau, standing a hair proud of the metal back.
void back_panel(Builder& b, const BodyFrame& fr, bool logo, const mesh::Affine& space) {
    const float sc = sc_of(fr), A = half_width_A(fr), C = corner_C(fr);
    const float yb = 1.0f - 2.0f / sc + 0.072f, yt = 0.432f;
    b.place = space.then(mesh::Affine::translation({0, (yb + yt) / 2.0f, 0}));
    const float r = num::clamp(C - 0.048f, 0.05f, 0.6f * (A - 0.048f));
    const Outline g = mesh::squircle_outline(48, A - 0.048f, (yt - yb) / 2.0f, r);
    b.skirt(g, b.finishes[0], 0.0055f, 0.2f);
    b.sweep(g, {{0, 0.0007f}, {-0.0032f, 0.00105f}}, b.finishes[3]);
    b.cap_facing(g, {0, 0, 1}, b.finishes[3], -0.0032f, 0.00105f);
    if (logo) {
        b.fill(pro_logo_outer(), 0.00175f, b.finishes[7]);
        b.fill(pro_logo_leaf(), 0.00175f, b.finishes[7]);
    }
}

// A raised round window (flash or depth sensor) with its rim and skirt.
void window_rim(Builder& b, const Outline& k, float r, float inset_frac) {
    Finish rim = b.finishes[0];
    rim.rough = 0.46f;
    b.skirt(k, b.finishes[0], 0.0045f, 0.16f);
    b.sweep_leaving_normals(k, {{0, 0.0007f, 0.28f, 0.96f}, {-inset_frac * r, 0.0013f, 0, 1}}, rim);
}

void flash(Builder& b, float R) {
    const float rf = 0.36f * R;
    const Outline k = circle(64, rf);
    window_rim(b, k, rf, 0.14f);
    b.cap_facing(k, {0, 0, 1}, PRO_FLASH_COVER, -0.14f * rf, 0.0013f);
    for (const auto& [a, c] : {std::pair{0.3f, 0.345f}, {0.46f, 0.505f}, {0.6f, 0.645f}})
        b.sweep(k, {{-a * rf, 0.002f}, {-c * rf, 0.002f}}, FLASH_RING);
    b.cap_facing(k, {0, 0, 1}, PRO_FLASH_AMBER, -0.68f * rf, 0.0027f);
    b.cap_facing(k, {0, 0, 1}, PRO_FLASH_WHITE, -0.84f * rf, 0.0034f);
}

void depth_sensor(Builder& b, float R) {
    const float rs = 0.37f * R;
    const Outline k = circle(64, rs);
    window_rim(b, k, rs, 0.16f);
    b.glass = true;  // seen through the plateau's cover
    b.cap_facing(k, {0, 0, 1}, PRO_SENSOR_WINDOW, -0.16f * rs, 0.0013f);
    b.cap_facing(k, {0, 0, 1}, SENSOR_CORE, -0.56f * rs, 0.002f);
    b.glass = false;
}

void microphone(Builder& b) {
    const Outline k = circle(18, 0.0078f);
    b.sweep(k, {{0.0022f, 0.0007f}, {0, 0.0007f}}, b.finishes[2]);
    b.cap_facing(k, {0, 0, 1}, PRO_HOLE, 0, 0.0007f);
}

}  // namespace

mesh::Affine pro_back_space(const BodyFrame& fr) {
    const float sc = sc_of(fr);
    return fr.back().then({{sc, 0, 0}, {0, sc, 0}, {0, 0, sc}, {0, 1.0f - sc, 0}});
}

PlateauLayout plateau_layout(const BodyFrame& fr) {
    PlateauLayout p;
    p.W = half_width_A(fr) - 0.036f;
    p.R = std::fmin(0.24f * p.W, 0.104f);
    p.x1 = -p.W + 0.034f + p.R;
    p.x2 = p.x1 + 2.14f * p.R;
    p.x3 = p.W - 0.034f - 0.62f * p.R;
    p.yh = PLATEAU_Y + (0.219f - p.R);
    p.yl = PLATEAU_Y - (0.219f - p.R);
    return p;
}

void pro_back(Builder& b, const BodyFrame& fr, bool logo) {
    const mesh::Affine space = pro_back_space(fr);
    auto place_at = [&](float x, float y, float z) { b.place = space.then(mesh::Affine::translation({x, y, z})); };

    place_at(0, PLATEAU_Y, 0);
    plateau(b, fr);
    back_panel(b, fr, logo, space);

    const PlateauLayout p = plateau_layout(fr);
    const Finish plate = b.finishes[0];
    place_at(p.x1, p.yh, PLATEAU_TOP);
    lens(b, LensKind::iris, plate, p.R, 0.6f, 0.34f);
    place_at(p.x1, p.yl, PLATEAU_TOP);
    lens(b, LensKind::round, plate, p.R, 0.52f, 0.25f);
    place_at(p.x2, PLATEAU_Y, PLATEAU_TOP);
    lens(b, LensKind::telephoto, plate, p.R, 0.6f, 0.34f);

    place_at(p.x3, p.yh, PLATEAU_TOP);
    flash(b, p.R);
    place_at(p.x3, p.yl, PLATEAU_TOP);
    depth_sensor(b, p.R);
    place_at(p.x3, PLATEAU_Y, PLATEAU_TOP);
    microphone(b);
    b.place = fr.frame;
}

}  // namespace engine::hardware

#include "engine/geometry/Lens.h"

#include <cmath>

namespace engine::hardware {

using mesh::Outline;

namespace {

constexpr Finish LENS_STEEL{1, 0.14f, 3, {0.16f, 0.16f, 0.18f}, 0};
constexpr Finish DARK_METAL{1, 0.18f, 3, {0.025f, 0.025f, 0.029f}, 0};
constexpr Finish LENS_BLACK_GLOSS{1, 0.035f, 3, {0.011f, 0.011f, 0.013f}, 0};
constexpr Finish BARREL{1, 0.28f, 3, {0.015f, 0.015f, 0.018f}, 0};
constexpr Finish MATTE_BLACK{0, 0.9f, 3, {0.0025f, 0.0025f, 0.003f}, 0};
constexpr Finish COATING{1, 0.11f, 3, {0.042f, 0.015f, 0.068f}, 0};
constexpr Finish LENS_FRONT_ELEMENT{1, 0.055f, 3, {0.009f, 0.013f, 0.048f}, 0};
constexpr Finish BLADE{0.34f, 0.34f, 3, {0.02f, 0.021f, 0.025f}, 0.25f};
constexpr Finish BLADE_EDGE{1, 0.2f, 3, {0.078f, 0.08f, 0.092f}, 0};

// The optic's variant: material, pupil radius, optical depth.
Finish optic_finish(LensKind kind) {
    const Vec3 tint{0.2f, 0.38f, 0.52f};
    switch (kind) {
        case LensKind::iris: return {0.37f, 0.21f, mesh::material::OPTIC_MAIN, tint, 0};
        case LensKind::telephoto: return {0.30f, 0.32f, mesh::material::OPTIC_TELE, tint, 0};
        default: return {0.43f, 0.21f, mesh::material::OPTIC, tint, 0};
    }
}

Outline lens_circle(float R) {
    Outline o;
    o.reserve(80);
    for (int k = 0; k < 80; ++k) {
        const float t = static_cast<float>(k) / 80.0f * (2.0f * mesh::PI);
        const Vec2 n{std::cos(t), std::sin(t)};
        o.push_back({n * R, n});
    }
    return o;
}

Vec3 polar(float r, float t, float z) { return {r * std::cos(t), r * std::sin(t), z}; }

// A quad of four points (1, 2, 3, 4) sharing one normal: triangles (1, 2, 3) and (1, 3, 4).
void quad(Builder& b, const Vec3 (&p)[4], Vec3 normal, const Finish& f) {
    const Vec3 n = mesh::normalize_or_zero(normal);
    const uint32_t i = b.vert(p[0], n, f);
    b.vert(p[1], n, f);
    b.vert(p[2], n, f);
    b.vert(p[3], n, f);
    b.tri(i, i + 1, i + 2);
    b.tri(i, i + 2, i + 3);
}

// Six blades just above the aperture plane, each with its inner and leading edge.
void iris_blades(Builder& b, float m0, float l, float q) {
    const float m = m0 + 0.0001f, h = m0 + 0.00055f;
    for (int i = 0; i < 6; ++i) {
        const float a = mesh::to_radians(30.0f + 60.0f * static_cast<float>(i));
        const float bb = a + mesh::to_radians(60.0f), c = a + mesh::to_radians(30.0f);
        const Vec3 v1 = polar(l, a, h), v2 = polar(l, bb, m), v3 = polar(q, a, h);
        const Vec3 v4 = polar(q, c, (h + m) / 2.0f), v5 = polar(q, bb, m);
        const Vec3 n = mesh::normalize_or_zero(Vec3{0.09f * std::cos(c), 0.09f * std::sin(c), 1});
        const uint32_t k = b.vert(v1, n, BLADE);
        b.vert(v2, n, BLADE);
        b.vert(v3, n, BLADE);
        b.vert(v4, n, BLADE);
        b.vert(v5, n, BLADE);
        b.tri(k, k + 2, k + 3);
        b.tri(k, k + 3, k + 1);
        b.tri(k + 1, k + 3, k + 4);

        const Vec2 d = mesh::normalize_or_zero(Vec2{v2.x - v1.x, v2.y - v1.y});
        Vec2 e{d.y, -d.x};
        const Vec2 mid{(v1.x + v2.x) / 2.0f, (v1.y + v2.y) / 2.0f};
        if (mesh::dot(e, mid) < 0.0f) e = -e;  // away from the lens centre
        const float ze1 = h + 0.00015f, ze2 = m + 0.00015f, we = 0.085f * l;
        quad(b, {{v1.x, v1.y, ze1}, {v2.x, v2.y, ze2}, {v2.x + we * e.x, v2.y + we * e.y, ze2},
                 {v1.x + we * e.x, v1.y + we * e.y, ze1}},
             {-0.35f * e.x, -0.35f * e.y, 0.93f}, BLADE_EDGE);

        const Vec2 u{-std::sin(a), std::cos(a)};
        const float wl = 0.0595f * l;
        quad(b, {{v1.x, v1.y, h + 0.0002f}, {v3.x, v3.y, h + 0.0002f},
                 {v3.x + wl * u.x, v3.y + wl * u.y, h + 0.0001f}, {v1.x + wl * u.x, v1.y + wl * u.y, h + 0.0001f}},
             {0.45f * std::sin(a), -0.45f * std::cos(a), 0.89f}, BLADE_EDGE);
    }
}

// The telephoto's rounded-square window on a matte floor.
void telephoto_window(Builder& b, const Outline& circle, float R, float E, float B, float w) {
    b.shadow = 0.35f;
    b.cap_facing(circle, {0, 0, 1}, MATTE_BLACK, E - R, B);
    const float s = 0.8f * w;
    const Outline window = mesh::outline(8, s, s, 0.42f * s);
    b.sweep(window, {{0.2f * s, B + 0.0007f}, {0, B + 0.0007f}}, COATING);
    b.cap_facing(window, {0, 0, 1}, LENS_FRONT_ELEMENT, 0, B + 0.0007f);
    b.cap_facing(mesh::outline(6, 0.4f * w, 0.4f * w, 0.16f * w), {0, 0, 1}, LENS_BLACK_GLOSS, 0, B + 0.0014f);
}

}  // namespace

void optic(Builder& b, LensKind kind, float r, float z) {
    const Finish f = optic_finish(kind);
    const uint32_t centre = b.vert({0, 0, z}, {0, 0, 1}, f);
    b.mesh.vertices[centre].uv = {0, 0};
    for (int i = 0; i < 96; ++i) {
        const float t = static_cast<float>(i) / 96.0f * (2.0f * mesh::PI);
        const float c = std::cos(t), s = std::sin(t);
        const uint32_t v = b.vert({r * c, r * s, z}, {0, 0, 1}, f);
        b.mesh.vertices[v].uv = {c, s};
    }
    for (uint32_t i = 1; i < 96; ++i) b.tri(centre, centre + i, centre + i + 1);
    b.tri(centre, centre + 96, centre + 1);
}

void lens(Builder& b, LensKind kind, const Finish& plateau, float R, float c, float e) {
    const Outline o = lens_circle(R);
    const float v = 0.13f * R;
    const float outer_shadow = b.shadow;

    b.skirt(o, plateau, 0.014f, 0.46f);
    b.sweep(o, {{0, 0}, {0, 0.01254f}}, b.finishes[0]);
    std::vector<Vec2> top{{0, 0.01254f}, {0, 0.0158f}};
    for (int k = 1; k <= 8; ++k) {
        const float a = mesh::to_radians(11.25f * static_cast<float>(k));
        top.push_back({-0.0038f + 0.0038f * std::cos(a), 0.0158f + 0.0038f * std::sin(a)});
    }
    top.push_back({-0.72f * v, 0.019f});
    top.push_back({-0.88f * v, 0.0178f});
    b.sweep(o, top, b.finishes[2]);
    b.shadow = 0.35f;
    b.sweep(o, {{-0.88f * v, 0.0178f}, {-v, 0.0156f}}, DARK_METAL);
    b.shadow = outer_shadow;

    if (b.finishes[3].material == mesh::material::FROSTED) {
        optic(b, kind, R - v, 0.0156f);
        return;
    }

    // The inner bezel.
    const float cR = c * R;
    const float a = (c + 0.032f) * R - R;
    b.sweep(o, {{-v, 0.0156f}, {a, 0.0156f}}, LENS_BLACK_GLOSS);
    b.sweep(o, {{a, 0.0156f}, {cR + 0.016f * R - R, 0.0162f}, {cR - R, 0.0151f}}, LENS_STEEL);

    // The stepped barrel down to the aperture plane B.
    const float w = e * R, E = 1.32f * w;
    const float B = std::fmax(0.0156f - 0.17f * R, 0.0015f), D = B - 0.0156f;
    const float C = E + 0.68f * (cR - E), C2 = E + 0.34f * (cR - E);
    const float z1 = 0.34f * D + 0.0156f, z2 = 0.68f * D + 0.0156f;
    b.glass = true;
    b.shadow = 0.22f;
    b.sweep(o, {{cR - R, 0.0151f}, {C - R, z1}}, BARREL);
    b.sweep(o, {{C - R, z1}, {0.95f * C - R, z1}}, MATTE_BLACK);
    b.sweep(o, {{0.95f * C - R, z1}, {C2 - R, z2}}, BARREL);
    b.sweep(o, {{C2 - R, z2}, {0.93f * C2 - R, z2}}, MATTE_BLACK);
    b.shadow = 0.38f;
    b.sweep(o, {{0.93f * C2 - R, z2}, {E - R, B}}, BARREL);

    switch (kind) {
        case LensKind::telephoto:
            telephoto_window(b, o, R, E, B, w);
            b.glass = false;
            b.shadow = outer_shadow;
            return;
        case LensKind::iris:
            iris_blades(b, B + 0.52f * (z2 - B), 0.84f * w, 0.96f * C2);
            b.shadow = 0.35f;
            b.sweep(o, {{E - R, B}, {w - R, B}}, COATING);
            break;
        default: b.sweep(o, {{E - R, B}, {w - R, B}}, COATING); break;
    }

    // The domed front element, a paraboloid closed by a gloss cap.
    b.shadow = outer_shadow;
    const float H = 0.14f * w;
    std::vector<Vec2> dome;
    for (int k = 0; k <= 8; ++k) {
        const float s = 1.0f - 0.0825f * static_cast<float>(k);
        dome.push_back({s * w - R, B + H * (1.0f - s * s)});
    }
    b.sweep(o, dome, LENS_FRONT_ELEMENT);
    b.cap_facing(o, {0, 0, 1}, LENS_BLACK_GLOSS, dome.back().x, dome.back().y);
    b.glass = false;
}

}  // namespace engine::hardware

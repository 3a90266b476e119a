// The cup, the notebook with its pen, the desk lamp and the charging stand.
#include "engine/stage/Props.h"

#include <cmath>

#include "engine/stage/Primitives.h"
#include "engine/stage/Slab.h"

namespace engine::stage {

namespace {

constexpr Vec3 PROPS_UP{0, 1, 0};

Affine upright(Vec3 centre) { return Affine::translation(centre); }

// Rotation whose local axes are the given (orthonormal, right-handed) ones.
Affine frame(Vec3 x, Vec3 y, Vec3 z, Vec3 origin) { return {x, y, z, origin}; }

void cup_handle(Mesh& mesh, Vec3 pos, float s) {
    constexpr uint32_t RINGS = 15, AROUND = 10;
    const Vec3 o{std::cos(2.45f), 0, std::sin(2.45f)};
    const Vec3 k = mesh::cross(o, PROPS_UP);
    const Vec3 origin = pos + Vec3{0, 0.014f * s + 0.1768f * s, 0};
    const uint32_t base = mesh::next_index(mesh);
    for (uint32_t j = 0; j < RINGS; ++j) {
        const float a = -1.335177f + 0.85f * mesh::PI * static_cast<float>(j) / 14.0f;
        const Vec3 centre = origin + o * (0.147f * s + 0.072f * s * std::cos(a)) +
                            Vec3{0, 1.15f * 0.072f * s * std::sin(a), 0};
        const Vec3 out = o * std::cos(a) + PROPS_UP * std::sin(a);
        for (uint32_t i = 0; i < AROUND; ++i) {
            const float phi = 2.0f * mesh::PI * static_cast<float>(i) / static_cast<float>(AROUND);
            const Vec3 n = k * std::sin(phi) + out * std::cos(phi);
            push_vertex(mesh, centre + n * (0.016f * s), n, {}, paint(STAGE_CERAMIC));
        }
    }
    push_grid(mesh, base, RINGS, AROUND, true, true);
}

}  // namespace

void add_ceramic_cup(Mesh& mesh, Vec3 pos, float s) {
    push_cylinder_xf(mesh, upright(pos + Vec3{0, 0.007f * s, 0}), 32, paint(STAGE_COASTER), 0.215f * s, 0.014f * s);
    const LatheRing profile[] = {{0.131f, 0, 0.2f, -0.98f},     {0.145f, 0.016f, 0.97f, -0.24f},
                                 {0.162f, 0.33f, 0.99f, 0.06f}, {0.1575f, 0.34f, 0.35f, 0.94f},
                                 {0.1485f, 0.34f, -0.35f, 0.94f}, {0.144f, 0.328f, -0.99f, 0.1f},
                                 {0.138f, 0.265f, -1, 0}};
    LatheRing scaled[std::size(profile)];
    for (size_t i = 0; i < std::size(profile); ++i)
        scaled[i] = {profile[i].r * s, profile[i].h * s, profile[i].nr, profile[i].ny};
    push_lathe(mesh, {pos + Vec3{0, 0.014f * s, 0}}, scaled, 36, paint(STAGE_CERAMIC));
    push_disc_xz(mesh, pos + Vec3{0, 0.014f * s + 0.285f * s, 0}, 28, paint(STAGE_COFFEE), 0.142f * s);
    cup_handle(mesh, pos, s);
}

void add_notebook_and_pen(Mesh& mesh, Vec3 pos, float s) {
    const Vec3 xn{std::cos(0.14f), 0, std::sin(0.14f)}, zn{-std::sin(0.14f), 0, std::cos(0.14f)};
    const auto at = [&](float a, float b, float c) { return pos + xn * (a * s) + PROPS_UP * (b * s) + zn * (c * s); };
    const auto lying = [&](Vec3 centre) { return frame(xn, -zn, PROPS_UP, centre); };  // slab local z up
    const auto boxed = [&](Vec3 centre) { return frame(xn, PROPS_UP, zn, centre); };
    const auto cover = [&](float y) {
        slab(mesh, lying(at(0, y, 0)), paint(STAGE_NOTEBOOK), 0.28f * s, 0.38f * s, 0.012f * s, 0.00275f * s,
             0.0018f * s);
    };
    cover(0.00275f);
    push_box(mesh, Vec3{0.271f, 0.0125f, 0.371f} * s, boxed(at(-0.004f, 0.018f, 0)), paint(STAGE_PAGES));
    cover(0.03325f);
    push_box(mesh, Vec3{0.003575f, 0.018f, 0.376f} * s, boxed(at(-0.27725f, 0.018f, 0)), paint(STAGE_NOTEBOOK));
    push_box(mesh, Vec3{0.014f, 0.002f, 0.381f} * s, boxed(at(0.225f, 0.0375f, 0)), paint(STAGE_TRIM));

    const Vec3 axis{std::sin(0.18f), 0, std::cos(0.18f)};
    const Vec3 pen = pos + zn * (0.02f * s) - xn * (0.02f * s) + PROPS_UP * (0.049f * s + 0.001f);
    push_cylinder_xf(mesh, along_y(axis, pen), 18, paint(STAGE_METAL), 0.013f * s, 0.44f * s);
    push_cylinder_xf(mesh, along_y(axis, pen + axis * (0.242f * s)), 14, paint(STAGE_TRIM), 0.00715f * s,
                     0.044f * s);
}

namespace {

// The shade and the diffuser turn about the shade's axis a.
void shade_part(Mesh& mesh, Vec3 origin, Vec3 a, std::span<const LatheRing> profile, float c, float material) {
    const Vec3 e2 = mesh::normalize_or_zero({a.z, 0, -a.x});
    const Vec3 e1 = mesh::normalize_or_zero({-a.x * a.y, a.x * a.x + a.z * a.z, -a.y * a.z});
    std::vector<LatheRing> scaled(profile.begin(), profile.end());
    for (LatheRing& r : scaled) r.r *= c, r.h *= c;
    push_lathe(mesh, {origin, e2, e1, a}, scaled, 36, paint(material));
}

}  // namespace

void add_architectural_lamp(Mesh& mesh, Vec3 pos, float c) {
    const float x = pos.x, y = pos.y, z = pos.z;
    push_cylinder_xf(mesh, upright({x, y + 0.004f * c, z}), 32, paint(STAGE_TRIM), 0.22f * c, 0.008f * c);
    push_cylinder_xf(mesh, upright({x, y + 0.029f * c, z}), 36, paint(STAGE_LAMP_SHADE), 0.23f * c, 0.042f * c);
    push_cylinder_xf(mesh, upright({x, y + 0.064f * c, z}), 24, paint(STAGE_BRASS), 0.044f * c, 0.028f * c);
    const Vec3 elbow{x - 0.14f * c, y + 1.16f * c, z - 0.12f * c};
    push_strut(mesh, {x, y + 0.07f * c, z}, elbow, 16, paint(STAGE_LAMP_SHADE), 0.016f * c);
    push_cylinder_xf(mesh, along_y({0, 0, 1}, elbow), 20, paint(STAGE_BRASS), 0.032f * c, 0.056f * c);
    const Vec3 head{x + 0.36f * c, y + 1.56f * c, z + 0.34f * c};
    push_strut(mesh, elbow, head, 16, paint(STAGE_LAMP_SHADE), 0.014f * c);
    push_cylinder_xf(mesh, upright(head), 20, paint(STAGE_BRASS), 0.028f * c, 0.044f * c);

    // The shade aims at a point on the desk in front of the lamp, whatever the scale.
    const Vec3 a = mesh::normalize_or_zero({-0.59f, 1.56f, -0.56f});
    const Vec3 origin = head - a * (0.03f * c);
    const LatheRing shade[] = {{0.002f, 0.004f, 0, 1},           {0.055f, 0, 0.45f, 0.89f},
                               {0.09f, -0.04f, 0.8f, 0.6f},      {0.205f, -0.25f, 0.85f, 0.52f},
                               {0.2005f, -0.254f, 0, -1},        {0.196f, -0.244f, -0.85f, -0.52f},
                               {0.04675f, -0.04f, -0.82f, -0.57f}};
    shade_part(mesh, origin, a, shade, c, STAGE_LAMP_SHADE);
    const LatheRing diffuser[] = {{0.1476f, -0.211f, 0.65f, -0.76f}, {0.1122f, -0.239f, 0.5f, -0.86f},
                                  {0.05904f, -0.263f, 0.28f, -0.96f}, {0.002f, -0.273f, 0, -1}};
    shade_part(mesh, origin, a, diffuser, c, STAGE_LAMP_GLOW);
}

void add_magsafe_stand_at(Mesh& mesh, Vec3 pos, float h, float yaw, float c) {
    const Vec3 X{std::cos(yaw), 0, -std::sin(yaw)}, Z{std::sin(yaw), 0, std::cos(yaw)};
    // Offsets in the stand's frame; a and d scale, b is given already scaled.
    const auto at = [&](float a, float b, float d) { return pos + X * (a * c) + PROPS_UP * b + Z * (d * c); };
    push_cylinder_xf(mesh, upright(at(0, 0.005f * c, -0.18f)), 36, paint(STAGE_TRIM), 0.406f * c, 0.01f * c);
    push_cylinder_xf(mesh, upright(at(0, 0.026f * c, -0.18f)), 44, paint(STAGE_METAL), 0.42f * c, 0.036f * c);
    const Vec3 minus_up = -PROPS_UP;
    push_cylinder_xf(mesh, frame(X, Z, minus_up, at(0, h, -0.081f)), 36, paint(STAGE_METAL), 0.235f * c, 0.044f * c);
    push_cylinder_xf(mesh, frame(X, Z, minus_up, at(0, h, -0.063f)), 32, paint(STAGE_KEYCAP), 0.222f * c,
                     0.008f * c);
    push_box(mesh, Vec3{0.058f, 0.036f, 0.032f} * c, frame(X, PROPS_UP, Z, at(0, h, -0.125f)), paint(STAGE_METAL));
    push_cylinder_xf(mesh, frame(Z, X, PROPS_UP, at(0, h, -0.147f)), 24, paint(STAGE_METAL), 0.038f * c, 0.145f * c);

    const Vec3 foot = at(0, 0.024f * c, -0.26f), pin = at(0, h, -0.147f);
    const float length = mesh::length(pin - foot);
    const Vec3 along = mesh::normalize_or_zero(pin - foot);
    slab(mesh, frame(X, along, mesh::cross(X, along), (foot + pin) * 0.5f), paint(STAGE_METAL), 0.068f * c,
         length / 2, 0.012f * c, 0.018f * c, 0.005f * c);

    const Vec3 first = at(0, 0.02f * c, -0.58f), second = at(0, 0.012f * c, -0.82f);
    const float cx = (pos.x + second.x) / 2, cy = pos.y + 0.011f * c;
    const Vec3 cable[] = {first, second, {cx, cy, std::fmin(second.z, -1.1f) - 0.45f}, {cx, cy, -3.74f}};
    push_cable_curve(mesh, cable, paint(STAGE_CABLE), 0.01f * std::fmax(c, 0.75f));
}

}  // namespace engine::stage

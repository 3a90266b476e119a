#include "engine/geometry/Monitor.h"

#include <cmath>
#include <initializer_list>

namespace engine::monitor {

using shell::ShellFaces;
using shell::slab;
using shell::surface_vertex;
using mesh::Affine;
using mesh::Mesh;
using mesh::Vec2;

namespace {

constexpr Surface FRONT_GLASS{1, {0, 0, 0}, {0, 0}};
constexpr Surface CAMERA_RING{3, {0.015f, 0.018f, 0.024f}, {0.2f, 0.2f}};
constexpr Surface CAMERA_LENS{7, {0.002f, 0.002f, 0.003f}, {0, 0}};
constexpr Surface BACK_STRIP{3, {0.025f, 0.026f, 0.028f}, {0.15f, 0.72f}};
constexpr Surface FOOT_PAD{3, {0.035f, 0.036f, 0.038f}, {0, 0.88f}};

Affine at(Vec3 p) { return Affine::translation(p); }

// Lays a slab flat: its own y to the device's -z, its own z to +y.
Affine lying(Vec3 p) { return {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, p}; }

// One placed quad of the neck: four points, one normal each, two triangles.
void quad(Mesh& m, const Affine& place, std::initializer_list<Vec3> pts, std::initializer_list<Vec3> normals,
          const Surface& s) {
    const uint32_t base = mesh::next_index(m);
    auto n = normals.begin();
    for (Vec3 p : pts) {
        m.vertices.push_back(surface_vertex(place.point(p), shell::placed_normal(place, *n), s));
        if (normals.size() > 1) ++n;
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

Finish Finish::of(DeviceColor colour) {
    if (colour == DeviceColor::black || colour == DeviceColor::obsidian)
        return {{3, {0.11f, 0.115f, 0.125f}, {0.58f, 0.40f}}, {3, {0.15f, 0.155f, 0.165f}, {0.68f, 0.26f}}};
    return {{3, {0.54f, 0.55f, 0.57f}, {0.58f, 0.34f}}, {3, {0.62f, 0.63f, 0.65f}, {0.68f, 0.22f}}};
}

void grain(Mesh& m, size_t from) {
    for (size_t i = from; i < m.vertices.size(); ++i) {
        mesh::Vertex& v = m.vertices[i];
        if (std::fabs(v.material - 3.0f) <= 0.1f && v.pbr.x > 0.4f) v.uv.y = 0.5f;
    }
}

void push_disc(Mesh& m, Vec3 centre, uint32_t segments, const Surface& s, float radius) {
    const uint32_t c = mesh::next_index(m);
    m.vertices.push_back(surface_vertex(centre, {0, 0, 1}, s));
    for (uint32_t k = 0; k < segments; ++k) {
        const float a = 2.0f * mesh::PI * static_cast<float>(k) / static_cast<float>(segments);
        m.vertices.push_back(surface_vertex(centre + Vec3{std::cos(a), std::sin(a), 0} * radius, {0, 0, 1}, s));
    }
    for (uint32_t k = 1; k < segments; ++k) m.indices.insert(m.indices.end(), {c, c + k, c + k + 1});
    m.indices.insert(m.indices.end(), {c, c + segments, c + 1});
}

void push_holed_neck(Mesh& m, float d, float s, const Surface& face, const Surface& edge) {
    const float rise = mm(271.2f), lean = mm(84) - d;
    const float length = std::sqrt(rise * rise + lean * lean), half = 0.5f * length;
    const Vec3 y{0, rise / length, lean / length};
    const Affine place{{1, 0, 0}, y, mesh::cross(Vec3{1, 0, 0}, y), {0, mm(-157.6f), -(mm(116) + d) / 2.0f}};
    const float c = -0.22f * length;
    const float r = std::fmin(std::fmin(0.65f * s, mm(16)), 0.7f * (half - std::fabs(c)));
    constexpr int STEPS = 32;
    Vec2 hole[STEPS], rim[STEPS];
    for (int k = 0; k < STEPS; ++k) {
        const float a = 2.0f * mesh::PI * static_cast<float>(k) / static_cast<float>(STEPS);
        const float ca = std::cos(a), sa = std::sin(a);
        const float inf = INFINITY;
        const float tx = std::fabs(ca) > 0.00001f ? s / std::fabs(ca) : inf;
        const float ty = sa > 0.00001f ? (half - c) / sa : sa < -0.00001f ? (-half - c) / sa : inf;
        const float t = std::fmin(tx, ty);
        hole[k] = {r * ca, c + r * sa};
        rim[k] = {t * ca, c + t * sa};
    }
    const float z = mm(3.8f);
    for (int k = 0; k < STEPS; ++k) {
        const int j = (k + 1) % STEPS;
        const Vec2 h0 = hole[k], h1 = hole[j], o0 = rim[k], o1 = rim[j];
        quad(m, place, {{h0.x, h0.y, z}, {o0.x, o0.y, z}, {o1.x, o1.y, z}, {h1.x, h1.y, z}}, {{0, 0, 1}}, face);
        quad(m, place, {{h1.x, h1.y, -z}, {o1.x, o1.y, -z}, {o0.x, o0.y, -z}, {h0.x, h0.y, -z}}, {{0, 0, -1}}, face);
        const Vec2 in0 = mesh::normalize_or_zero(Vec2{0, c} - h0), in1 = mesh::normalize_or_zero(Vec2{0, c} - h1);
        quad(m, place, {{h0.x, h0.y, -z}, {h0.x, h0.y, z}, {h1.x, h1.y, z}, {h1.x, h1.y, -z}},
             {{in0.x, in0.y, 0}, {in0.x, in0.y, 0}, {in1.x, in1.y, 0}, {in1.x, in1.y, 0}}, edge);
        const Vec2 e = o1 - o0;
        const Vec2 out = mesh::normalize_or_zero(Vec2{e.y, -e.x});
        quad(m, place, {{o0.x, o0.y, z}, {o0.x, o0.y, -z}, {o1.x, o1.y, -z}, {o1.x, o1.y, z}}, {{out.x, out.y, 0}},
             edge);
    }
}

Mesh body(const mesh::PhoneDims& dims, DeviceColor colour) {
    const Finish f = Finish::of(colour);
    const ShellFaces metal{f.panel, f.panel, f.edge};
    const float d = dims.half_depth, w = dims.half_w;
    Mesh m;
    slab(m, {}, metal, w, mm(181), dims.corner_r, d, dims.edge_r);
    slab(m, at({0, 0, d + mm(0.15f)}), ShellFaces::all(FRONT_GLASS), w - mm(1.6f), mm(179.4f),
         std::fmax(dims.corner_r - mm(1.6f), mm(0.8f)), mm(0.45f), mm(0.35f));
    const float camera_y = dims.screen_half_h + mm(6.5f);
    push_disc(m, {0, camera_y, d + mm(0.65f)}, 20, CAMERA_RING, mm(2.1f));
    push_disc(m, {0, camera_y, d + mm(0.8f)}, 16, CAMERA_LENS, mm(1.05f));
    slab(m, at({0, mm(172), -d - mm(0.1f)}), ShellFaces::all(BACK_STRIP), std::fmin(0.42f * w, mm(130)), mm(1.8f),
         mm(0.8f), mm(0.4f), mm(0.2f));
    const float foot = std::fmin(0.42f * w, mm(106));
    const float neck = std::fmin(0.68f * foot, mm(62));
    slab(m, at({0, mm(-18), -d - mm(8.5f)}), metal, 0.88f * neck, mm(15), mm(4), mm(10), mm(1.5f));
    push_holed_neck(m, d, neck, f.panel, f.edge);
    slab(m, lying({0, mm(-293.4f), mm(-40)}), metal, foot, mm(84), mm(7.5f), mm(2.2f), mm(1.2f));
    slab(m, lying({0, mm(-296.3f), mm(-40)}), ShellFaces::all(FOOT_PAD), foot - mm(3.5f), mm(80.5f), mm(5),
         mm(0.7f), mm(0.5f));
    grain(m);
    return m;
}

}  // namespace engine::monitor

#include "engine/geometry/MonitorXdr.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/FrameDetails.h"
#include "engine/geometry/LogoOutline.h"
#include "engine/geometry/RoundedShell.h"

namespace engine::monitor_xdr {

using shell::ShellFaces;
using shell::slab;
using shell::surface_vertex;
using mesh::Mesh;

namespace {

constexpr Surface FRONT_GLASS{1, {0, 0, 0}, {0, 0}};
constexpr Surface CAMERA_RING{3, {0.012f, 0.014f, 0.02f}, {0.2f, 0.2f}};
constexpr Surface BLACK{7, {0.002f, 0.002f, 0.003f}, {0, 0}};
constexpr Surface BOTTOM_STRIP{3, {0.022f, 0.022f, 0.024f}, {0, 0.55f}};
constexpr Surface PORT_SYMBOL{3, {0.012f, 0.012f, 0.013f}, {0, 0.5f}};
constexpr Surface ROUND_PLATE{3, {0.02f, 0.021f, 0.023f}, {0.15f, 0.72f}};
constexpr Surface PLATE_RING{3, {0.028f, 0.028f, 0.03f}, {0, 0.3f}};

constexpr float PITCH = mm(1.902f);

bool dark(DeviceColor c) { return c == DeviceColor::black || c == DeviceColor::obsidian; }

Surface port_rim(DeviceColor c) {
    return dark(c) ? Surface{3, {0.168f, 0.1736f, 0.1848f}, {0.9f, 0.12f}}
                   : Surface{3, {0.6944f, 0.7056f, 0.728f}, {0.9f, 0.12f}};
}

Affine at(Vec3 p) { return Affine::translation(p); }
// A half turn about y: the part faces the back.
Affine facing_back(Vec3 p) { return {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, p}; }

// Flat points placed by `place`, triangulated by ear clipping, both windings.
void print(Mesh& m, const Affine& place, const std::vector<Vec2>& pts, const Surface& s) {
    const uint32_t base = mesh::next_index(m);
    for (Vec2 p : pts) m.vertices.push_back(surface_vertex(place.point({p.x, p.y, 0}), {0, 0, -1}, s));
    for (const auto& t : hardware::ears(pts)) {
        const uint32_t a = base + t[0], b = base + t[1], c = base + t[2];
        m.indices.insert(m.indices.end(), {a, b, c, a, c, b});
    }
}

// The panel without its back cap; returns the cap's rim positions.
std::vector<Vec3> open_backed_panel(Mesh& m, const mesh::PhoneDims& dims, const monitor::Finish& f) {
    slab(m, {}, {f.panel, f.panel, f.edge}, dims.half_w, mm(181), dims.corner_r, dims.half_depth, dims.edge_r);
    const uint32_t c = m.indices[m.indices.size() - 3];
    m.indices.resize(m.indices.size() - 3 * (m.vertices.size() - 1 - c));
    std::vector<Vec3> ring;
    for (size_t i = c + 1; i < m.vertices.size(); ++i) ring.push_back(m.vertices[i].pos);
    return ring;
}

void ports(Mesh& m, float w, float zb, DeviceColor colour) {
    static const std::vector<Vec2> BOLT{{0.00271f, 0.03917f}, {-0.00407f, 0.03158f}, {-0.000271f, 0.03158f},
                                        {-0.00271f, 0.02561f}, {0.00407f, 0.03321f},  {0.000271f, 0.03321f}};
    for (int k = 0; k < 4; ++k) {
        const float x = mm(173) + mm(15) * static_cast<float>(k);
        if (x + mm(6) > w) break;
        const Affine q = facing_back({x, mm(-153), zb});
        slab(m, at({x, mm(-153), zb + mm(0.1f)}), ShellFaces::all(BLACK), mm(1.3f), mm(4.1f), mm(1.3f), mm(0.05f),
             mm(0.02f));
        const mesh::Outline rim = stadium(10, mm(1.85f), mm(4.65f), 0);
        band(m, q, rim, rim.size(), port_rim(colour), mm(0.6f));
        if (k < 2) print(m, q, BOLT, PORT_SYMBOL);
        if (k == 0) disc(m, q.then(at({0, mm(-8.2f), 0})), 12, BLACK, mm(0.55f));
    }
}

void round_plate(Mesh& m, float zb) {
    const Affine r = facing_back({0, mm(-152), zb});
    disc(m, r, 40, ROUND_PLATE, mm(15));
    const Vec3 normal = shell::placed_normal(r, {0, 0, 1});
    const uint32_t first = mesh::next_index(m);
    for (int k = 0; k < 40; ++k) {
        const float a = 2.0f * mesh::PI * static_cast<float>(k) / 40.0f;
        const float c = std::cos(a), s = std::sin(a);
        for (float radius : {mm(5.2f), mm(9.5f)})
            m.vertices.push_back(surface_vertex(r.point({radius * c, radius * s, mm(0.12f)}), normal, PLATE_RING));
    }
    for (uint32_t k = 0; k < 40; ++k) {
        const uint32_t a = first + 2 * k;
        if (k < 39) m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        else m.indices.insert(m.indices.end(), {a, a + 1, first + 1, a, first + 1, first});
    }
    disc(m, r.then(at({0, 0, mm(0.14f)})), 32, BLACK, mm(5.2f));
}

// Grain on the blasted metal, not on the perforations or polished parts.
void grain(Mesh& m) {
    for (mesh::Vertex& v : m.vertices)
        if (std::fabs(v.material - 3.0f) <= 0.1f && v.pbr.x > 0.4f && v.pbr.y > 0.2f && v.uv.x > -1.0f) v.uv.y = 0.5f;
}

}  // namespace

uint32_t vent_holes(float half_w) {
    const float fit = std::floor((2.0f * half_w - mm(13.6f)) / PITCH) + 1.0f;
    return static_cast<uint32_t>(std::clamp(fit, 2.0f, 1.0e6f));
}

void vent(Mesh& m, bool up, const Surface& s, float half_w, float y) {
    const uint32_t n = vent_holes(half_w);
    const Vec3 normal{0, up ? 1.0f : -1.0f, 0};
    const float h = mm(0.905f);
    for (int i = -4; i <= 4; ++i) {
        const uint32_t holes = i % 2 == 0 ? n : n - 1;
        const float f = static_cast<float>(holes);
        const float g = f * PITCH / 2.0f, z = mm(1.81f) * static_cast<float>(i) - mm(0.7f);
        const uint32_t base = mesh::next_index(m);
        m.vertices.push_back(surface_vertex({-g, y, z + h}, normal, s, {-2, 0.975814939f}));
        m.vertices.push_back(surface_vertex({g, y, z + h}, normal, s, {-(f + 2), 0.975814939f}));
        m.vertices.push_back(surface_vertex({g, y, z - h}, normal, s, {-(f + 2), 0.0241850615f}));
        m.vertices.push_back(surface_vertex({-g, y, z - h}, normal, s, {-2, 0.0241850615f}));
        if (up) m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
}

void band(Mesh& m, const Affine& place, const mesh::Outline& o, size_t count, const Surface& s, float width) {
    if (o.empty() || count == 0) return;
    count = std::min(count, o.size());
    const Vec3 normal = shell::placed_normal(place, {0, 0, 1});
    const uint32_t base = mesh::next_index(m);
    for (size_t k = 0; k < count; ++k) {
        const Vec2 outer = o[k].p, inner = o[k].p - o[k].n * width;
        m.vertices.push_back(surface_vertex(place.point({outer.x, outer.y, 0}), normal, s));
        m.vertices.push_back(surface_vertex(place.point({inner.x, inner.y, 0}), normal, s));
    }
    const auto n = static_cast<uint32_t>(count);
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t a = base + 2 * k, b = base + 2 * ((k + 1) % n);
        m.indices.insert(m.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
}

void disc(Mesh& m, const Affine& place, uint32_t segments, const Surface& s, float radius) {
    const Vec3 normal = shell::placed_normal(place, {0, 0, 1});
    const uint32_t c = mesh::next_index(m);
    m.vertices.push_back(surface_vertex(place.point({0, 0, 0}), normal, s));
    for (uint32_t k = 0; k < segments; ++k) {
        const float a = 2.0f * mesh::PI * static_cast<float>(k) / static_cast<float>(segments);
        m.vertices.push_back(surface_vertex(place.point({radius * std::cos(a), radius * std::sin(a), 0}), normal, s));
    }
    for (uint32_t k = 1; k < segments; ++k) m.indices.insert(m.indices.end(), {c, c + k, c + k + 1});
    m.indices.insert(m.indices.end(), {c, c + segments, c + 1});
}

mesh::Outline stadium(int n, float a, float b, float c) {
    const float r = std::fmin(a, b), s = b - r;
    mesh::Outline out;
    out.reserve(2 * static_cast<size_t>(n) + 2);
    for (int half = 0; half < 2; ++half) {
        for (int k = 0; k <= n; ++k) {
            const float t = static_cast<float>(half) * mesh::PI + mesh::PI * static_cast<float>(k) / static_cast<float>(n);
            const Vec2 dir{std::cos(t), std::sin(t)};
            out.push_back({Vec2{0, c + (half == 0 ? s : -s)} + dir * r, dir});
        }
    }
    return out;
}

StandSizes StandSizes::of(float w) {
    const float a = std::fmin(0.6f * w, mm(75));
    return {a, std::fmin(0.58f * a, mm(43.5f)), std::fmin(0.4f * a, mm(23.5f))};
}

Mesh body(const mesh::PhoneDims& dims, DeviceColor colour, bool logo) {
    const monitor::Finish f = monitor::Finish::of(colour);
    const float d = dims.half_depth, w = dims.half_w, zb = -(d + mm(0.35f));
    Mesh m;
    const std::vector<Vec3> back_ring = open_backed_panel(m, dims, f);
    slab(m, at({0, 0, d + mm(0.15f)}), ShellFaces::all(FRONT_GLASS), w - mm(0.4f), mm(180.6f),
         std::fmax(dims.corner_r - mm(0.4f), mm(0.8f)), mm(0.45f), mm(0.35f));
    const Affine camera = at({0, dims.screen_half_h + mm(6.65f), d + mm(0.65f)});
    disc(m, camera, 20, CAMERA_RING, mm(1.7f));
    disc(m, camera.then(at({0, 0, mm(0.15f)})), 16, BLACK, mm(0.85f));
    vent(m, true, f.panel, w, mm(181.3f));
    const Affine strip{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, mm(-181.1f), mm(-0.7f)}};
    slab(m, strip, ShellFaces::all(BOTTOM_STRIP), static_cast<float>(vent_holes(w)) * mm(1.902f) / 2.0f + mm(1),
         mm(9.045f), mm(1.2f), mm(0.2f), mm(0.1f));
    vent(m, false, BOTTOM_STRIP, w, mm(-181.45f));
    if (logo) {
        const Surface mark{3, {0.004f, 0.004f, 0.0045f}, {0, f.panel.color.x < 0.3f ? 0.12f : 0.42f}};
        const Affine back{{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, mm(50), zb}};  // mirrored: reads right from behind
        print(m, back, mesh::logo_body({-0.1303f, -0.1601f}, {0.1303f, 0.0827f}), mark);
        print(m, back, mesh::logo_leaf({-0.0013f, 0.0862f}, {0.0641f, 0.1601f}), mark);
    }
    ports(m, w, zb, colour);
    round_plate(m, zb);
    stand(m, dims, f);
    shaded_back(m, back_ring, dims.corner_r, StandSizes::of(w), f.panel);
    grain(m);
    return m;
}

}  // namespace engine::monitor_xdr

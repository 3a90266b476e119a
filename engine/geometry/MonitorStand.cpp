// The stand of the display on a stand arm: a horizontal arm with pads,
// grooves and screws, an upright plate with a stadium hole, a flat foot with
// dark strips under it and curved fillets where the upright meets the foot.
#include <cmath>

#include "engine/geometry/FrameDetails.h"
#include "engine/geometry/MonitorXdr.h"
#include "engine/geometry/RoundedShell.h"

namespace engine::monitor_xdr {

using shell::ShellFaces;
using shell::slab;
using shell::surface_vertex;
using mesh::Mesh;
using mesh::Outline;

namespace {

constexpr Surface ARM_PAD{3, {0.02f, 0.021f, 0.023f}, {0.15f, 0.72f}};
constexpr Surface GROOVE{3, {0.03f, 0.03f, 0.032f}, {0, 0.6f}};
constexpr Surface SCREW_RING{3, {0.02f, 0.021f, 0.023f}, {0.15f, 0.72f}};
constexpr Surface SCREW_BEVEL{3, {0.74f, 0.75f, 0.77f}, {0.95f, 0.1f}};
constexpr Surface SCREW_CAP{3, {0.66f, 0.67f, 0.69f}, {0.95f, 0.2f}};
constexpr Surface STAND_BLACK{7, {0.002f, 0.002f, 0.003f}, {0, 0}};
constexpr Surface FOOT_STRIP{3, {0.03f, 0.031f, 0.033f}, {0, 0.88f}};

Surface polished(const monitor::Finish& f) {
    return f.panel.color.x < 0.3f ? Surface{3, {0.168f, 0.1736f, 0.1848f}, {0.9f, 0.12f}}
                                  : Surface{3, {0.6944f, 0.7056f, 0.728f}, {0.9f, 0.12f}};
}

Affine stand_at(Vec3 p) { return Affine::translation(p); }
Affine lying(Vec3 p) { return {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, p}; }

// Two rings of 36 steps (inner and outer vertex per step) joined as a strip.
void screw_ring(Mesh& m, const Affine& q, float r_in, float h_in, float r_out, float h_out, const Surface& s,
                bool bevel) {
    const uint32_t first = mesh::next_index(m);
    for (int k = 0; k < 36; ++k) {
        const float t = 2.0f * mesh::PI * static_cast<float>(k) / 36.0f;
        const float c = std::cos(t), sn = std::sin(t);
        const Vec3 local = bevel ? Vec3{mm(0.45f) * c, mm(0.45f) * sn, mm(1.2f)} : Vec3{0, 0, 1};
        const Vec3 n = shell::placed_normal(q, local);
        m.vertices.push_back(surface_vertex(q.point({r_in * c, r_in * sn, h_in}), n, s));
        m.vertices.push_back(surface_vertex(q.point({r_out * c, r_out * sn, h_out}), n, s));
    }
    for (uint32_t k = 0; k < 36; ++k) {
        const uint32_t a = first + 2 * k;
        if (k < 35) m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        else m.indices.insert(m.indices.end(), {a, a + 1, first + 1, a, first + 1, first});
    }
}

// A flat fan: a centre and `n` rim points at radius r, height h.
void fan(Mesh& m, const Affine& q, uint32_t n, float r, float h, const Surface& s) {
    const Vec3 normal = shell::placed_normal(q, {0, 0, 1});
    const uint32_t c = mesh::next_index(m);
    m.vertices.push_back(surface_vertex(q.point({0, 0, h}), normal, s));
    for (uint32_t k = 0; k < n; ++k) {
        const float t = 2.0f * mesh::PI * static_cast<float>(k) / static_cast<float>(n);
        m.vertices.push_back(surface_vertex(q.point({r * std::cos(t), r * std::sin(t), h}), normal, s));
    }
    for (uint32_t k = 1; k < n; ++k) m.indices.insert(m.indices.end(), {c, c + k, c + k + 1});
    m.indices.insert(m.indices.end(), {c, c + n, c + 1});
}

void screw(Mesh& m, const Affine& q) {
    screw_ring(m, q, mm(6.8f), 0, mm(7.3f), 0, SCREW_RING, false);
    screw_ring(m, q, mm(5.6f), mm(0.5f), mm(6.8f), mm(0.05f), SCREW_BEVEL, true);
    fan(m, q, 36, mm(5.6f), mm(0.5f), SCREW_CAP);
    fan(m, q, 6, mm(1.9f), mm(0.6f), STAND_BLACK);  // the hexagon socket
}

void arm(Mesh& m, float d, float t, const ShellFaces& metal) {
    slab(m, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {0, mm(-90), -d - mm(58)}}, metal, mm(58), mm(16.5f), mm(16.5f), t,
         mm(3.2f));
    for (float z : {-d - mm(8.25f), -d - mm(116) + mm(8.25f)})
        slab(m, stand_at({0, mm(-90), z}), ShellFaces::all(ARM_PAD), t - mm(6), mm(12.21f), mm(1), mm(8.25f), mm(0.3f));
    for (float s : {-1.0f, 1.0f}) {
        // Own z points out of this side of the arm.
        auto side = [&](float z) { return Affine{{0, 1, 0}, {0, 0, s}, {s, 0, 0}, {s * (t + mm(0.15f)), mm(-90), z}}; };
        const Outline groove = stadium(16, mm(12.1f), mm(53.6f), 0);
        band(m, side(-d - mm(58)), groove, groove.size(), GROOVE, mm(0.32f));
        screw(m, side(-d - mm(16.5f)));
        screw(m, side(-d - mm(99.5f)));
    }
}

// One quad per outline step between two rows: (offset along the outward
// normal, z) with the 2-D normal (out, up) of each row.
struct Row {
    float offset, z;
    Vec2 normal;
};

void edge_band(Mesh& m, const Affine& place, const Outline& o, Row a, Row b, const Surface& s) {
    auto vertex = [&](const mesh::OutlineEntry& e, const Row& r) {
        const Vec2 p = e.p + e.n * r.offset;
        const Vec3 n = mesh::normalize_or_zero(Vec3{e.n.x * r.normal.x, e.n.y * r.normal.x, r.normal.y});
        m.vertices.push_back(surface_vertex(place.point({p.x, p.y, r.z}), shell::placed_normal(place, n), s));
    };
    for (size_t k = 0; k < o.size(); ++k) {
        const mesh::OutlineEntry& e0 = o[k];
        const mesh::OutlineEntry& e1 = o[(k + 1) % o.size()];
        const uint32_t base = mesh::next_index(m);
        vertex(e0, a), vertex(e1, a), vertex(e1, b), vertex(e0, b);
        mesh::wind_triangle(m, base, base + 1, base + 2);
        mesh::wind_triangle(m, base, base + 2, base + 3);
    }
}

void upright(Mesh& m, float d, const StandSizes& st, const monitor::Finish& f) {
    const Affine place = stand_at({0, mm(-197.175f), -d - mm(122)});
    const float a = st.upright_half_w, bottom = mm(-148.175f), top = mm(136.175f);
    Outline o{{{a, bottom}, {1, 0}}};
    for (float side : {1.0f, -1.0f}) {
        for (int i = 0; i <= 10; ++i) {
            const float deg = side > 0 ? 9.0f * static_cast<float>(i) : 90.0f + 9.0f * static_cast<float>(i);
            const Vec2 n{std::cos(mesh::to_radians(deg)), std::sin(mesh::to_radians(deg))};
            o.push_back({Vec2{side * (a - mm(12)), top} + n * mm(12), n});
        }
    }
    o.push_back({{-a, bottom}, {-1, 0}});
    o.push_back({{-a, bottom}, {0, -1}});
    o.push_back({{a, bottom}, {0, -1}});
    const Outline hole = stadium(14, st.hole_half_w, mm(46), mm(29.175f));

    std::vector<Vec2> poly;
    for (const mesh::OutlineEntry& e : o) poly.push_back(e.p - e.n * mm(1.6f));
    poly.push_back(poly.front());
    auto out = [&](size_t k) { return hole[k].p + hole[k].n * mm(1.8f); };
    poly.push_back(out(0));
    for (size_t k = hole.size() - 1; k >= 1; --k) poly.push_back(out(k));
    poly.push_back(out(0));
    const auto tris = hardware::ears(poly);
    for (float side : {1.0f, -1.0f}) {
        const uint32_t base = mesh::next_index(m);
        for (Vec2 p : poly) m.vertices.push_back(surface_vertex(place.point({p.x, p.y, side * mm(6)}), {0, 0, side}, f.panel));
        for (const auto& t : tris) {
            if (side > 0) m.indices.insert(m.indices.end(), {base + t[0], base + t[1], base + t[2]});
            else m.indices.insert(m.indices.end(), {base + t[0], base + t[2], base + t[1]});
        }
    }
    edge_band(m, place, o, {-mm(1.6f), mm(6), {1, 1}}, {0, mm(4.4f), {1, 1}}, f.edge);
    edge_band(m, place, o, {0, mm(4.4f), {1, 0}}, {0, -mm(4.4f), {1, 0}}, f.edge);
    edge_band(m, place, o, {0, -mm(4.4f), {1, -1}}, {-mm(1.6f), -mm(6), {1, -1}}, f.edge);
    // The hole's normals point into the hole, against the stadium's.
    const Surface shine = polished(f);
    edge_band(m, place, hole, {mm(1.8f), mm(6), {-1, 1}}, {0, mm(4.2f), {-1, 1}}, shine);
    edge_band(m, place, hole, {0, mm(4.2f), {-1, 0}}, {0, -mm(4.2f), {-1, 0}}, shine);
    edge_band(m, place, hole, {0, -mm(4.2f), {-1, -1}}, {mm(1.8f), -mm(6), {-1, -1}}, shine);
}

}  // namespace

void fillet(Mesh& m, const Surface& s, float a, float b, float c) {
    const float r = mm(14);
    auto arc = [&](float t) { return Vec3{0, mm(-327.6f) - r * std::cos(t), b + c * r * (1.0f - std::sin(t))}; };
    auto normal = [&](float t) { return mesh::normalize_or_zero(Vec3{0, std::cos(t), c * std::sin(t)}); };
    const Vec3 corner{0, mm(-341.6f), b};
    const Vec3 x{a, 0, 0};
    for (int i = 0; i < 12; ++i) {
        const float t0 = mesh::FRAC_PI_2 * static_cast<float>(i) / 12.0f;
        const float t1 = mesh::FRAC_PI_2 * static_cast<float>(i + 1) / 12.0f;
        uint32_t base = mesh::next_index(m);
        m.vertices.push_back(surface_vertex(arc(t0) - x, normal(t0), s));
        m.vertices.push_back(surface_vertex(arc(t0) + x, normal(t0), s));
        m.vertices.push_back(surface_vertex(arc(t1) + x, normal(t1), s));
        m.vertices.push_back(surface_vertex(arc(t1) - x, normal(t1), s));
        if (c > 0) m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        for (float side : {-1.0f, 1.0f}) {
            base = mesh::next_index(m);
            const Vec3 n{side, 0, 0};
            m.vertices.push_back(surface_vertex(corner + x * side, n, s));
            m.vertices.push_back(surface_vertex(arc(t0) + x * side, n, s));
            m.vertices.push_back(surface_vertex(arc(t1) + x * side, n, s));
            if ((c > 0) == (side < 0)) m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
            else m.indices.insert(m.indices.end(), {base, base + 2, base + 1});
        }
    }
}

void stand(Mesh& m, const mesh::PhoneDims& dims, const monitor::Finish& f) {
    const float d = dims.half_depth;
    const StandSizes st = StandSizes::of(dims.half_w);
    const ShellFaces metal{f.panel, f.panel, f.edge};
    arm(m, d, st.arm_half_t, metal);
    upright(m, d, st, f);
    slab(m, lying({0, mm(-345.35f), d - mm(72)}), metal, st.upright_half_w, mm(107), mm(13), mm(3.75f), mm(1.6f));
    for (float side : {-1.0f, 1.0f})
        slab(m, lying({side * (st.upright_half_w - mm(14)), mm(-349.55f), d - mm(72)}), ShellFaces::all(FOOT_STRIP),
             mm(8), mm(97), mm(4), mm(0.45f), mm(0.4f));
    fillet(m, f.panel, st.upright_half_w, -d - mm(116), 1);
    fillet(m, f.panel, st.upright_half_w, -d - mm(128), -1);
}

}  // namespace engine::monitor_xdr

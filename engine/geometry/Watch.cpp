#include "engine/geometry/Watch.h"

#include <cmath>

#include "engine/geometry/Outline.h"

namespace engine::watch {

using shell::ShellFaces;
using shell::slab;
using shell::surface_vertex;
using mesh::Mesh;

namespace {

// The sizes of one watch.
struct Size {
    bool ultra;
    float u, e, k, t, rb, zb, g;
    static Size of(DeviceSize s) {
        if (s == DeviceSize::watchUltra)
            return {true, 0.0285714287f, 0.122857146f, 0.371428579f, 0.171428576f, 0.0942857191f, -0.077142857f,
                    0.18714286f};
        return {false, 0.0304347817f, 0.0913043469f, 0.365217388f, 0.147608683f, 0.132847816f, -0.0147608668f,
                0.147608683f};
    }
};

struct Colours {
    Vec3 case_colour;
    float case_rough;
    Vec3 band;
};

Colours colours_of(DeviceColor c, bool ultra) {
    Colours out{{0.56f, 0.565f, 0.58f}, 0.38f, {0.115f, 0.15f, 0.21f}};
    switch (c) {
        case DeviceColor::glacier:
        case DeviceColor::moonstone:
        case DeviceColor::jade: out.band = {0.36f, 0.48f, 0.62f}; break;
        case DeviceColor::blue:
        case DeviceColor::cobaltViolet: out = {{0.05f, 0.075f, 0.15f}, 0.36f, {0.035f, 0.06f, 0.13f}}; break;
        case DeviceColor::black:
        case DeviceColor::obsidian: out = {{0.026f, 0.027f, 0.03f}, 0.3f, {0.031f, 0.038f, 0.042f}}; break;
        case DeviceColor::orange: out = {{0.5f, 0.47f, 0.43f}, 0.34f, {0.8f, 0.22f, 0.04f}}; break;
        case DeviceColor::burgundy: out = {{0.62f, 0.42f, 0.36f}, 0.36f, {0.16f, 0.02f, 0.04f}}; break;
        default: break;
    }
    if (ultra) {
        const bool dark = c == DeviceColor::black || c == DeviceColor::obsidian;
        out.case_colour = dark ? Vec3{0.045f, 0.045f, 0.05f} : Vec3{0.5f, 0.47f, 0.43f};
        out.case_rough = dark ? 0.3f : 0.34f;
    }
    return out;
}

constexpr Surface GLASS{1, {0, 0, 0}, {0, 0}};
constexpr Surface BACK_DOME{3, {0.015f, 0.015f, 0.02f}, {0, 0.08f}};
constexpr Surface BACK_DISCS{3, {0.03f, 0.1f, 0.06f}, {0, 0.1f}};
constexpr Surface BACK_CENTRE{3, {0.13f, 0.13f, 0.14f}, {0.8f, 0.2f}};
constexpr Surface RECESS{3, {0.01f, 0.01f, 0.012f}, {0, 0.7f}};
constexpr Surface OPENING{3, {0.006f, 0.006f, 0.007f}, {0, 0.8f}};
constexpr Surface ORANGE{3, {0.85f, 0.24f, 0.03f}, {0.3f, 0.38f}};

// Frames for parts on the back, the right side and the left side.
Affine back_frame(Vec3 t) { return {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}, t}; }
Affine right_frame(Vec3 t) { return {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, t}; }
Affine left_frame(Vec3 t) { return {{0, 1, 0}, {0, 0, -1}, {-1, 0, 0}, t}; }

struct CaseRow {
    float inset, z;
    Vec2 normal;  // (outward, upward)
    const Surface* surface;
};

std::vector<CaseRow> case_profile(const Size& s, const Surface& metal) {
    std::vector<CaseRow> rows;
    auto arc = [&](float r, float z0, float deg, const Surface& surf) {
        const float a = mesh::to_radians(deg), c = std::cos(a), sn = std::sin(a);
        rows.push_back({r - r * c, z0 + r * sn, {c, sn}, &surf});
    };
    for (int i = 0; i <= 10; ++i) arc(s.rb, s.zb, static_cast<float>(i) / 10.0f * 90.0f - 90.0f, metal);
    if (!s.ultra) {
        const float d = 0.13579999f, k = 0.0118086934f;
        rows.push_back({0, k, {1, 0}, &metal});
        for (float deg : {7.5f, 15.0f, 22.5f, 30.0f}) arc(d, k, deg, metal);
        // The crystal wraps over the upper edge from 30 degrees on.
        for (float deg : {30.0f, 37.5f, 45.0f, 52.5f, 60.0f, 67.5f, 75.0f, 82.5f, 90.0f}) arc(d, k, deg, GLASS);
        return rows;
    }
    const float i = 0.0314285718f, k = 0.14f, ring = i + 0.042857144f;
    rows.push_back({0, k, {1, 0}, &metal});
    for (float deg : {15.0f, 30.0f, 45.0f, 60.0f, 75.0f, 90.0f}) arc(i, k, deg, metal);
    rows.push_back({i, s.t, {0, 1}, &metal});  // the flat bezel ring
    rows.push_back({ring, s.t, {0, 1}, &metal});
    rows.push_back({ring, s.t, {1, 0}, &GLASS});  // the crystal's upright side and bevel
    rows.push_back({ring, 0.18085715f, {1, 0}, &GLASS});
    rows.push_back({ring + 0.0062857145f, s.g, {0.6f, 0.8f}, &GLASS});
    return rows;
}

void fan(Mesh& m, const mesh::Outline& o, float inset, float z, Vec3 normal, const Surface& s) {
    const uint32_t c = mesh::next_index(m);
    m.vertices.push_back(surface_vertex({0, 0, z}, normal, s));
    for (const mesh::OutlineEntry& e : o) {
        const Vec2 p = e.p - e.n * inset;
        m.vertices.push_back(surface_vertex({p.x, p.y, z}, normal, s));
    }
    const auto n = static_cast<uint32_t>(o.size());
    for (uint32_t j = 0; j < n; ++j) m.indices.insert(m.indices.end(), {c, c + 1 + j, c + 1 + (j + 1) % n});
}

void case_shell(Mesh& m, const Size& s, Vec2 half, const Surface& metal) {
    const mesh::Outline o = mesh::squircle_outline(24, half.x, half.y, std::fmin(s.k, 0.8f * half.x));
    const std::vector<CaseRow> rows = case_profile(s, metal);
    for (const CaseRow& r : rows) {
        for (const mesh::OutlineEntry& e : o) {
            const Vec2 p = e.p - e.n * r.inset;
            const Vec3 n = mesh::normalize_or_zero(Vec3{e.n.x * r.normal.x, e.n.y * r.normal.x, r.normal.y});
            m.vertices.push_back(surface_vertex({p.x, p.y, r.z}, n, *r.surface));
        }
    }
    skin(m, 0, static_cast<uint32_t>(rows.size()), static_cast<uint32_t>(o.size()));
    fan(m, o, rows.back().inset, s.g, {0, 0, 1}, GLASS);
    fan(m, o, s.rb, -s.t, {0, 0, -1}, metal);
    orient(m, 0);
}

void back_parts(Mesh& m, const Size& s, float w, const Surface& polished) {
    const float u = s.u, p = std::fmin(15.0f * u, 0.78f * w), h = 1.3f * u;
    std::vector<LathePoint> dome;
    for (int i = 0; i <= 8; ++i) {
        const float q = static_cast<float>(i) / 8.0f;
        dome.push_back({p * q, h * (1.0f - q * q), {2.0f * h * q / p, 1}});
    }
    lathe(m, back_frame({0, 0, -s.t}), dome, BACK_DOME, 0);
    auto flat_ring = [](float r0, float r1) { return std::vector<LathePoint>{{r0, 0, {0, 1}}, {r1, 0, {0, 1}}}; };
    lathe(m, back_frame({0, 0, -s.t - 0.0004f}), flat_ring(p, p + 1.1f * u), polished, 0);
    const float lift = h * (1.0f - 42.32f * u * u / (p * p)) + 0.0005f;
    for (Vec2 xy : {Vec2{-4.6f * u, 4.6f * u}, Vec2{4.6f * u, 4.6f * u}, Vec2{-4.6f * u, -4.6f * u}, Vec2{4.6f * u, -4.6f * u}})
        lathe(m, back_frame({xy.x, xy.y, -s.t - lift}), flat_ring(0, 2.3f * u), BACK_DISCS, 0);
    lathe(m, back_frame({0, 0, -s.t - (h + 0.0005f)}), flat_ring(0, 2.8f * u), BACK_CENTRE, 0);
    lathe(m, back_frame({0, 0, -s.t - (h + 0.0003f)}), flat_ring(7.6f * u, 8.3f * u), BACK_CENTRE, 0);
}

void side_parts(Mesh& m, const Size& s, float w, const Surface& metal, const Surface& crown, const Surface& inlay) {
    const float u = s.u, o = s.ultra ? 0.06f : 0.0f, y = s.ultra ? 0.177142859f : 7.0f * u;
    if (s.ultra)
        slab(m, right_frame({w + 0.015714284f, 0.0142857144f, 0}), ShellFaces::all(metal), 0.357142866f, 0.126857147f,
             0.0914285705f, 0.0442857146f, 0.0171428584f);
    const float v = s.ultra ? 0.105714291f : 0.11717391f;
    const float c = s.ultra ? 0.0142857144f : 0.0152173908f;
    const float a = s.ultra ? 0.0828571469f : 0.0730434805f;
    const std::vector<LathePoint> knob{{v, -1.5f * u, {1, 0}},     {v, 0.35f * u, {1, 0}},
                                       {v, 0.35f * u, {1, 0}, true}, {v, a - c, {1, 0}, true},
                                       {v, a - c, {1, 0}},         {v - c, a, {0.7f, 0.7f}},
                                       {v - c, a, {0, 1}},         {0, a, {0, 1}}};
    lathe(m, right_frame({w + o, y, 0}), knob, crown, 0.22f * u);
    lathe(m, right_frame({w + o + a + 0.0003f, y, 0}), {{0.5f * v, 0, {0, 1}}, {0.64f * v, 0, {0, 1}}}, inlay, 0);
    const float yb = s.ultra ? -0.182857141f : -0.228260860f;
    slab(m, right_frame({w + o, yb, 0}), ShellFaces::all(RECESS), 5.75f * u, 2.25f * u, 2.25f * u, 0.0003f, 0.0001f);
    slab(m, right_frame({w + o, yb, 0}), ShellFaces::all(crown), 5.5f * u, 2.0f * u, 2.0f * u, 0.45f * u, 0.2f * u);
    lathe(m, right_frame({w + o + 0.0003f, 0.4f * u, 0}), {{0, 0, {0, 1}}, {0.45f * u, 0, {0, 1}}}, OPENING, 0);
    const float hw = s.ultra ? 0.0685714334f : 0.109565213f;
    for (float oy : s.ultra ? std::array{-0.157142863f, -0.314285725f} : std::array{0.106521733f, -0.182608694f})
        slab(m, left_frame({-w - 0.0002f, oy, 0}), ShellFaces::all(OPENING), hw, 0.55f * u, 0.55f * u, 0.0003f,
             0.0001f);
    if (s.ultra) {
        const Affine at = left_frame({-w, 0.171428576f, 0});
        slab(m, at, ShellFaces::all(RECESS), 0.188571423f, 0.0742857084f, 0.0742857084f, 0.0003f, 0.0001f);
        slab(m, at, ShellFaces::all(ORANGE), 0.18f, 2.3f * u, 2.3f * u, 0.0142857144f, 0.00714285718f);
    }
}

}  // namespace

Vec2 case_half_size(const mesh::PhoneDims& dims) {
    const float e = Size::of(dims.size).e;
    return {dims.screen_half_w + e, dims.screen_half_h + e};
}

void skin(Mesh& m, uint32_t first, uint32_t rings, uint32_t length) {
    if (rings <= 1 || length == 0) return;
    for (uint32_t i = 0; i + 1 < rings; ++i) {
        for (uint32_t j = 0; j < length; ++j) {
            const uint32_t a = first + i * length + j;
            const uint32_t a1 = j + 1 < length ? a + 1 : first + i * length;
            const uint32_t b = a + length, b1 = a1 + length;
            m.indices.insert(m.indices.end(), {a, a1, b1, a, b1, b});
        }
    }
}

void orient(Mesh& m, size_t from) {
    for (size_t k = from; k + 2 < m.indices.size(); k += 3) {
        const mesh::Vertex &p0 = m.vertices[m.indices[k]], &p1 = m.vertices[m.indices[k + 1]],
                           &p2 = m.vertices[m.indices[k + 2]];
        const Vec3 face = mesh::cross(p1.pos - p0.pos, p2.pos - p0.pos);
        if (mesh::dot(face, p0.normal + p1.normal + p2.normal) < 0.0f) std::swap(m.indices[k + 1], m.indices[k + 2]);
    }
}

void lathe(Mesh& m, const Affine& place, const std::vector<LathePoint>& profile, const Surface& s, float groove) {
    constexpr uint32_t SEGMENTS = 104;
    const uint32_t first = mesh::next_index(m);
    const size_t first_index = m.indices.size();
    for (const LathePoint& p : profile) {
        for (uint32_t seg = 0; seg < SEGMENTS; ++seg) {
            const float w = static_cast<float>(seg) / static_cast<float>(SEGMENTS) * 2.0f * mesh::PI;
            const float c = std::cos(w), sn = std::sin(w);
            const bool in_groove = p.grooved && ((seg >> 1) & 1u) != 0;
            const float r = in_groove ? p.radius - groove : p.radius;
            const Vec3 pos = place.origin + place.ax * (r * c) + place.ay * (r * sn) + place.az * p.axial;
            const Vec3 n = mesh::normalize_or_zero(place.ax * (p.normal.x * c) + place.ay * (p.normal.x * sn) +
                                                   place.az * p.normal.y);
            m.vertices.push_back(surface_vertex(pos, n, s, {in_groove ? 0.55f : 0.0f, 0}));
        }
    }
    skin(m, first, static_cast<uint32_t>(profile.size()), SEGMENTS);
    orient(m, first_index);
}

Mesh body(const mesh::PhoneDims& dims, DeviceColor colour) {
    const Size s = Size::of(dims.size);
    const Vec2 half = case_half_size(dims);
    const Colours c = colours_of(colour, s.ultra);
    const Surface metal{3, c.case_colour, {0.9f, c.case_rough}};
    const Surface crown{3, c.case_colour, {0.9f, std::fmax(0.8f * c.case_rough, 0.1f)}};
    const Surface polished{3, c.case_colour, {1.0f, 0.1f}};
    const Surface inlay = s.ultra ? ORANGE : Surface{3, {0.35f * c.case_colour.x, 0.35f * c.case_colour.y, 0.36f * c.case_colour.z}, {0.9f, 0.3f}};
    Mesh m;
    case_shell(m, s, half, metal);
    // A black watch's case is polished smooth; obsidian and the Ultra keep the grain.
    if (s.ultra || colour != DeviceColor::black)
        for (mesh::Vertex& v : m.vertices)
            if (v.material == 3.0f) v.uv.y = 0.5f;
    back_parts(m, s, half.x, polished);
    side_parts(m, s, half.x, metal, crown, inlay);
    band(m, dims, c.band);
    return m;
}

Mesh screen(const mesh::PhoneDims& dims) {
    const bool ultra = dims.size == DeviceSize::watchUltra;
    const float sw = dims.screen_half_w, sh = dims.screen_half_h, zs = dims.screen_z;
    const float rs = std::fmax(dims.corner_r - dims.bezel, 0.002f);
    const uint32_t rings = ultra ? 1 : 6;
    Mesh m;
    for (uint32_t i = 0; i < rings; ++i) {
        const float l = static_cast<float>(i) * 0.044495642f / 5.0f;
        float drop = 0, slope = 0;
        // The outer rings follow the crystal's rounded edge down.
        if (!ultra && l + 0.09130435f < 0.13579999f) {
            const float o = 0.13579999f - (l + 0.09130435f);
            drop = 0.13579999f - std::sqrt(std::fmax(0.018441636f - o * o, 0.0f));
            slope = o / 0.13579999f;
        }
        for (const mesh::OutlineEntry& e : mesh::squircle_outline(64, sw - l, sh - l, std::fmax(rs - l, 0.002f))) {
            mesh::Vertex v;
            v.pos = {e.p.x, e.p.y, zs - drop};
            v.normal = mesh::normalize_or_zero(
                Vec3{slope * e.n.x, slope * e.n.y, std::sqrt(std::fmax(1.0f - slope * slope, 0.0f))});
            v.uv = {(sw + e.p.x) / (2.0f * sw), 1.0f - (sh + e.p.y) / (2.0f * sh)};
            v.material = mesh::material::GLASS;
            m.vertices.push_back(v);
        }
    }
    constexpr uint32_t RING = 260;
    skin(m, 0, rings, RING);
    const uint32_t c = mesh::next_index(m), inner = c - RING;
    mesh::Vertex centre;
    centre.pos = {0, 0, zs};
    centre.normal = {0, 0, 1};
    centre.uv = {0.5f, 0.5f};
    centre.material = mesh::material::GLASS;
    m.vertices.push_back(centre);
    for (uint32_t j = 1; j <= RING; ++j) m.indices.insert(m.indices.end(), {c, inner + j - 1, inner + j % RING});
    orient(m, 0);
    return m;
}

}  // namespace engine::watch

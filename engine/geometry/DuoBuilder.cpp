#include "engine/geometry/DuoBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::duo {

using mesh::Outline;

namespace {

struct RailRow {
    float inset, z, nout, nz;
    EdgePart part;
};

// The rail: a quarter circle from the back to the wall, another from the wall
// to the front; normals softened so the flat wall shades slightly rounded.
constexpr std::array<RailRow, 27> RAIL{{
    {0.01443124f, -0.08828522f, -4.371139e-08f, -1.0f, EdgePart::Frame},
    {0.01161585f, -0.08800793f, 0.1655833f, -0.9861958f, EdgePart::Frame},
    {0.008908644f, -0.08718671f, 0.3265953f, -0.9451643f, EdgePart::Frame},
    {0.006413673f, -0.08585312f, 0.4785905f, -0.8780383f, EdgePart::Frame},
    {0.004226812f, -0.08405841f, 0.6173724f, -0.786671f, EdgePart::Frame},
    {0.002432102f, -0.08187155f, 0.7391098f, -0.6735851f, EdgePart::Frame},
    {0.001098514f, -0.07937658f, 0.8404413f, -0.5419025f, EdgePart::Frame},
    {0.000277292f, -0.07666938f, 0.9185699f, -0.3952587f, EdgePart::Frame},
    {0.0f, -0.07385398f, 0.971338f, -0.2377026f, EdgePart::Frame},
    {0.0f, -0.01867572f, 0.971338f, 0.2377026f, EdgePart::Frame},
    {0.0001192056f, -0.016569f, 0.9441556f, 0.3295f, EdgePart::Frame},
    {0.0004753005f, -0.01448917f, 0.9083194f, 0.4182772f, EdgePart::Frame},
    {0.001063738f, -0.01246278f, 0.8641579f, 0.5032207f, EdgePart::Frame},
    {0.001877006f, -0.01051571f, 0.8120759f, 0.5835519f, EdgePart::Frame},
    {0.002904724f, -0.008672809f, 0.7525506f, 0.6585344f, EdgePart::Frame},
    {0.004133773f, -0.006957603f, 0.6861277f, 0.7274811f, EdgePart::Frame},
    {0.005548461f, -0.005391987f, 0.6134161f, 0.7897599f, EdgePart::Frame},
    {0.00713073f, -0.003995948f, 0.5350821f, 0.8448001f, EdgePart::Frame},
    {0.00713073f, -0.003995948f, 0.5350821f, 0.8448001f, EdgePart::Gasket},
    {0.008653938f, -0.00291671f, 0.4616762f, 0.8870485f, EdgePart::Gasket},
    {0.008653938f, -0.00291671f, 0.4616762f, 0.8870485f, EdgePart::Lip},
    {0.01018408f, -0.002042186f, 0.3893292f, 0.9210986f, EdgePart::Lip},
    {0.01178984f, -0.001315791f, 0.314493f, 0.9492598f, EdgePart::Lip},
    {0.01345693f, -0.0007439964f, 0.2376461f, 0.9713518f, EdgePart::Lip},
    {0.01517049f, -0.0003318973f, 0.1592799f, 0.9872335f, EdgePart::Lip},
    {0.01691527f, -8.315966e-05f, 0.07989533f, 0.9968033f, EdgePart::Lip},
    {0.01867572f, 0.0f, -4.371139e-08f, 1.0f, EdgePart::Lip},
}};

constexpr float BORDER_W = 0.02207131f;
constexpr float BORDER_Z = 0.0004f;

Vec2 centroid(const Outline& o) {
    Vec2 sum{};
    for (const auto& e : o) sum = sum + e.p;
    return o.empty() ? sum : sum * (1.0f / static_cast<float>(o.size()));
}

}  // namespace

uint32_t Builder::vert(Vec3 q, Vec3 m, const Finish& f) {
    const uint32_t index = mesh::next_index(mesh);
    mesh::Vertex v;
    v.pos = place.point(q);
    v.normal = place.normal(m);
    v.uv = {shadow, f.grain};
    v.material = f.material;
    v.color = f.color;
    v.pbr = {f.metal, f.rough};
    mesh.vertices.push_back(v);
    return index;
}

void Builder::join_rings(uint32_t outer, uint32_t inner, uint32_t n) {
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t kn = (k + 1) % n;
        tri(outer + k, outer + kn, inner + kn);
        tri(outer + k, inner + kn, inner + k);
    }
}

void Builder::cap(const Outline& o, Vec3 normal, const Finish& f, float z) {
    const Vec2 c = centroid(o);
    const uint32_t centre = vert({c.x, c.y, z}, normal, f);
    for (const auto& e : o) vert({e.p.x, e.p.y, z}, normal, f);
    const auto n = static_cast<uint32_t>(o.size());
    for (uint32_t i = 0; i < n; ++i) tri(centre, centre + 1 + i, centre + 1 + (i + 1) % n);
}

void Builder::disc(Vec3 normal, int n, const Finish& f, float cx, float cy, float r, float z) {
    const uint32_t centre = vert({cx, cy, z}, normal, f);
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(n) * (2.0f * mesh::PI);
        vert({cx + r * std::cos(a), cy + r * std::sin(a), z}, normal, f);
    }
    const auto count = static_cast<uint32_t>(n);
    for (uint32_t j = 0; j < count; ++j) tri(centre, centre + 1 + j, centre + 1 + (j + 1) % count);
}

void Builder::annulus(int n, const Finish& f, float cx, float cy, float r1, float r2, float z) {
    const uint32_t first = mesh::next_index(mesh);
    for (float r : {r1, r2}) {
        for (int i = 0; i < n; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(n) * (2.0f * mesh::PI);
            vert({cx + r * std::cos(a), cy + r * std::sin(a), z}, {0, 0, 1}, f);
        }
    }
    join_rings(first, first + static_cast<uint32_t>(n), static_cast<uint32_t>(n));
}

void Builder::band(const Outline& o, float side) {
    const uint32_t outer = mesh::next_index(mesh);
    for (const auto& e : o) vert({e.p.x, e.p.y, BORDER_Z}, {0, 0, 1}, LIP);
    const uint32_t inner = mesh::next_index(mesh);
    for (const auto& e : o) {
        const float narrow = 1.0f - std::fmax(side * e.n.x, 0.0f);
        const Vec2 p = e.p - e.n * (BORDER_W * narrow * narrow);
        vert({p.x, p.y, BORDER_Z}, {0, 0, 1}, LIP);
    }
    join_rings(outer, inner, static_cast<uint32_t>(o.size()));
}

void Builder::slab(const Outline& o, const Finish& sides, const Finish& top, const Finish& bottom, float z0,
                   float z1, float edge_r) {
    const float r = std::fmin(edge_r, 0.92f * std::fmax((z1 - z0) / 2.0f, 0.00001f));
    // Flats next to the faces are not streaked by a brushed side finish.
    Finish flat_side = sides;
    flat_side.metal = 0.96f;
    flat_side.rough = 0.22f;
    flat_side.grain = 0;
    const auto n = static_cast<uint32_t>(o.size());
    const uint32_t first = mesh::next_index(mesh);
    for (int half = 0; half < 2; ++half) {
        for (int k = 0; k <= 8; ++k) {
            const float b = mesh::to_radians(static_cast<float>(k) * 11.25f);
            const float sb = std::sin(b), cb = std::cos(b);
            const float inset = half == 0 ? r * (1.0f - sb) : r * (1.0f - cb);
            const float z = half == 0 ? z0 + r * (1.0f - cb) : z1 - r + r * sb;
            const Vec2 nrm = half == 0 ? Vec2{sb, -cb} : Vec2{cb, sb};
            const Finish& f = (std::fabs(nrm.y) > 0.92f && sides.grain < 0.0f) ? flat_side : sides;
            for (const auto& e : o) {
                const Vec2 p = e.p - e.n * inset;
                vert({p.x, p.y, z}, {e.n.x * nrm.x, e.n.y * nrm.x, nrm.y}, f);
            }
        }
    }
    for (uint32_t row = 0; row < 17; ++row) join_rings(first + row * n, first + (row + 1) * n, n);
    const Outline faces = mesh::inset(o, r);
    cap(faces, {0, 0, 1}, top, z1);
    cap(faces, {0, 0, -1}, bottom, z0);
}

Outline Builder::shell(const Outline& o, const std::vector<uint8_t>& breaks, const Finish& frame,
                       const Finish& brk, const Finish& back) {
    const auto n = static_cast<uint32_t>(o.size());
    const uint32_t first = mesh::next_index(mesh);
    for (const RailRow& row : RAIL) {
        for (uint32_t i = 0; i < n; ++i) {
            const auto& e = o[i];
            const Finish& f = row.part == EdgePart::Gasket ? GASKET
                              : row.part == EdgePart::Lip  ? LIP
                              : (i < breaks.size() && breaks[i] == 1) ? brk
                                                                      : frame;
            const Vec2 p = e.p - e.n * row.inset;
            vert({p.x, p.y, row.z}, {e.n.x * row.nout, e.n.y * row.nout, row.nz}, f);
        }
    }
    for (uint32_t row = 0; row + 1 < RAIL.size(); ++row) join_rings(first + row * n, first + (row + 1) * n, n);
    cap(mesh::inset(o, RAIL_BACK_INSET), {0, 0, -1}, back, -LEAF_DEPTH);
    return mesh::inset(o, RAIL_FRONT_INSET);
}

}  // namespace engine::duo

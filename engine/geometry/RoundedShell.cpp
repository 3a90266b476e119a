#include "engine/geometry/RoundedShell.h"

#include <cmath>

#include "engine/geometry/FrameDetails.h"
#include "engine/geometry/Outline.h"

namespace engine::shell {

using mesh::Mesh;
using mesh::Outline;
using mesh::Vertex;

Vertex surface_vertex(Vec3 pos, Vec3 normal, const Surface& s, Vec2 uv) {
    Vertex v;
    v.pos = pos;
    v.normal = normal;
    v.uv = uv;
    v.material = s.material;
    v.color = s.color;
    v.pbr = s.pbr;
    return v;
}

Vec3 placed_normal(const Affine& place, Vec3 n) { return mesh::normalize_or_zero(place.vector(n)); }

namespace {

// One row across the edge: inset from the outline, height, 2-D normal (out, up).
struct ProfileRow {
    float inset = 0;
    float z = 0;
    Vec2 normal;
};

// Quarter arcs of the bottom and the top edge, bottom face to top face.
std::vector<ProfileRow> edge_profile(float rb, float rt, float half_t) {
    const int mb = rb > 0.004f ? 4 : 1;
    const int mt = rt > 0.004f ? 4 : 1;
    std::vector<ProfileRow> rows;
    rows.reserve(static_cast<size_t>(mb + mt + 2));
    for (int i = 0; i <= mb; ++i) {
        const float a = (static_cast<float>(i) / static_cast<float>(mb)) * mesh::FRAC_PI_2 - mesh::FRAC_PI_2;
        const float c = std::cos(a), s = std::sin(a);
        rows.push_back({rb - rb * c, (rb - half_t) + rb * s, {c, s}});
    }
    for (int j = 0; j <= mt; ++j) {
        const float a = (static_cast<float>(j) / static_cast<float>(mt)) * mesh::FRAC_PI_2;
        const float c = std::cos(a), s = std::sin(a);
        rows.push_back({rt - rt * c, (half_t - rt) + rt * s, {c, s}});
    }
    return rows;
}

void side_wall(Mesh& m, const Affine& place, const Outline& o, const std::vector<ProfileRow>& rows,
               const ShellFaces& faces, const ShellSpec& spec, float half_t) {
    const auto n = static_cast<uint32_t>(o.size());
    const uint32_t base = mesh::next_index(m);
    for (const ProfileRow& row : rows) {
        const float s = spec.side_shadow ? spec.side_shadow((half_t + row.z) / (2.0f * half_t)) : 0.0f;
        for (const mesh::OutlineEntry& e : o) {
            const Vec2 p = e.p - e.n * row.inset;
            const Vec3 normal = placed_normal(place, {e.n.x * row.normal.x, e.n.y * row.normal.x, row.normal.y});
            m.vertices.push_back(surface_vertex(place.point({p.x, p.y, row.z}), normal, faces.side, {s, 0}));
        }
    }
    for (uint32_t i = 0; i + 1 < rows.size(); ++i) {
        for (uint32_t j = 0; j < n; ++j) {
            const uint32_t a = base + i * n + j, b = base + i * n + (j + 1) % n;
            const uint32_t c = base + (i + 1) * n + (j + 1) % n, d = base + (i + 1) * n + j;
            m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
        }
    }
}

struct Cap {
    float z = 0;
    float inset = 0;
    Vec3 normal;
    const Surface* surface = nullptr;
    bool flipped = false;
};

// A fan from the centre over the outline shrunk by the cap's edge radius.
// Returns the index of the centre vertex.
uint32_t plain_cap(Mesh& m, const Affine& place, const Outline& o, const Cap& cap,
                   const std::function<float(Vec2)>& shadow) {
    const Vec3 normal = placed_normal(place, cap.normal);
    const uint32_t c = mesh::next_index(m);
    auto add = [&](Vec2 q) {
        m.vertices.push_back(surface_vertex(place.point({q.x, q.y, cap.z}), normal, *cap.surface,
                                            {shadow ? shadow(q) : 0.0f, 0}));
    };
    add({0, 0});
    for (const mesh::OutlineEntry& e : o) add(e.p - e.n * cap.inset);
    const auto n = static_cast<uint32_t>(o.size());
    for (uint32_t k = 1; k <= n; ++k) {
        const uint32_t prev = c + k, cur = c + 1 + k % n;
        if (cap.flipped) m.indices.insert(m.indices.end(), {c, cur, prev});
        else m.indices.insert(m.indices.end(), {c, prev, cur});
    }
    return c;
}

// The top cap as one polygon with a slit from the rim's first point to the hole.
void holed_cap(Mesh& m, const Affine& place, const Outline& o, const Cap& cap, const ShellSpec& spec) {
    std::vector<Vec2> poly;
    poly.reserve(o.size() + spec.hole.size() + 2);
    for (const mesh::OutlineEntry& e : o) poly.push_back(e.p - e.n * cap.inset);
    poly.push_back(poly.front());
    poly.push_back(spec.hole.front());
    for (size_t k = spec.hole.size() - 1; k >= 1; --k) poly.push_back(spec.hole[k]);
    poly.push_back(spec.hole.front());
    const Vec3 normal = placed_normal(place, cap.normal);
    const uint32_t base = mesh::next_index(m);
    for (Vec2 q : poly)
        m.vertices.push_back(surface_vertex(place.point({q.x, q.y, cap.z}), normal, *cap.surface,
                                            {spec.top_shadow ? spec.top_shadow(q) : 0.0f, 0}));
    for (const auto& t : hardware::ears(poly)) m.indices.insert(m.indices.end(), {base + t[0], base + t[1], base + t[2]});
}

}  // namespace

void shell(Mesh& m, const Affine& place, const ShellFaces& faces, const ShellSpec& spec, float half_w,
           float half_h, float corner_r, float half_t) {
    const float rb = std::fmin(spec.bottom_r, 0.95f * half_t);
    const float rt = std::fmin(spec.top_r, 0.95f * half_t);
    // The corner never exceeds a half extent and always exceeds both edge
    // radii, so the caps' inset rings stay rounded.
    const float r = std::fmax(std::fmin(std::fmin(corner_r, half_w), half_h), std::fmax(rb, rt) + 0.0001f);
    const Outline o = mesh::outline(r > 0.02f ? 10 : 4, half_w, half_h, r);

    side_wall(m, place, o, edge_profile(rb, rt, half_t), faces, spec, half_t);

    const Cap top{half_t, rt, {0, 0, 1}, &faces.top, false};
    if (!spec.hole.empty()) {
        holed_cap(m, place, o, top, spec);
    } else {
        const uint32_t c = plain_cap(m, place, o, top, spec.top_shadow);
        if (spec.rim_tilt != 0.0f) {
            for (size_t k = 0; k < o.size(); ++k) {
                const Vec2 n = o[k].n * -spec.rim_tilt;
                m.vertices[c + 1 + k].normal = placed_normal(place, {n.x, n.y, 1});
            }
        }
    }
    const std::function<float(Vec2)> bottom_shadow = [s = spec.bottom_shadow](Vec2) { return s; };
    plain_cap(m, place, o, {-half_t, rb, {0, 0, -1}, &faces.bottom, true}, bottom_shadow);
}

void slab(Mesh& m, const Affine& place, const ShellFaces& faces, float half_w, float half_h, float corner_r,
          float half_t, float edge_r) {
    ShellSpec spec;
    spec.bottom_r = edge_r;
    spec.top_r = edge_r;
    shell(m, place, faces, spec, half_w, half_h, corner_r, half_t);
}

}  // namespace engine::shell

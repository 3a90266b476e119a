#include "engine/stage/Slab.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/geometry/Outline.h"
#include "engine/stage/Primitives.h"

namespace engine::stage {

namespace {

// One row across the rounded edge: inset from the outline, height, and the
// 2-D normal (outwards, up).
struct Row {
    float inset, z, nout, nup;
};

// Bottom edge from the bottom face round to the wall, then the top edge from
// the wall round to the top face; a radius of 0 gives a sharp edge.
std::vector<Row> profile(float half_t, float r_b, float r_t) {
    std::vector<Row> rows;
    const int m_b = r_b > 0.004f ? 4 : 1, m_t = r_t > 0.004f ? 4 : 1;
    for (int i = 0; i <= m_b; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(m_b) * mesh::FRAC_PI_2 - mesh::FRAC_PI_2;
        rows.push_back({r_b - r_b * std::cos(a), (r_b - half_t) + r_b * std::sin(a), std::cos(a), std::sin(a)});
    }
    for (int j = 0; j <= m_t; ++j) {
        const float a = static_cast<float>(j) / static_cast<float>(m_t) * mesh::FRAC_PI_2;
        rows.push_back({r_t - r_t * std::cos(a), (half_t - r_t) + r_t * std::sin(a), std::cos(a), std::sin(a)});
    }
    return rows;
}

void cap(mesh::Mesh& m, const mesh::Affine& place, const mesh::Outline& o, float z, float inset, float nz,
         const StagePaint& paint) {
    const Vec3 n = mesh::normalize_or_zero(place.vector({0, 0, nz}));
    const uint32_t c = mesh::next_index(m);
    push_vertex(m, place.point({0, 0, z}), n, {}, paint);
    for (const mesh::OutlineEntry& e : o) {
        const Vec2 q = e.p - e.n * inset;
        push_vertex(m, place.point({q.x, q.y, z}), n, {}, paint);
    }
    const auto count = static_cast<uint32_t>(o.size());
    m.indices.reserve(m.indices.size() + size_t{count} * 3);
    for (uint32_t k = 1; k <= count; ++k) {
        const uint32_t prev = c + k, next = c + 1 + k % count;
        if (nz > 0) m.indices.insert(m.indices.end(), {c, prev, next});
        else m.indices.insert(m.indices.end(), {c, next, prev});
    }
}

}  // namespace

void slab(mesh::Mesh& m, const mesh::Affine& place, const SlabFaces& faces, float half_w, float half_h,
          float corner_r, float half_t, float edge_r) {
    const float r_e = std::fmin(edge_r, 0.95f * half_t);
    const float big = std::fmin(std::fmin(corner_r, half_w), half_h);
    const float radius = std::fmax(big, r_e + 0.0001f);
    const mesh::Outline o = mesh::outline(radius > 0.02f ? 10 : 4, half_w, half_h, radius);
    const auto count = static_cast<uint32_t>(o.size());

    const std::vector<Row> rows = profile(half_t, r_e, r_e);
    const uint32_t side = mesh::next_index(m);
    m.vertices.reserve(m.vertices.size() + rows.size() * count + 2 * (count + 1));
    for (const Row& row : rows) {
        for (const mesh::OutlineEntry& e : o) {
            const Vec2 p = e.p - e.n * row.inset;
            const Vec3 n = mesh::normalize_or_zero(place.vector({e.n.x * row.nout, e.n.y * row.nout, row.nup}));
            push_vertex(m, place.point({p.x, p.y, row.z}), n, {}, faces.side);
        }
    }
    push_grid(m, side, static_cast<uint32_t>(rows.size()), count, true, false);
    cap(m, place, o, half_t, r_e, 1, faces.top);
    cap(m, place, o, -half_t, r_e, -1, faces.bottom);
}

}  // namespace engine::stage

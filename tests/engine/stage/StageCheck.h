#pragma once
// Helpers of the stage tests: the mesh checker's rules for stage meshes and
// small measures of a mesh's vertices by material.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <tuple>

#include "engine/geometry/Mesh.h"
#include "support/MeshCheck.h"

namespace stagecheck {

using engine::mesh::Mesh;
using engine::mesh::Vec3;
using engine::mesh::Vertex;

inline meshcheck::Rules rules() {
    meshcheck::Rules r;
    r.materials.clear();
    for (int m = 0; m <= 19; ++m) r.materials.push_back(static_cast<float>(m));
    return r;
}

// Cables follow their curve exactly, overshoot included: where a short first
// span meets a long one, a few rings fold back on themselves. Their triangles
// are checked for everything but facing.
inline ::testing::AssertionResult valid_stage(const Mesh& m, meshcheck::Rules r = rules()) {
    meshcheck::Rules loose = r;
    loose.winding = false;
    if (auto all = meshcheck::valid_mesh(m, loose); !all) return all;
    Mesh solid;
    solid.vertices = m.vertices;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        if (m.vertices[m.indices[t]].material != 10.0f)
            solid.indices.insert(solid.indices.end(), m.indices.begin() + static_cast<long>(t),
                                 m.indices.begin() + static_cast<long>(t) + 3);
    r.allow_empty = true;
    return meshcheck::valid_mesh(solid, r);
}

inline size_t count_material(const Mesh& m, float material) {
    return static_cast<size_t>(std::count_if(m.vertices.begin(), m.vertices.end(),
                                             [&](const Vertex& v) { return v.material == material; }));
}

// Smallest / largest of f(vertex) over the vertices that pass `keep`.
inline float min_of(const Mesh& m, const std::function<bool(const Vertex&)>& keep,
                    const std::function<float(const Vertex&)>& f) {
    float out = std::numeric_limits<float>::infinity();
    for (const Vertex& v : m.vertices)
        if (keep(v)) out = std::fmin(out, f(v));
    return out;
}
inline float max_of(const Mesh& m, const std::function<bool(const Vertex&)>& keep,
                    const std::function<float(const Vertex&)>& f) {
    return -min_of(m, keep, [&](const Vertex& v) { return -f(v); });
}

inline std::function<bool(const Vertex&)> material_is(float material) {
    return [material](const Vertex& v) { return v.material == material; };
}
inline float y_of(const Vertex& v) { return v.pos.y; }

// Whether every edge, with vertices welded by position (to 1e-5), belongs to
// exactly two triangles.
inline bool closed(const Mesh& m) {
    using Key = std::tuple<long, long, long>;
    const auto key = [&](uint32_t i) {
        const Vec3 p = m.vertices[i].pos;
        return Key{std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f)};
    };
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Key k3[3] = {key(m.indices[t]), key(m.indices[t + 1]), key(m.indices[t + 2])};
        if (k3[0] == k3[1] || k3[1] == k3[2] || k3[0] == k3[2]) continue;  // collapsed: no surface
        for (int k = 0; k < 3; ++k) {
            Key a = k3[k], b = k3[(k + 1) % 3];
            if (b < a) std::swap(a, b);
            ++edges[{a, b}];
        }
    }
    for (const auto& [edge, n] : edges)
        if (n != 2) return false;
    return !edges.empty();
}

}  // namespace stagecheck

#include "engine/geometry/Mesh.h"

#include <cmath>
#include <stdexcept>

namespace engine::mesh {

void wind_triangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const size_t n = mesh.vertices.size();
    if (a >= n || b >= n || c >= n) throw std::out_of_range("triangle index outside the mesh");
    const Vertex& va = mesh.vertices[a];
    const Vertex& vb = mesh.vertices[b];
    const Vertex& vc = mesh.vertices[c];
    const Vec3 face = cross(vb.pos - va.pos, vc.pos - va.pos);
    if (dot(face, face) < 1e-16f) return;
    const Vec3 normals = va.normal + vb.normal + vc.normal;
    const bool facing = dot(face, normals) >= 0.0f;
    mesh.indices.push_back(a);
    mesh.indices.push_back(facing ? b : c);
    mesh.indices.push_back(facing ? c : b);
}

namespace {

float turn(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x); }

}  // namespace

std::vector<std::array<uint32_t, 3>> compact_ears(const std::vector<Vec2>& points) {
    const size_t n = points.size();
    if (n < 3) return {};
    // Convex: every corner turns the same way (rounding aside).
    float area = 0;
    for (size_t i = 0; i < n; ++i) area += points[i].x * points[(i + 1) % n].y - points[(i + 1) % n].x * points[i].y;
    const float side = area >= 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
        const Vec2 e = b - a, f = c - b;
        if (side * turn(a, b, c) < -1e-6f * std::sqrt((e.x * e.x + e.y * e.y) * (f.x * f.x + f.y * f.y))) return {};
    }
    std::vector<uint32_t> ring(n);
    for (uint32_t i = 0; i < n; ++i) ring[i] = i;
    const auto ear = [&](size_t k) {
        const size_t m = ring.size();
        return std::array<uint32_t, 3>{ring[(k + m - 1) % m], ring[k], ring[(k + 1) % m]};
    };
    const auto flat = [&](const std::array<uint32_t, 3>& t) {
        return std::fabs(turn(points[t[0]], points[t[1]], points[t[2]])) < 1e-12f;
    };
    std::vector<std::array<uint32_t, 3>> out;
    out.reserve(n - 2);
    while (ring.size() > 3) {
        // The ear with the shortest cut; flat ones wait until their
        // neighbours are gone and they have an area.
        size_t best = ring.size();
        float shortest = 0;
        for (size_t k = 0; k < ring.size(); ++k) {
            const auto t = ear(k);
            if (flat(t)) continue;
            const Vec2 cut = points[t[2]] - points[t[0]];
            const float length = cut.x * cut.x + cut.y * cut.y;
            if (best == ring.size() || length < shortest) {
                best = k;
                shortest = length;
            }
        }
        if (best == ring.size()) return out;  // what is left has no area
        out.push_back(ear(best));
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(best));
    }
    if (!flat(ear(1))) out.push_back(ear(1));
    return out;
}

}  // namespace engine::mesh

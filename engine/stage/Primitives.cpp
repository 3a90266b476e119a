#include "engine/stage/Primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::stage {

using mesh::normalize_or_zero;

namespace {

float turn(uint32_t i, uint32_t segments) {
    return 2.0f * mesh::PI * static_cast<float>(i) / static_cast<float>(segments);
}

void tri(Mesh& m, uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }

}  // namespace

void push_vertex(Mesh& mesh, Vec3 pos, Vec3 normal, Vec2 uv, const StagePaint& paint) {
    mesh::Vertex v;
    v.pos = pos;
    v.normal = normal;
    v.uv = uv;
    v.material = paint.material;
    v.color = paint.color;
    v.pbr = paint.pbr;
    mesh.vertices.push_back(v);
}

void push_grid(Mesh& mesh, uint32_t base, uint32_t rows, uint32_t cols, bool wrap, bool flip) {
    if (rows < 2 || cols < 2) return;
    const uint32_t spans = wrap ? cols : cols - 1;
    mesh.indices.reserve(mesh.indices.size() + size_t{rows - 1} * spans * 6);
    for (uint32_t r = 0; r + 1 < rows; ++r) {
        for (uint32_t c = 0; c < spans; ++c) {
            const uint32_t c1 = (c + 1) % cols;
            const uint32_t a = base + r * cols + c, b = base + r * cols + c1;
            const uint32_t cc = base + (r + 1) * cols + c1, d = base + (r + 1) * cols + c;
            if (flip) {
                tri(mesh, a, cc, b);
                tri(mesh, a, d, cc);
            } else {
                tri(mesh, a, b, cc);
                tri(mesh, a, cc, d);
            }
        }
    }
}

void push_quad(Mesh& mesh, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 normal, const StagePaint& paint) {
    const uint32_t base = mesh::next_index(mesh);
    const Vec3 n = normalize_or_zero(normal);
    for (Vec3 p : {p0, p1, p2, p3}) push_vertex(mesh, p, n, {}, paint);
    mesh.indices.reserve(mesh.indices.size() + 6);
    tri(mesh, base, base + 1, base + 2);
    tri(mesh, base, base + 2, base + 3);
}

void push_box(Mesh& mesh, Vec3 h, const Affine& transform, const StagePaint& paint) {
    // Each face: its outward direction and two in-face axes u, v with u x v outward.
    struct Face {
        Vec3 n, u, v;
    };
    static constexpr Face FACES[6] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    const auto scaled = [&](Vec3 a) { return Vec3{a.x * h.x, a.y * h.y, a.z * h.z}; };
    for (const Face& f : FACES) {
        const Vec3 c = scaled(f.n), u = scaled(f.u), v = scaled(f.v);
        const Vec3 n = transform.vector(f.n);
        push_quad(mesh, transform.point(c - u - v), transform.point(c + u - v), transform.point(c + u + v),
                  transform.point(c - u + v), n, paint);
    }
}

void push_disc_xz(Mesh& mesh, Vec3 centre, uint32_t segments, const StagePaint& paint, float radius) {
    if (segments == 0) return;
    const uint32_t c = mesh::next_index(mesh);
    push_vertex(mesh, centre, {0, 1, 0}, {}, paint);
    for (uint32_t i = 0; i < segments; ++i) {
        const float t = turn(i, segments);
        push_vertex(mesh, centre + Vec3{radius * std::cos(t), 0, radius * std::sin(t)}, {0, 1, 0}, {}, paint);
    }
    mesh.indices.reserve(mesh.indices.size() + size_t{segments} * 3);
    for (uint32_t i = 0; i < segments; ++i) tri(mesh, c, c + 1 + (i + 1) % segments, c + 1 + i);
}

void push_cylinder_xf(Mesh& mesh, const Affine& xf, uint32_t segments, const StagePaint& paint, float radius,
                      float height) {
    if (segments == 0) return;
    const float hh = height / 2;
    const uint32_t side = mesh::next_index(mesh);
    for (uint32_t i = 0; i < segments; ++i) {
        const float t = turn(i, segments), c = std::cos(t), s = std::sin(t);
        const Vec3 n = normalize_or_zero(xf.vector({c, 0, s}));
        push_vertex(mesh, xf.point({radius * c, -hh, radius * s}), n, {}, paint);
        push_vertex(mesh, xf.point({radius * c, hh, radius * s}), n, {}, paint);
    }
    mesh.indices.reserve(mesh.indices.size() + size_t{segments} * 12);
    for (uint32_t i = 0; i < segments; ++i) {
        const uint32_t b0 = side + 2 * i, t0 = b0 + 1;
        const uint32_t b1 = side + 2 * ((i + 1) % segments), t1 = b1 + 1;
        tri(mesh, b0, t0, t1);
        tri(mesh, b0, t1, b1);
    }
    // Caps: the top fan faces local +y, the bottom one local -y.
    for (const float y : {hh, -hh}) {
        const Vec3 n = normalize_or_zero(xf.vector({0, y >= 0 ? 1.0f : -1.0f, 0}));
        const uint32_t c = mesh::next_index(mesh);
        push_vertex(mesh, xf.point({0, y, 0}), n, {}, paint);
        for (uint32_t i = 0; i < segments; ++i) {
            const float t = turn(i, segments);
            push_vertex(mesh, xf.point({radius * std::cos(t), y, radius * std::sin(t)}), n, {}, paint);
        }
        for (uint32_t i = 0; i < segments; ++i) {
            const uint32_t r0 = c + 1 + i, r1 = c + 1 + (i + 1) % segments;
            if (y >= 0) tri(mesh, c, r1, r0);
            else tri(mesh, c, r0, r1);
        }
    }
}

Affine along_y(Vec3 dir, Vec3 origin) {
    const Vec3 helper = std::fabs(dir.y) > 0.98f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    const Vec3 x = normalize_or_zero(mesh::cross(dir, helper));
    return {x, dir, mesh::cross(x, dir), origin};
}

void push_strut(Mesh& mesh, Vec3 a, Vec3 b, uint32_t segments, const StagePaint& paint, float radius) {
    const Vec3 d = b - a;
    const float len = mesh::length(d);
    if (!(len >= 0.00001f)) return;
    push_cylinder_xf(mesh, along_y(d * (1.0f / len), (a + b) * 0.5f), segments, paint, radius, len);
}

namespace {

Vec3 catmull_rom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

void push_cable_curve(Mesh& mesh, std::span<const Vec3> points, const StagePaint& paint, float radius) {
    const size_t n = points.size();
    if (n < 2) return;
    std::vector<Vec3> samples;
    samples.reserve(6 * n - 7);
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec3 p0 = points[i == 0 ? 0 : i - 1], p1 = points[i], p2 = points[i + 1],
                   p3 = points[std::min(i + 2, n - 1)];
        const int steps = i + 2 == n ? 4 : 6;  // the last segment is sampled more coarsely
        for (int k = 0; k < steps; ++k)
            samples.push_back(catmull_rom(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(steps)));
    }
    samples.push_back(points[n - 1]);

    constexpr uint32_t RING = 12;
    const uint32_t base = mesh::next_index(mesh);
    const size_t last = samples.size() - 1;
    mesh.vertices.reserve(mesh.vertices.size() + samples.size() * RING);
    for (size_t j = 0; j < samples.size(); ++j) {
        const Vec3 tangent = normalize_or_zero(samples[std::min(j + 1, last)] - samples[j == 0 ? 0 : j - 1]);
        const Vec3 side = normalize_or_zero(mesh::cross(tangent, {1, 0, 0}));
        for (uint32_t k = 0; k < RING; ++k) {
            const float phi = turn(k, RING);
            const Vec3 d = normalize_or_zero(Vec3{std::cos(phi), 0, 0} + side * std::sin(phi));
            push_vertex(mesh, samples[j] + d * radius, d, {}, paint);
        }
    }
    push_grid(mesh, base, static_cast<uint32_t>(samples.size()), RING, true, false);
}

void push_lathe(Mesh& mesh, const LatheFrame& f, std::span<const LatheRing> rings, uint32_t segments,
                const StagePaint& paint) {
    if (segments == 0) return;
    const uint32_t base = mesh::next_index(mesh);
    mesh.vertices.reserve(mesh.vertices.size() + rings.size() * segments);
    for (const LatheRing& ring : rings) {
        for (uint32_t i = 0; i < segments; ++i) {
            const float t = turn(i, segments), c = std::cos(t), s = std::sin(t);
            const Vec3 pos = f.origin + f.ucos * (ring.r * c) + f.usin * (ring.r * s) + f.up * ring.h;
            const Vec3 n = normalize_or_zero(f.ucos * (ring.nr * c) + f.usin * (ring.nr * s) + f.up * ring.ny);
            push_vertex(mesh, pos, n, {}, paint);
        }
    }
    // A profile may run up the outside and back down the inside: each band is
    // wound to face the normals its rings carry.
    if (segments < 2) return;
    const auto& v = mesh.vertices;
    for (uint32_t j = 0; j + 1 < rings.size(); ++j) {
        const uint32_t a = base + j * segments, b = a + 1, c = b + segments, d = a + segments;
        const Vec3 face = mesh::cross(v[b].pos - v[a].pos, v[c].pos - v[a].pos);
        push_grid(mesh, a, 2, segments, true, mesh::dot(face, v[a].normal + v[b].normal + v[c].normal + v[d].normal) < 0);
    }
}

}  // namespace engine::stage

#include "engine/geometry/HardwareBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/geometry/FrameDetails.h"

namespace engine::hardware {

using mesh::Outline;

namespace {

// Bends gentler than about 40 degrees are shaded smoothly across the joint.
constexpr float SMOOTH_BEND = 0.766f;

struct Segment {
    Vec2 p0, p1, n;
};

std::vector<Segment> profile_segments(const std::vector<Vec2>& profile) {
    std::vector<Segment> segs;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vec2 d = profile[i + 1] - profile[i];
        if (mesh::dot(d, d) <= 1e-14f) continue;
        const float len = mesh::length(d);
        segs.push_back({profile[i], profile[i + 1], Vec2{d.y, -d.x} * (1.0f / len)});
    }
    return segs;
}

Vec2 joint_normal(Vec2 own, const Segment* other) {
    if (other && mesh::dot(other->n, own) > SMOOTH_BEND) return mesh::normalize_or_zero(other->n + own);
    return own;
}

}  // namespace

uint32_t Builder::vert(Vec3 q, Vec3 m, const Finish& f) {
    const uint32_t index = mesh::next_index(mesh);
    mesh::Vertex v;
    v.pos = place.point(q);
    v.normal = place.normal(m);
    v.uv = {shadow, f.grain};
    v.material = (glass && f.material == mesh::material::FINISH) ? mesh::material::UNDER_GLASS : f.material;
    v.color = f.color;
    v.pbr = {f.metal, f.rough};
    mesh.vertices.push_back(v);
    return index;
}

void Builder::fill(const std::vector<Vec2>& points, float z, const Finish& f) {
    const uint32_t base = mesh::next_index(mesh);
    for (Vec2 p : points) vert({p.x, p.y, z}, {0, 0, 1}, f);
    for (const auto& t : ears(points)) tri(base + t[0], base + t[1], base + t[2]);
}

void Builder::cap_facing(const Outline& o, Vec3 normal, const Finish& f, float inset, float z) {
    std::vector<Vec2> points;
    points.reserve(o.size());
    for (const auto& e : o) points.push_back(e.p + e.n * inset);
    // Every vertex of a cap carries the same values, so any cover of the
    // outline draws the same: compact triangles where it is convex.
    const auto ears = mesh::compact_ears(points);
    if (!ears.empty()) {
        const uint32_t base = mesh::next_index(mesh);
        for (Vec2 p : points) vert({p.x, p.y, z}, normal, f);
        for (const auto& t : ears) tri(base + t[0], base + t[1], base + t[2]);
        return;
    }
    const uint32_t centre = vert({0, 0, z}, normal, f);
    for (Vec2 p : points) vert({p.x, p.y, z}, normal, f);
    const auto n = static_cast<uint32_t>(o.size());
    for (uint32_t i = 0; i < n; ++i) tri(centre, centre + 1 + i, centre + 1 + (i + 1) % n);
}

void Builder::ring(const Outline& o, float offset, float z, Vec2 n, const Finish& f) {
    for (const auto& e : o) {
        const Vec2 p = e.p + e.n * offset;
        vert({p.x, p.y, z}, {e.n.x * n.x, e.n.y * n.x, n.y}, f);
    }
}

void Builder::join_rings(uint32_t start, uint32_t end, size_t n, std::array<uint32_t, 3> skip,
                         uint32_t skip_count) {
    const uint32_t count = static_cast<uint32_t>(n);
    const auto skip_end = skip.begin() + std::min(skip_count, 3u);
    for (uint32_t k = 0; k < count; ++k) {
        if (std::find(skip.begin(), skip_end, k) != skip_end) continue;
        const uint32_t kn = (k + 1) % count;
        tri(start + k, start + kn, end + kn);
        tri(start + k, end + kn, end + k);
    }
}

void Builder::sweep(const Outline& o, const std::vector<Vec2>& profile, const Finish& f) {
    const std::vector<Segment> segs = profile_segments(profile);
    for (size_t i = 0; i < segs.size(); ++i) {
        const Segment& s = segs[i];
        const Vec2 n0 = joint_normal(s.n, i > 0 ? &segs[i - 1] : nullptr);
        const Vec2 n1 = joint_normal(s.n, i + 1 < segs.size() ? &segs[i + 1] : nullptr);
        const uint32_t start = mesh::next_index(mesh);
        ring(o, s.p0.x, s.p0.y, n0, f);
        const uint32_t end = mesh::next_index(mesh);
        ring(o, s.p1.x, s.p1.y, n1, f);
        join_rings(start, end, o.size());
    }
}

void Builder::sweep_leaving_normals(const Outline& o, const std::vector<ProfileRow>& rows, const Finish& f,
                                    std::array<uint32_t, 3> leave, uint32_t leave_count) {
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const ProfileRow& a = rows[i];
        const ProfileRow& b = rows[i + 1];
        const Vec2 d{b.offset - a.offset, b.z - a.z};
        if (mesh::dot(d, d) <= 1e-14f) continue;
        const Vec2 na = mesh::normalize_or_zero(Vec2{a.nout, a.nz});
        const Vec2 nb = mesh::normalize_or_zero(Vec2{b.nout, b.nz});
        const bool wall = na.x > 0.999f && nb.x > 0.999f && std::fabs(a.offset - b.offset) <= 1e-6f && b.z > a.z;
        const uint32_t start = mesh::next_index(mesh);
        ring(o, a.offset, a.z, na, f);
        const uint32_t end = mesh::next_index(mesh);
        ring(o, b.offset, b.z, nb, f);
        join_rings(start, end, o.size(), leave, wall ? leave_count : 0);
    }
}

void Builder::pad(const Outline& o, const Finish& f, float h, float r) {
    const float w = std::fmin(r, h);
    std::vector<Vec2> profile{{0, 0}};
    for (int i = 0; i <= 12; ++i) {
        const float a = mesh::to_radians(static_cast<float>(i) / 12.0f * 90.0f);
        profile.push_back({w * std::cos(a) - w, h - w + w * std::sin(a)});
    }
    sweep(o, profile, f);
    cap_facing(o, {0, 0, 1}, f, -w, h);
}

void Builder::skirt(const Outline& o, const Finish& f, float spread, float strength) {
    static constexpr float rows[5][2] = {{0, 1}, {0.22f, 0.55f}, {0.5f, 0.22f}, {0.78f, 0.06f}, {1, 0}};
    const float saved = shadow;
    const uint32_t first = mesh::next_index(mesh);
    for (const auto& row : rows) {
        shadow = strength * row[1];
        for (const auto& e : o) {
            const Vec2 p = e.p + e.n * (spread * row[0]);
            vert({p.x, p.y, 0.0007f}, {0, 0, 1}, f);
        }
    }
    shadow = saved;
    const auto n = static_cast<uint32_t>(o.size());
    for (uint32_t c = 0; c < 4; ++c) join_rings(first + c * n, first + (c + 1) * n, o.size());
}

namespace {

struct BorderHit {
    Vec2 p;
    int side;  // 0 right, 1 top, 2 left, 3 bottom
};

// Where the ray from c through a leaves the strip [left, right] x [y0, y1].
BorderHit project_to_border(Vec2 c, Vec2 a, float left, float right, float y0, float y1) {
    const Vec2 d = a - c;
    const float ts[4] = {(right - c.x) / d.x, (y1 - c.y) / d.y, (left - c.x) / d.x, (y0 - c.y) / d.y};
    int side = 0;
    float best = std::numeric_limits<float>::infinity();
    for (int s = 0; s < 4; ++s) {
        if (std::isfinite(ts[s]) && ts[s] > 0.0f && ts[s] < best) {
            best = ts[s];
            side = s;
        }
    }
    if (!std::isfinite(best)) return {a, 0};
    return {c + d * best, side};
}

}  // namespace

void Builder::panel_with_holes(const std::vector<PanelHole>& holes, const Finish& f, float x0, float y0,
                               float x1, float y1) {
    for (size_t h = 0; h < holes.size(); ++h) {
        const PanelHole& hole = holes[h];
        const float left = h == 0 ? x0 : (holes[h - 1].cx + hole.cx) / 2.0f;
        const float right = h + 1 == holes.size() ? x1 : (hole.cx + holes[h + 1].cx) / 2.0f;
        const Vec2 corners[4] = {{right, y1}, {left, y1}, {left, y0}, {right, y0}};
        const Vec2 c{hole.cx, 0};
        const size_t n = hole.points.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = hole.points[i];
            const Vec2 b = hole.points[(i + 1) % n];
            const BorderHit pa = project_to_border(c, a, left, right, y0, y1);
            const BorderHit pb = project_to_border(c, b, left, right, y0, y1);
            std::vector<Vec2> poly{pa.p};
            for (int s = pa.side; s != pb.side; s = (s + 1) % 4) poly.push_back(corners[s]);
            poly.push_back(pb.p);
            poly.push_back(b);
            const uint32_t fan = vert({a.x, a.y, 0}, {0, 0, 1}, f);
            for (Vec2 p : poly) vert({p.x, p.y, 0}, {0, 0, 1}, f);
            for (uint32_t k = 0; k + 1 < poly.size(); ++k) tri(fan, fan + 1 + k, fan + 2 + k);
        }
    }
}

}  // namespace engine::hardware

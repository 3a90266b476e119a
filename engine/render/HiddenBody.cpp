#include "engine/render/HiddenBody.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::render {

namespace {

// The screen's outline as the test below reads it: each edge's direction and
// length worked out once, not once a corner, and the box inside it (most
// corners of the pieces behind the screen fall in the box and need no edge).
struct Outline {
    struct Edge {
        mesh::Vec2 a;
        float ex, ey, length;
    };
    std::vector<Edge> edges;
    std::optional<InnerBox> box;

    // Whether (x, y) lies inside every edge by `margin` or more.
    bool inside(float x, float y, float margin) const {
        for (const Edge& e : edges) {
            if ((e.ex * (y - e.a.y) - e.ey * (x - e.a.x)) / e.length < margin) return false;
        }
        return true;
    }
};

Outline edges_of(const GpuMesh::Flat& flat) {
    Outline o;
    const size_t n = flat.outline.size();
    for (size_t i = 0; i < n; ++i) {
        const mesh::Vec2 a = flat.outline[i], b = flat.outline[(i + 1) % n];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float length = std::sqrt(ex * ex + ey * ey);
        if (length != 0.0f) o.edges.push_back({a, ex, ey, length});
    }
    return o;
}

std::optional<InnerBox> inner_box_of(const Outline& o, const GpuMesh::Flat& flat, float margin) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float lo_x = kInf, lo_y = kInf, hi_x = -kInf, hi_y = -kInf;
    for (const mesh::Vec2 a : flat.outline) {
        lo_x = std::min(lo_x, a.x), lo_y = std::min(lo_y, a.y), hi_x = std::max(hi_x, a.x), hi_y = std::max(hi_y, a.y);
    }
    const auto fits = [&](float d) {
        return o.inside(lo_x + d, lo_y + d, margin) && o.inside(hi_x - d, lo_y + d, margin) &&
               o.inside(hi_x - d, hi_y - d, margin) && o.inside(lo_x + d, hi_y - d, margin);
    };
    // The least inset of the outline's bounds whose corners all pass.
    float fail = 0, pass = 0.5f * std::min(hi_x - lo_x, hi_y - lo_y);
    if (!(pass > 0) || !fits(pass)) return std::nullopt;
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (fail + pass);
        (fits(mid) ? pass : fail) = mid;
    }
    return InnerBox{lo_x + pass, lo_y + pass, hi_x - pass, hi_y - pass};
}

// Whether the line from the eye to `p` crosses the screen's plane inside its
// outline kept `margin` away from every edge (the outline counter-clockwise).
bool seen_through(const Outline& outline, float z, const mesh::Vec3& eye, const mesh::Vec3& p, float margin) {
    const float t = (eye.z - z) / (eye.z - p.z);
    const float x = eye.x + t * (p.x - eye.x), y = eye.y + t * (p.y - eye.y);
    const std::optional<InnerBox>& box = outline.box;
    if (box && x >= box->lo_x && x <= box->hi_x && y >= box->lo_y && y <= box->hi_y) return true;
    return outline.inside(x, y, margin);
}

}  // namespace

std::optional<InnerBox> inner_box(const GpuMesh::Flat& flat, float margin) {
    return inner_box_of(edges_of(flat), flat, margin);
}

std::vector<bool> hidden_chunks(const GpuMesh& body, const GpuMesh& screen, const mesh::Vec3& eye) {
    if (!screen.flat || body.chunks.empty() || !body.lid.empty() || !screen.lid.empty()) return {};
    const GpuMesh::Flat& flat = *screen.flat;
    // Away from the plane and the outline by more than rounding: a piece
    // must lie wholly behind the screen, and every pixel it could cover
    // must be one the screen covers.
    const float size = std::fabs(screen.fixed.hi[0] - screen.fixed.lo[0]) + std::fabs(screen.fixed.hi[1] - screen.fixed.lo[1]);
    const float gap = 1e-4f * size, margin = 2e-3f * size;
    if (!(eye.z > flat.z + gap) || !std::isfinite(eye.x + eye.y + eye.z)) return {};
    Outline outline = edges_of(flat);
    outline.box = inner_box_of(outline, flat, margin);
    std::vector<bool> hidden(body.chunks.size(), false);
    for (size_t i = 0; i < body.chunks.size(); ++i) {
        const GpuMesh::Bounds& b = body.chunks[i].box;
        if (b.empty() || !(b.hi[2] < flat.z - gap)) continue;
        bool all = true;
        for (int corner = 0; corner < 8 && all; ++corner) {
            const mesh::Vec3 p{corner & 1 ? b.hi[0] : b.lo[0], corner & 2 ? b.hi[1] : b.lo[1], corner & 4 ? b.hi[2] : b.lo[2]};
            all = seen_through(outline, flat.z, eye, p, margin);
        }
        hidden[i] = all;
    }
    return hidden;
}

uint32_t hide_outside_view(const GpuMesh& body, const Mat4& clip, std::vector<bool>& hidden) {
    if (body.chunks.empty() || !body.lid.empty()) return 0;
    uint32_t marked = 0;
    if (hidden.size() != body.chunks.size()) hidden.assign(body.chunks.size(), false);
    for (size_t i = 0; i < body.chunks.size(); ++i) {
        const GpuMesh::Bounds& b = body.chunks[i].box;
        if (hidden[i] || b.empty()) continue;
        // Bits of the sides (x > w, x < -w, y > w, y < -w, z < 0, z > w) every
        // corner so far lies beyond, by a little more than rounding.
        unsigned beyond = 0x3f;
        for (int corner = 0; corner < 8 && beyond; ++corner) {
            const mesh::Vec3 p{corner & 1 ? b.hi[0] : b.lo[0], corner & 2 ? b.hi[1] : b.lo[1], corner & 4 ? b.hi[2] : b.lo[2]};
            const Vec4 c = clip * Vec4::of(p, 1);
            const float slack = 1e-3f * std::fabs(c.w);
            beyond &= (c.x - c.w > slack ? 1u : 0u) | (c.x + c.w < -slack ? 2u : 0u) | (c.y - c.w > slack ? 4u : 0u) |
                      (c.y + c.w < -slack ? 8u : 0u) | (c.z < -slack ? 16u : 0u) | (c.z - c.w > slack ? 32u : 0u);
        }
        hidden[i] = beyond != 0;
        marked += beyond != 0;
    }
    return marked;
}

}  // namespace engine::render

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

bool to_pixel(const Globals& g, const mesh::Vec3& p, float width, float height, float& x, float& y) {
    const Vec4 c = g.view_proj * (g.model * Vec4::of(p, 1));
    if (!(c.w > 1e-6f)) return false;
    x = (c.x / c.w * 0.5f + 0.5f) * width;
    y = (0.5f - c.y / c.w * 0.5f) * height;
    return std::isfinite(x) && std::isfinite(y);
}

std::optional<std::array<uint32_t, 4>> screen_only_pixels(const GpuMesh& body, const GpuMesh& screen, const Globals& g,
                                                          uint32_t width, uint32_t height, float edge) {
    if (!screen.flat || body.chunks.empty() || !body.lid.empty() || !screen.lid.empty() || width == 0 || height == 0)
        return std::nullopt;
    const GpuMesh::Flat& flat = *screen.flat;
    // As hidden_chunks reads the screen: the eye before its plane, the box
    // inside its outline by more than rounding.
    const float size = std::fabs(screen.fixed.hi[0] - screen.fixed.lo[0]) + std::fabs(screen.fixed.hi[1] - screen.fixed.lo[1]);
    const float gap = 1e-4f * size, margin = 2e-3f * size;
    const mesh::Vec3 eye = g.inv_model.point(Vec3{g.cam_pos.x, g.cam_pos.y, g.cam_pos.z});
    if (!(eye.z > flat.z + gap) || !std::isfinite(eye.x + eye.y + eye.z)) return std::nullopt;
    const std::optional<InnerBox> inner = inner_box(flat, margin);
    if (!inner) return std::nullopt;
    const float w = float(width), h = float(height);
    // The box's corners in the frame, in turn round it: a convex quad.
    std::array<mesh::Vec2, 4> quad;
    const mesh::Vec3 corners[4] = {{inner->lo_x, inner->lo_y, flat.z},
                                   {inner->hi_x, inner->lo_y, flat.z},
                                   {inner->hi_x, inner->hi_y, flat.z},
                                   {inner->lo_x, inner->hi_y, flat.z}};
    for (int i = 0; i < 4; ++i)
        if (!to_pixel(g, corners[i], w, h, quad[i].x, quad[i].y)) return std::nullopt;
    float turn = 0;
    for (int i = 0; i < 4; ++i) {
        const mesh::Vec2 a = quad[i], b = quad[(i + 1) % 4];
        turn += a.x * b.y - b.x * a.y;
    }
    if (!(std::fabs(turn) > 0)) return std::nullopt;
    const float side = turn > 0 ? 1.0f : -1.0f;
    const auto inside = [&](float x, float y) {
        for (int i = 0; i < 4; ++i) {
            const mesh::Vec2 a = quad[i], b = quad[(i + 1) % 4];
            const float ex = b.x - a.x, ey = b.y - a.y, length = std::sqrt(ex * ex + ey * ey);
            if (length == 0 || side * (ex * (y - a.y) - ey * (x - a.x)) / length < edge) return false;
        }
        return true;
    };
    // The largest rectangle about the quad's centre whose corners lie inside
    // by `edge`, of a few proportions about its bounds' (a rolled device's
    // screen is a leaning quad).
    float cx = 0, cy = 0, lo_x = quad[0].x, hi_x = quad[0].x, lo_y = quad[0].y, hi_y = quad[0].y;
    for (const mesh::Vec2 q : quad) {
        cx += 0.25f * q.x, cy += 0.25f * q.y;
        lo_x = std::min(lo_x, q.x), hi_x = std::max(hi_x, q.x), lo_y = std::min(lo_y, q.y), hi_y = std::max(hi_y, q.y);
    }
    if (!inside(cx, cy)) return std::nullopt;
    float hx = 0, hy = 0;
    for (const float shape : {0.25f, 0.4f, 0.6f, 0.8f, 1.0f, 1.25f, 1.6f, 2.5f, 4.0f}) {
        const float ax = 0.5f * (hi_x - lo_x) * std::sqrt(shape), ay = 0.5f * (hi_y - lo_y) / std::sqrt(shape);
        const auto fits = [&](float s) {
            return inside(cx - s * ax, cy - s * ay) && inside(cx + s * ax, cy - s * ay) &&
                   inside(cx + s * ax, cy + s * ay) && inside(cx - s * ax, cy + s * ay);
        };
        float pass = 0, fail = 1;
        for (int i = 0; i < 20; ++i) {
            const float mid = 0.5f * (pass + fail);
            (fits(mid) ? pass : fail) = mid;
        }
        if (pass * pass * ax * ay > hx * hy) hx = pass * ax, hy = pass * ay;
    }
    // The whole pixels inside it, within the frame.
    const float x0 = std::max(std::ceil(cx - hx), 0.0f), y0 = std::max(std::ceil(cy - hy), 0.0f);
    const float x1 = std::min(std::floor(cx + hx), w), y1 = std::min(std::floor(cy + hy), h);
    if (!(x1 > x0 && y1 > y0)) return std::nullopt;
    // A piece of the body not wholly behind the plane may lie before the
    // screen: none may reach the pixels, either as it crosses the plane seen
    // from the eye (outside the box there) or in the frame (its corners'
    // bounds clear of the pixels by one more).
    for (const GpuMesh::Chunk& chunk : body.chunks) {
        const GpuMesh::Bounds& b = chunk.box;
        if (b.empty() || b.hi[2] < flat.z - gap) continue;
        if (!(b.hi[2] < eye.z - gap)) return std::nullopt;
        float px0 = GpuMesh::kFar, py0 = GpuMesh::kFar, px1 = -GpuMesh::kFar, py1 = -GpuMesh::kFar;
        float fx0 = GpuMesh::kFar, fy0 = GpuMesh::kFar, fx1 = -GpuMesh::kFar, fy1 = -GpuMesh::kFar;
        for (int corner = 0; corner < 8; ++corner) {
            const mesh::Vec3 p{corner & 1 ? b.hi[0] : b.lo[0], corner & 2 ? b.hi[1] : b.lo[1], corner & 4 ? b.hi[2] : b.lo[2]};
            const float t = (eye.z - flat.z) / (eye.z - p.z);
            const float x = eye.x + t * (p.x - eye.x), y = eye.y + t * (p.y - eye.y);
            px0 = std::min(px0, x), py0 = std::min(py0, y), px1 = std::max(px1, x), py1 = std::max(py1, y);
            float fx, fy;
            if (!to_pixel(g, p, w, h, fx, fy)) return std::nullopt;
            fx0 = std::min(fx0, fx), fy0 = std::min(fy0, fy), fx1 = std::max(fx1, fx), fy1 = std::max(fy1, fy);
        }
        const bool clear_in_plane = px1 + margin <= inner->lo_x || px0 - margin >= inner->hi_x ||
                                    py1 + margin <= inner->lo_y || py0 - margin >= inner->hi_y;
        const bool clear_in_frame = fx1 + 1 <= x0 || fx0 - 1 >= x1 || fy1 + 1 <= y0 || fy0 - 1 >= y1;
        if (!clear_in_plane && !clear_in_frame) return std::nullopt;
    }
    return std::array<uint32_t, 4>{uint32_t(x0), uint32_t(y0), uint32_t(x1 - x0), uint32_t(y1 - y0)};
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

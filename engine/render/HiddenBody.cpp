#include "engine/render/HiddenBody.h"

#include <cmath>

namespace engine::render {

namespace {

// Whether the line from the eye to `p` crosses the screen's plane inside its
// outline kept `margin` away from every edge (the outline counter-clockwise).
bool seen_through(const GpuMesh::Flat& flat, const mesh::Vec3& eye, const mesh::Vec3& p, float margin) {
    const float t = (eye.z - flat.z) / (eye.z - p.z);
    const float x = eye.x + t * (p.x - eye.x), y = eye.y + t * (p.y - eye.y);
    const size_t n = flat.outline.size();
    for (size_t i = 0; i < n; ++i) {
        const mesh::Vec2 a = flat.outline[i], b = flat.outline[(i + 1) % n];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float length = std::sqrt(ex * ex + ey * ey);
        if (length == 0.0f) continue;
        if ((ex * (y - a.y) - ey * (x - a.x)) / length < margin) return false;
    }
    return true;
}

}  // namespace

std::vector<bool> hidden_chunks(const GpuMesh& body, const GpuMesh& screen, const mesh::Vec3& eye) {
    if (!screen.flat || body.chunks.empty() || !body.lid.empty() || !screen.lid.empty()) return {};
    const GpuMesh::Flat& flat = *screen.flat;
    // Away from the plane and the outline by more than rounding: a piece
    // must lie wholly behind the screen, and every pixel it could cover
    // must be one the screen covers.
    const float size = std::fabs(screen.fixed.hi[0] - screen.fixed.lo[0]) + std::fabs(screen.fixed.hi[1] - screen.fixed.lo[1]);
    const float gap = 1e-4f * size, margin = 2e-3f * size;
    if (!(eye.z > flat.z + gap) || !std::isfinite(eye.x + eye.y + eye.z)) return {};
    std::vector<bool> hidden(body.chunks.size(), false);
    for (size_t i = 0; i < body.chunks.size(); ++i) {
        const GpuMesh::Bounds& b = body.chunks[i].box;
        if (b.empty() || !(b.hi[2] < flat.z - gap)) continue;
        bool all = true;
        for (int corner = 0; corner < 8 && all; ++corner) {
            const mesh::Vec3 p{corner & 1 ? b.hi[0] : b.lo[0], corner & 2 ? b.hi[1] : b.lo[1], corner & 4 ? b.hi[2] : b.lo[2]};
            all = seen_through(flat, eye, p, margin);
        }
        hidden[i] = all;
    }
    return hidden;
}

}  // namespace engine::render

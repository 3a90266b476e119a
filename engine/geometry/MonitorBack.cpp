// The display's back face as a fine grid carrying a baked soft shadow of the
// stand, seamed to the rim of the panel's rounded edge.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/geometry/MonitorXdr.h"

namespace engine::monitor_xdr {

using mesh::Mesh;

namespace {

// Configuration factor from a small area at (x, y) to the rectangle
// x1..x2, y1..y2 parallel to it at distance l, summed over its corners.
float view_factor(float x, float y, float x1, float x2, float y1, float y2, float l) {
    auto g = [](float X, float Y) {
        const float sx = std::sqrt(1.0f + X * X), sy = std::sqrt(1.0f + Y * Y);
        return X / sx * std::atan(Y / sx) + Y / sy * std::atan(X / sy);
    };
    auto corner = [&](float e, float f) {
        const float sx = e - x >= 0.0f ? 1.0f : -1.0f, sy = f - y >= 0.0f ? 1.0f : -1.0f;
        return sx * sy * g(std::fabs(e - x) / l, std::fabs(f - y) / l);
    };
    return (corner(x2, y2) - corner(x1, y2) - corner(x2, y1) + corner(x1, y1)) / (2.0f * mesh::PI);
}

float clamp01(float v) { return std::fmin(std::fmax(v, 0.0f), 1.0f); }

struct Loop {
    std::vector<uint32_t> index;  // vertex indices
    std::vector<float> angle;     // of each point, about the middle, in the loop's own proportions
};

// Counter-clockwise, starting at its point of least angle.
Loop arrange(const Mesh& m, std::vector<uint32_t> idx, float kx, float ky) {
    const size_t n = idx.size();
    auto pos = [&](size_t i) { return m.vertices[idx[i]].pos; };
    const Vec3 p0 = pos(0), p1 = pos(n / 3), p2 = pos(2 * n / 3);
    if ((p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x) < 0.0f) std::reverse(idx.begin(), idx.end());
    std::vector<float> angle(n);
    for (size_t i = 0; i < n; ++i) angle[i] = std::atan2(pos(i).y / ky, pos(i).x / kx);
    const size_t start = static_cast<size_t>(std::min_element(angle.begin(), angle.end()) - angle.begin());
    std::rotate(idx.begin(), idx.begin() + static_cast<std::ptrdiff_t>(start), idx.end());
    std::rotate(angle.begin(), angle.begin() + static_cast<std::ptrdiff_t>(start), angle.end());
    return {std::move(idx), std::move(angle)};
}

// Triangles between the grid's border and the rim, advancing whichever
// loop's next point comes first round the middle.
void seam(const Loop& g, const Loop& r, std::vector<std::array<uint32_t, 3>>& tris) {
    const size_t m = g.index.size(), n = r.index.size();
    const float end = 3.0f * mesh::PI;
    size_t i = 0, j = 0;
    while (i < m || j < n) {
        const float next_g = i + 1 < m ? g.angle[i + 1] : end;
        const float next_r = j + 1 < n ? r.angle[j + 1] : end;
        const bool rim_advances = i == m || (j < n && !(next_g < next_r));
        if (rim_advances) {
            tris.push_back({r.index[j % n], r.index[(j + 1) % n], g.index[i % m]});
            ++j;
        } else {
            tris.push_back({r.index[j % n], g.index[(i + 1) % m], g.index[i % m]});
            ++i;
        }
    }
}

}  // namespace

float back_shadow(float x, float y, float ex, float ey, const StandSizes& st) {
    const float edge = clamp01(std::fmin(ex - std::fabs(x), ey - std::fabs(y)) / mm(10));
    const float dx = std::fmax(std::fabs(x) - st.arm_half_t, 0.0f);
    const float dy = std::fmax(std::fmax(mm(-106.5f) - y, y - mm(-73.5f)), 0.0f);
    const float d = std::sqrt(dx * dx + dy * dy);
    const float contact = -0.5f * std::exp(-d / 0.27841812f) * (1.0f - d / std::sqrt(d * d + 0.03027994f));
    const float l = mm(116);
    const float a = st.upright_half_w, h = st.hole_half_w;
    const float upright = clamp01(view_factor(x, y, -a, a, mm(-345.35f), mm(-49), l));
    const float hole = clamp01(view_factor(x, y, -h, h, mm(-214), mm(-122), l));
    const float occlusion = std::fmax(upright - hole, 0.0f);
    return edge * (1.0f - (1.0f + 0.62f * contact) * (1.0f - 0.78f * occlusion));
}

void shaded_back(Mesh& m, const std::vector<Vec3>& ring, float corner_r, const StandSizes& stand,
                 const Surface& panel) {
    if (ring.empty()) return;
    float big_x = 0, big_y = 0;
    for (Vec3 p : ring) big_x = std::fmax(big_x, std::fabs(p.x)), big_y = std::fmax(big_y, std::fabs(p.y));
    const float z0 = ring.front().z, margin = corner_r + mm(1);
    const float ex = big_x - margin, ey = big_y - margin;
    // At least one cell each way, so a tiny back never divides by zero.
    const auto nx = static_cast<uint32_t>(std::fmax(std::ceil(2.0f * ex / mm(5)), 1.0f));
    const auto ny = static_cast<uint32_t>(std::fmax(std::ceil(2.0f * ey / mm(5)), 1.0f));
    const uint32_t grid = mesh::next_index(m);
    for (uint32_t j = 0; j <= ny; ++j) {
        for (uint32_t i = 0; i <= nx; ++i) {
            const float x = 2.0f * ex * static_cast<float>(i) / static_cast<float>(nx) - ex;
            const float y = 2.0f * ey * static_cast<float>(j) / static_cast<float>(ny) - ey;
            m.vertices.push_back(
                shell::surface_vertex({x, y, z0}, {0, 0, -1}, panel, {back_shadow(x, y, ex, ey, stand), 0}));
        }
    }
    const uint32_t rim = mesh::next_index(m);
    for (Vec3 p : ring) m.vertices.push_back(shell::surface_vertex(p, {0, 0, -1}, panel));

    std::vector<std::array<uint32_t, 3>> tris;
    const uint32_t row = nx + 1;
    for (uint32_t j = 0; j < ny; ++j) {
        for (uint32_t i = 0; i < nx; ++i) {
            const uint32_t p = grid + j * row + i;
            tris.push_back({p, p + 1, p + row});
            tris.push_back({p + 1, p + row + 1, p + row});
        }
    }
    std::vector<uint32_t> border;
    for (uint32_t i = 0; i <= nx; ++i) border.push_back(grid + i);
    for (uint32_t j = 1; j <= ny; ++j) border.push_back(grid + j * row + nx);
    for (uint32_t i = nx; i-- > 0;) border.push_back(grid + ny * row + i);
    for (uint32_t j = ny - 1; j >= 1; --j) border.push_back(grid + j * row);
    std::vector<uint32_t> rim_index(ring.size());
    for (uint32_t k = 0; k < ring.size(); ++k) rim_index[k] = rim + k;
    seam(arrange(m, std::move(border), ex, ey), arrange(m, std::move(rim_index), big_x, big_y), tris);

    // Every triangle faces the back.
    for (const auto& [a, b, c] : tris) {
        const Vec3 pa = m.vertices[a].pos, pb = m.vertices[b].pos, pc = m.vertices[c].pos;
        const float k = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
        if (k > 0.0f) m.indices.insert(m.indices.end(), {a, c, b});
        else if (k < 0.0f) m.indices.insert(m.indices.end(), {a, b, c});
    }
}

}  // namespace engine::monitor_xdr

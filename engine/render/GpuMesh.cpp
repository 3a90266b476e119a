#include "engine/render/GpuMesh.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

namespace {

bool near_code(float m, float code) { return std::fabs(m - code) < 0.5f; }

}  // namespace

int32_t body_shading_class(float m) {
    // Lid parts carry their code plus 100 until the vertex stage turns them.
    if (m >= 50.0f) m -= 100.0f;
    // The same tests in the same order as the body shader.
    if (m > 6.5f) return 0;
    if (near_code(m, 5.0f)) return 1;
    if (near_code(m, 3.0f) || near_code(m, 4.0f) || near_code(m, 6.0f)) return 2;
    if (m < 0.5f) return 3;
    if (near_code(m, 1.0f)) return 4;
    return 5;
}

int32_t stage_shading_class(float m) {
    if (near_code(m, 14.0f)) return 2;
    if (near_code(m, 0.0f)) return 0;
    if (near_code(m, 1.0f)) return 1;
    return 3;
}

std::vector<MeshRun> shading_runs(const mesh::Mesh& m, Shading kind, uint32_t shortest) {
    std::vector<MeshRun> runs;
    if (kind == Shading::none) {
        if (!m.indices.empty()) runs.push_back({-1, 0, static_cast<uint32_t>(m.indices.size())});
        return runs;
    }
    const auto classify = kind == Shading::body ? body_shading_class : stage_shading_class;
    const auto append = [&runs](int32_t shading, uint32_t first, uint32_t count) {
        if (!runs.empty() && runs.back().shading == shading) {
            runs.back().count += count;
        } else {
            runs.push_back({shading, first, count});
        }
    };
    std::vector<MeshRun> raw;
    const size_t triangles = m.indices.size() / 3;
    for (size_t t = 0; t < triangles; ++t) {
        int32_t shading = -2;
        for (int k = 0; k < 3; ++k) {
            const uint32_t i = m.indices[t * 3 + k];
            const int32_t c = i < m.vertices.size() ? classify(m.vertices[i].material) : -1;
            shading = shading == -2 || shading == c ? c : -1;
        }
        const auto first = static_cast<uint32_t>(t * 3);
        if (!raw.empty() && raw.back().shading == shading) {
            raw.back().count += 3;
        } else {
            raw.push_back({shading, first, 3});
        }
    }
    for (const MeshRun& r : raw) append(r.count < shortest * 3 ? -1 : r.shading, r.first, r.count);
    const auto whole = static_cast<uint32_t>(triangles * 3);
    if (whole < m.indices.size()) append(-1, whole, static_cast<uint32_t>(m.indices.size()) - whole);
    return runs;
}

GpuMesh upload_mesh(const gpu::Device& device, const mesh::Mesh& m, const std::string& label, Shading shading) {
    GpuMesh out;
    if (m.indices.empty() || m.vertices.empty()) return out;
    const auto vertices = std::as_bytes(std::span(m.vertices));
    const auto indices = std::as_bytes(std::span(m.indices));
    out.vertices = device.create_buffer_init({label, vertices.size(), gpu::BufferUsage::Vertex}, vertices);
    out.indices = device.create_buffer_init({label, indices.size(), gpu::BufferUsage::Index}, indices);
    out.index_count = static_cast<uint32_t>(m.indices.size());
    out.runs = shading_runs(m, shading);
    for (const mesh::Vertex& v : m.vertices) {
        GpuMesh::Bounds& b = v.material >= 50.0f ? out.lid : out.fixed;
        const float p[3] = {v.pos.x, v.pos.y, v.pos.z};
        for (int k = 0; k < 3; ++k) {
            b.lo[k] = std::min(b.lo[k], p[k]);
            b.hi[k] = std::max(b.hi[k], p[k]);
        }
    }
    return out;
}

}  // namespace engine

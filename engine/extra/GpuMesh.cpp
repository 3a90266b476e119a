#include "engine/extra/GpuMesh.h"

namespace engine {

GpuMesh upload_mesh(const gpu::Device& device, const mesh::Mesh& m, const std::string& label) {
    static const mesh::Vertex kNoVertex{};
    static const uint32_t kNoIndex = 0;
    const auto vertices = m.vertices.empty() ? std::span(&kNoVertex, 1) : std::span(m.vertices);
    const auto indices = m.indices.empty() ? std::span(&kNoIndex, 1) : std::span(m.indices);
    GpuMesh g;
    g.vertices =
        device.create_buffer_init({label, vertices.size_bytes(), gpu::BufferUsage::Vertex}, std::as_bytes(vertices));
    g.indices =
        device.create_buffer_init({label, indices.size_bytes(), gpu::BufferUsage::Index}, std::as_bytes(indices));
    g.index_count = static_cast<uint32_t>(m.indices.size());
    return g;
}

}  // namespace engine

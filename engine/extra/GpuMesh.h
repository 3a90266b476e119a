#pragma once
// One uploaded triangle mesh: 56-byte vertices and 32-bit indices.
#include <cstdint>
#include <string>

#include "engine/geometry/Mesh.h"
#include "engine/gpu/Device.h"

namespace engine {

struct GpuMesh {
    gpu::Buffer vertices{};
    gpu::Buffer indices{};
    uint32_t index_count = 0;
};

// Both buffers carry `label`; an empty mesh still gets (one-element) buffers
// so that a draw of zero indices stays valid.
GpuMesh upload_mesh(const gpu::Device& device, const mesh::Mesh& mesh, const std::string& label);

}  // namespace engine

#pragma once
// Small pipelines that GPU tests draw with: the full-screen gradient, and
// coloured triangles from a vertex buffer (the test stages test_mesh.vert + test_color.frag).
#include <cstdint>
#include <optional>
#include <span>

#include "engine/gpu/Device.h"

namespace gpu_draw {

using namespace engine::gpu;

// Full-screen triangle writing (u, v, 0.25, 1), (0, 0) at the top-left.
RenderPipeline gradient_pipeline(const Device& device, TextureFormat format, uint32_t samples);

struct Vertex {
    float position[3];  // clip space, y up
    float color[4];
};

struct MeshOptions {
    TextureFormat format = TextureFormat::Rgba16Float;
    uint32_t samples = 1;
    std::optional<BlendState> blend{};
    CullMode cull = CullMode::None;
    std::optional<DepthStencilState> depth{};
};

// A pipeline on one vertex buffer of Vertex, with its bind group: a uniform
// offset added to every position (zero unless written).
struct Mesh {
    RenderPipeline pipeline{};
    BindGroup params{};
    Buffer offset{};
};

Mesh mesh_pipeline(const Device& device, const MeshOptions& options);

Buffer vertex_buffer(const Device& device, std::span<const Vertex> vertices);

// Submits and waits; a failure fails the test.
void submit_and_wait(const Device& device, CommandEncoder& encoder);

}  // namespace gpu_draw

#include "support/GpuDraw.h"
#include "test_shaders/TestShaders.h"

#include <gtest/gtest.h>

namespace gpu_draw {

RenderPipeline gradient_pipeline(const Device& device, TextureFormat format, uint32_t samples) {
    RenderPipelineDescriptor d;
    d.label = "gradient";
    d.layout = device.create_pipeline_layout({"gradient", {}});
    d.vertex.module = embedded_shader(device, "fullscreen.vert");
    d.fragment = FragmentState{test_shaders::shader(device, "gradient.frag"), "main", {{format, std::nullopt}}};
    d.sample_count = samples;
    return device.create_render_pipeline(d);
}

Mesh mesh_pipeline(const Device& device, const MeshOptions& o) {
    BindGroupLayout layout =
        device.create_bind_group_layout({"mesh params", {BindGroupLayoutEntry::uniform(0, ShaderStage::Vertex)}});
    RenderPipelineDescriptor d;
    d.label = "mesh";
    d.layout = device.create_pipeline_layout({"mesh", {layout}});
    d.vertex.module = test_shaders::shader(device, "test_mesh.vert");
    d.vertex.buffers = {{sizeof(Vertex),
                         {{VertexFormat::Float32x3, offsetof(Vertex, position), 0},
                          {VertexFormat::Float32x4, offsetof(Vertex, color), 1}}}};
    d.fragment = FragmentState{test_shaders::shader(device, "test_color.frag"), "main", {{o.format, o.blend}}};
    d.primitive.cull_mode = o.cull;
    d.depth_stencil = o.depth;
    d.sample_count = o.samples;

    Mesh mesh;
    mesh.pipeline = device.create_render_pipeline(d);
    mesh.offset = device.create_buffer({"mesh offset", 16, BufferUsage::Uniform | BufferUsage::CopyDst});
    const float zero[4] = {0, 0, 0, 0};
    device.queue().write_buffer(mesh.offset, 0, std::as_bytes(std::span(zero)));
    mesh.params = device.create_bind_group({"mesh params", layout, {{0, BufferBinding{mesh.offset}}}});
    return mesh;
}

Buffer vertex_buffer(const Device& device, std::span<const Vertex> vertices) {
    return device.create_buffer_init({"vertices", vertices.size_bytes(), BufferUsage::Vertex}, std::as_bytes(vertices));
}

void submit_and_wait(const Device& device, CommandEncoder& encoder) {
    auto queue = device.queue();
    auto submitted = queue.submit(encoder.finish());
    ASSERT_TRUE(submitted.ok()) << submitted.error().message;
    auto waited = queue.wait();
    ASSERT_TRUE(waited.ok()) << waited.error().message;
}

}  // namespace gpu_draw

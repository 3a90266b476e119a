#include "engine/render/StagePass.h"

namespace engine::render {

using gpu::BindGroup;
using gpu::CommandEncoder;
using gpu::Device;
using gpu::IndexFormat;
using gpu::RenderPassDepthStencilAttachment;
using gpu::RenderPassEncoder;
using gpu::RenderPipeline;
using gpu::TextureFormat;
using gpu::TextureUsage;

StagePass::StagePass(const Device& device, const Layouts& layouts, uint32_t msaa)
    : over_depth_([device, layouts, msaa](const Constants& k) {
          return stage_pipeline(device, layouts, msaa, k, StageDepth::over_depth);
      }) {}

void StagePass::set_mesh(const Device& device, const mesh::Mesh& mesh) {
    mesh_ = upload_mesh(device, mesh, "stage", Shading::stage);
    reversed_ = {};
    if (mesh_.index_count == 0) return;
    std::vector<uint32_t> reversed(mesh_.index_count);
    const uint32_t triangles = mesh_.index_count / 3;
    for (uint32_t t = 0; t < triangles; ++t) {
        for (uint32_t k = 0; k < 3; ++k) reversed[3 * (triangles - 1 - t) + k] = mesh.indices[3 * t + k];
    }
    reversed_ = device.create_buffer_init({"stage, reversed", reversed.size() * sizeof(uint32_t), gpu::BufferUsage::Index},
                                          std::as_bytes(std::span(reversed)));
}

void StagePass::ensure_shadow_map(const Device& device, const Layouts& layouts, const Samplers& samplers) {
    if (shadow_map_) return;
    shadow_map_ = device
                      .create_texture({"3d shadow map", {2048, 2048}, 1, 1, TextureFormat::Depth32Float,
                                       TextureUsage::TextureBinding | TextureUsage::RenderAttachment})
                      .create_view();
    shadow_map_group_ = device.create_bind_group(
        {"3d shadow map", layouts.shadow_map, {{0, shadow_map_}, {1, samplers.shadow_comparison}}});
}

void StagePass::build_depth_first(const Device& device, const Layouts& layouts, uint32_t msaa) {
    if (!depth_first_) depth_first_ = stage_pipeline(device, layouts, msaa, {}, StageDepth::depth);
}

RenderPassEncoder StagePass::begin_shadow_map(CommandEncoder& encoder, const Pipelines& pipelines,
                                              const BindGroup& globals) const {
    RenderPassEncoder pass =
        encoder.begin_render_pass({"3d shadow map", {}, RenderPassDepthStencilAttachment{shadow_map_}});
    pass.set_bind_group(0, globals);
    pass.set_pipeline(pipelines.shadow_map_stage);
    draw_whole(pass, mesh_);
    return pass;
}

void StagePass::draw_depth(RenderPassEncoder& pass, const Pipelines& pipelines) const {
    pass.set_pipeline(pipelines.stage_depth);
    draw_whole(pass, mesh_);
}

void StagePass::draw(RenderPassEncoder& pass, const Globals& values, const RenderPipeline* general) {
    pass.set_bind_group(2, shadow_map_group_);
    if (general) {
        pass.set_pipeline(*general);
        draw_whole(pass, mesh_);
        return;
    }
    if (mesh_.index_count == 0) return;
    pass.set_pipeline(depth_first_);
    draw_whole(pass, mesh_);
    // Each sample takes the last triangle drawn at its depth; drawn in
    // reverse, that is the first in the mesh, the one a less-than test
    // keeps when the triangles are drawn in order.
    pass.set_index_buffer(reversed_, IndexFormat::Uint32);
    for (auto run = mesh_.runs.rbegin(); run != mesh_.runs.rend(); ++run) {
        pass.set_pipeline(over_depth_.get(stage_constants(values, run->shading)));
        pass.draw_indexed(run->count, 1, mesh_.index_count - run->first - run->count);
    }
}

}  // namespace engine::render

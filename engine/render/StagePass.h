#pragma once
// The desk stage: its mesh, the shadow map it and the devices cast into,
// its share of the occlusion depth, and its lit draw, run by run with the
// pipeline specialised to each run's shading class. Its pipelines and the
// shadow map are built by the first frame with a stage.
//
// The lit draw lays down the stage's depth first and then shades only the
// samples each triangle wins, so hidden surfaces cost nothing.
#include <cstdint>
#include <utility>

#include "engine/gpu/BindGroup.h"
#include "engine/gpu/CommandEncoder.h"
#include "engine/gpu/Device.h"
#include "engine/geometry/Mesh.h"
#include "engine/gpu/RenderPass.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Resources.h"
#include "engine/render/Variants.h"
#include "engine/scene/Globals.h"

namespace engine::render {

class StagePass {
public:
    StagePass() = default;
    StagePass(const gpu::Device& device, const Layouts& layouts, uint32_t msaa);

    // The pipeline that lays down the stage's depth before its lit draw, once.
    void build_depth_first(const gpu::Device& device, const Layouts& layouts, uint32_t msaa);
    // Builds the shadow map the stage and the devices cast into, once.
    void ensure_shadow_map(const gpu::Device& device, const Layouts& layouts, const Samplers& samplers);

    const GpuMesh& mesh() const { return mesh_; }
    void set_mesh(const gpu::Device& device, const mesh::Mesh& mesh);
    // The lit stage's pipelines specialised to the look.
    Variants& variants() { return over_depth_; }

    // Opens the shadow-map pass with the stage drawn into it (`globals` as
    // group 0); the caller adds the devices and ends it.
    gpu::RenderPassEncoder begin_shadow_map(gpu::CommandEncoder& encoder, const Pipelines& pipelines,
                                            const gpu::BindGroup& globals) const;
    // The stage's depth, into the open occlusion depth pass.
    void draw_depth(gpu::RenderPassEncoder& pass, const Pipelines& pipelines) const;
    // The lit stage into the open scene pass (groups 0 and 1 bound), with the
    // pipelines specialised to the look in `values`, or `general` for all runs.
    void draw(gpu::RenderPassEncoder& pass, const Globals& values, const gpu::RenderPipeline* general = nullptr);

private:
    Variants over_depth_;
    gpu::RenderPipeline depth_first_;
    GpuMesh mesh_;
    gpu::Buffer reversed_;  // the mesh's triangles in reverse order
    gpu::TextureView shadow_map_;
    gpu::BindGroup shadow_map_group_;
};

}  // namespace engine::render

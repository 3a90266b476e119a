#include "engine/render/ScreenPass.h"

namespace engine::render {

ScreenPass::ScreenPass(const gpu::Device& device, const Layouts& layouts, uint32_t msaa)
    : lit_([device, layouts, msaa](const Constants& k) { return screen_pipeline(device, layouts, msaa, false, k); }),
      mirrored_(
          [device, layouts, msaa](const Constants& k) { return screen_pipeline(device, layouts, msaa, true, k); }) {}

void ScreenPass::draw(gpu::RenderPassEncoder& pass, const GpuMesh& mesh, const gpu::RenderPipeline& general,
                      Variants* screens, const Constants* choices) {
    pass.set_pipeline(screens && choices ? screens->get(*choices) : general);
    if (mesh.index_count == 0) return;
    pass.set_vertex_buffer(0, mesh.vertices);
    pass.set_index_buffer(mesh.indices, gpu::IndexFormat::Uint32);
    pass.draw_indexed(mesh.index_count);
}

}  // namespace engine::render

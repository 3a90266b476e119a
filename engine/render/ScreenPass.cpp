#include "engine/render/ScreenPass.h"

namespace engine::render {

ScreenPass::ScreenPass(const gpu::Device& device, const Layouts& layouts, uint32_t msaa)
    : lit_([device, layouts, msaa](const Constants& k) { return screen_pipeline(device, layouts, msaa, false, k); }),
      mirrored_(
          [device, layouts, msaa](const Constants& k) { return screen_pipeline(device, layouts, msaa, true, k); }) {}

void ScreenPass::draw(gpu::RenderPassEncoder& pass, const GpuMesh& mesh, const gpu::RenderPipeline& general,
                      Variants* screens, const Constants* choices) {
    pass.set_pipeline(screens && choices ? screens->get(*choices) : general);
    draw_whole(pass, mesh);
}

}  // namespace engine::render

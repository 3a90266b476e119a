#include "engine/render/BackgroundPass.h"

namespace engine::render {

BackgroundPass::BackgroundPass(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, bool depth_attached)
    : first_([device, layouts, msaa, depth_attached](const Constants& k) {
          return background_pipeline(device, layouts, msaa, k, false, depth_attached);
      }),
      behind_([device, layouts, msaa, depth_attached](const Constants& k) {
          return background_pipeline(device, layouts, msaa, k, true, depth_attached);
      }) {}

void BackgroundPass::draw(gpu::RenderPassEncoder& pass, const Globals& values, bool behind,
                          const gpu::RenderPipeline* general) {
    if (general) {
        pass.set_pipeline(*general);
    } else {
        pass.set_pipeline((behind ? behind_ : first_).get(background_constants(values)));
    }
    pass.draw(3);
}

}  // namespace engine::render

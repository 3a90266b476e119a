#include "engine/render/BackgroundPass.h"

namespace engine::render {

BackgroundPass::BackgroundPass(const gpu::Device& device, const Layouts& layouts, uint32_t msaa)
    : first_([device, layouts, msaa](const Constants& k) { return background_pipeline(device, layouts, msaa, k); }),
      behind_([device, layouts, msaa](const Constants& k) {
          return background_pipeline(device, layouts, msaa, k, true);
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

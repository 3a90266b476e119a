#include "engine/render/ShadowPass.h"

namespace engine::render {

ShadowPass::ShadowPass(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, bool depth_attached)
    : plain_([device, layouts, msaa, depth_attached](const Constants& k) {
          return shadow_pipeline(device, layouts, msaa, false, k, depth_attached);
      }),
      picture_([device, layouts, msaa, depth_attached](const Constants& k) {
          return shadow_pipeline(device, layouts, msaa, true, k, depth_attached);
      }),
      behind_([device, layouts, msaa, depth_attached](const Constants& k) {
          return shadow_pipeline(device, layouts, msaa, false, k, depth_attached, true);
      }) {}

const gpu::RenderPipeline& ShadowPass::pipeline(const Globals& values, bool picture) {
    return variants(picture).get(shadow_constants(values, picture));
}

const gpu::RenderPipeline& ShadowPass::behind(const Globals& values) {
    return behind_.get(shadow_constants(values, false));
}

}  // namespace engine::render

#pragma once
// The background: the scene pass's first draw, or, under the opaque desk
// stage, its draw after the stage into only the pixels the stage left.
#include <cstdint>

#include "engine/gpu/Device.h"
#include "engine/gpu/RenderPass.h"
#include "engine/render/Resources.h"
#include "engine/render/Variants.h"
#include "engine/scene/Globals.h"

namespace engine::render {

class BackgroundPass {
public:
    BackgroundPass() = default;
    // `depth_attached` false: for a pass with no depth target.
    BackgroundPass(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, bool depth_attached = true);

    // Draws into the open scene pass (groups 0 and 1 bound) with the
    // pipeline specialised to the look in `values`; `behind`: after opaque
    // scenery that wrote depth, leaving it as drawn. `general`, when given,
    // is drawn instead (first, reading the whole look per pixel).
    void draw(gpu::RenderPassEncoder& pass, const Globals& values, bool behind,
              const gpu::RenderPipeline* general = nullptr);

    // The specialised pipelines of the first draw, or of the draw behind.
    Variants& variants(bool behind) { return behind ? behind_ : first_; }

private:
    Variants first_, behind_;
};

}  // namespace engine::render

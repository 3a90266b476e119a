#pragma once
// The device screen: its lit and floor-reflected pipelines with the layers
// the look's uniforms leave out skipped (built the first time a frame needs
// each), and its draw.
#include <cstdint>

#include "engine/gpu/Device.h"
#include "engine/gpu/RenderPass.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Resources.h"
#include "engine/render/Variants.h"

namespace engine::render {

class ScreenPass {
public:
    ScreenPass() = default;
    ScreenPass(const gpu::Device& device, const Layouts& layouts, uint32_t msaa);

    Variants& lit() { return lit_; }
    Variants& mirrored() { return mirrored_; }

    // `mesh` with `general`, or with the pipeline of `screens` for
    // `choices` when both are given.
    static void draw(gpu::RenderPassEncoder& pass, const GpuMesh& mesh, const gpu::RenderPipeline& general,
                     Variants* screens, const Constants* choices);

private:
    Variants lit_, mirrored_;
};

}  // namespace engine::render

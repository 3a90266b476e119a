#pragma once
// The soft shadow a device casts (or the pool of light it leaves on the
// floor), and a device picture's from its outline: pipelines specialised to
// where the shadow lies and what it shows, built the first time a frame
// needs each. Every choice is fixed, so no branch of these shaders hangs on
// uniforms alone: a software driver builds such a shader anew for each draw
// and keeps every copy while the pipeline lives.
#include <cstdint>

#include "engine/gpu/Device.h"
#include "engine/render/Resources.h"
#include "engine/render/Variants.h"
#include "engine/scene/Globals.h"

namespace engine::render {

class ShadowPass {
public:
    ShadowPass() = default;
    // `depth_attached` false: for a pass with no depth target.
    ShadowPass(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, bool depth_attached = true);

    // The pipeline for the look in `values` (`picture`: a device picture's shadow).
    const gpu::RenderPipeline& pipeline(const Globals& values, bool picture);
    Variants& variants(bool picture) { return picture ? picture_ : plain_; }
    // The device's shadow drawn after it, on the backdrop alone (at the far
    // plane, depth-tested): what it hides costs no pixel.
    const gpu::RenderPipeline& behind(const Globals& values);
    Variants& behind_variants() { return behind_; }

private:
    Variants plain_, picture_, behind_;
};

}  // namespace engine::render

#pragma once
// The post chain's GPU objects, each made the first time a frame needs it
// and kept for the engine's life.
#include <cstdint>
#include <vector>

#include "engine/gpu/Device.h"

namespace engine::render {

// Lens blur: circles of confusion from the scene depth, the largest of them
// in each 8 x 8 block and then within a tap's reach of it, then the blur.
struct Dof {
    gpu::BindGroupLayout scene_depth_layout;
    gpu::BindGroup scene_depth;
    gpu::RenderPipeline coc;
    gpu::TextureView circle_of_confusion;
    gpu::RenderPipeline tiles;
    gpu::TextureView coc_tiles;
    gpu::RenderPipeline reach;
    gpu::TextureView coc_reach;
    gpu::TextureView lens_blur;
    gpu::RenderPipeline blur;
    // At the frame's size: the colour and the circles of confusion a tap
    // reads, in one texel, and the disc's taps for the radius they were
    // last found for (group 2 of the blur).
    gpu::RenderPipeline pack;
    gpu::TextureView packed;
    gpu::Buffer taps;
    float taps_radius = -1;
    gpu::BindGroupLayout packed_layout;
    gpu::BindGroup packed_group;
    // At half size (PostChain::blur_at_half_size): the blur drawn there, and
    // the pass that brings it back into lens_blur.
    gpu::TextureView lens_blur_half;
    gpu::BindGroupLayout half_layout;
    gpu::BindGroup half_group;
    gpu::RenderPipeline up;
    // PostChain::quick_blur: blur is the half-size pass (group 2 the scene
    // depth), up brings it into lens_blur (group 2 half_group: its pixels
    // and the depth); nothing of the circles of confusion is made.
    bool quick = false;
};

struct Bloom {
    std::vector<gpu::TextureView> levels;  // level k + 1 is (W >> k + 1) x (H >> k + 1)
    gpu::RenderPipeline prefilter;
    gpu::RenderPipeline down;
    gpu::RenderPipeline up;
    // PostChain::quick_blur: blur is the half-size pass (group 2 the scene
    // depth), up brings it into lens_blur (group 2 half_group: its pixels
    // and the depth); nothing of the circles of confusion is made.
    bool quick = false;
};

struct MotionBlur {
    gpu::TextureView accumulation;
    gpu::TextureView front_accumulation;
    gpu::RenderPipeline accumulate;
};

// Sizes of the bloom levels of a width x height output: halving while both
// sides are at least 16, at most 7 levels; none when a side is 7 or less.
std::vector<gpu::Extent> bloom_level_sizes(uint32_t width, uint32_t height);

// How a post pass treats its target.
enum class PostLoad {
    Clear,              // clear to transparent black, no blend constant
    ClearWithConstant,  // clear, then blend with the constant
    LoadWithConstant,   // keep the target, blend with the constant
};

}  // namespace engine::render

#pragma once
// The environment light on the GPU: the map's seven levels as one mip-mapped
// half-float texture, the sampler that reads it, and the scene-globals bind
// group that carries it to the shaders.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/envmap/EnvMap.h"
#include "engine/gpu/Device.h"

namespace engine {

using EnvLevels = std::array<std::vector<uint16_t>, envmap::kLevelCount>;

// A new "environment" texture (512 x 256, seven levels, Rgba16Float) holding
// the levels, as a view of every level. Levels of the wrong size are a fault.
gpu::TextureView env_texture(const gpu::Device& device, const gpu::Queue& queue, const EnvLevels& levels);

// The "environment" sampler: wraps around the horizon, clamps at the poles,
// filters linearly between texels and levels.
gpu::Sampler env_sampler(const gpu::Device& device);

// What the scene-globals bind groups hold besides their uniform buffer.
struct EnvBinding {
    gpu::TextureView environment{};
    gpu::Sampler sampler{};
    gpu::TextureView occlusion{};
};

// A bind group on the engine's scene-globals layout: binding 0 `uniforms`
// (whole), 1 the environment view, 2 its sampler, 3 the occlusion view.
gpu::BindGroup globals_bind_group(const gpu::Device& device, const gpu::BindGroupLayout& layout,
                                  const gpu::Buffer& uniforms, const EnvBinding& env,
                                  const std::string& label = "globals");

}  // namespace engine

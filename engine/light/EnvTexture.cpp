#include "engine/light/EnvTexture.h"

#include <algorithm>
#include <string>

#include "engine/gpu/Error.h"

namespace engine {

gpu::TextureView env_texture(const gpu::Device& device, const gpu::Queue& queue, const EnvLevels& levels) {
    using envmap::EnvMap;
    gpu::Texture texture = device.create_texture({"environment",
                                                  {envmap::kBaseWidth, envmap::kBaseHeight},
                                                  envmap::kLevelCount,
                                                  1,
                                                  gpu::TextureFormat::Rgba16Float,
                                                  gpu::TextureUsage::TextureBinding | gpu::TextureUsage::CopyDst});
    for (int i = 0; i < envmap::kLevelCount; ++i) {
        const uint32_t w = std::max(EnvMap::level_width(i), 1u);
        const uint32_t h = std::max(EnvMap::level_height(i), 1u);
        if (levels[i].size() != size_t(w) * h * 4) {
            throw gpu::Fault("environment level " + std::to_string(i) + " holds " + std::to_string(levels[i].size()) +
                             " half floats, not " + std::to_string(size_t(w) * h * 4));
        }
        queue.write_texture({texture, uint32_t(i), {}}, std::as_bytes(std::span(levels[i])), {0, w * 8}, {w, h});
    }
    return texture.create_view();
}

gpu::Sampler env_sampler(const gpu::Device& device) {
    gpu::SamplerDescriptor d;
    d.label = "environment";
    d.address_mode_u = gpu::AddressMode::Repeat;
    d.address_mode_v = gpu::AddressMode::ClampToEdge;
    d.address_mode_w = gpu::AddressMode::ClampToEdge;
    d.mag_filter = gpu::FilterMode::Linear;
    d.min_filter = gpu::FilterMode::Linear;
    d.mipmap_filter = gpu::FilterMode::Linear;
    d.lod_min_clamp = 0;
    d.lod_max_clamp = 32;
    return device.create_sampler(d);
}

gpu::BindGroup globals_bind_group(const gpu::Device& device, const gpu::BindGroupLayout& layout,
                                  const gpu::Buffer& uniforms, const EnvBinding& env, const std::string& label) {
    return device.create_bind_group(
        {label,
         layout,
         {{0, gpu::BufferBinding{uniforms, 0, 0}}, {1, env.environment}, {2, env.sampler}, {3, env.occlusion}}});
}

}  // namespace engine

#pragma once
// Reading pictures back from the GPU, and the exact reference conversions
// that GPU tests compare them with.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gpu/Device.h"

namespace gpu_pixels {

// The texels of one mip level, rows packed tightly, after the queue has waited.
std::vector<std::byte> read_texture(const engine::gpu::Device& device, const engine::gpu::Texture& texture,
                                    uint32_t mip_level = 0);

// IEEE 754 binary16 to float, every bit pattern exact.
float half_to_float(uint16_t bits);

// Channel `channel` of texel (x, y) of a tightly packed Rgba16Float picture.
float rgba16f_at(const std::vector<std::byte>& texels, uint32_t width, uint32_t x, uint32_t y, int channel);

// The sRGB transfer function applied to linear light in 0..1, as an 8-bit value.
int srgb_encode_8bit(double linear);

}  // namespace gpu_pixels

#pragma once
// A device model's frame picture on the GPU: the picture itself with a full
// mip chain, the same picture for the floor reflection, and the outline's
// distance field that its soft shadow reads. Each has its own small
// parameter block in the overlay shape, written once when it is made.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/gpu/BindGroup.h"
#include "engine/gpu/BindGroupLayout.h"
#include "engine/gpu/Device.h"
#include "engine/gpu/Sampler.h"
#include "engine/model/DeviceModel.h"

namespace engine {

struct GpuPicture {
    gpu::TextureView picture_view;  // "device picture", every level
    gpu::TextureView outline_view;  // "device picture outline"
    gpu::BindGroup picture;         // "device picture"
    gpu::BindGroup reflection;      // "device picture", drawn mirrored in the floor
    gpu::BindGroup outline;         // "device picture outline"
    uint32_t levels = 0;
};

// One mip level of an RGBA picture, rows from the top.
struct PictureLevel {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;

    bool operator==(const PictureLevel&) const = default;
};

// Level 0 is the picture; each next level halves each side (at least 1)
// and rounds the mean of each 2 x 2 block, repeating the last column or row
// where the level above has no more; down to 1 x 1.
std::vector<PictureLevel> picture_mips(PictureLevel base);

// A distance as a 16-bit float: the magnitude held to 65000 (NaN gives
// 65000), below 0.000061 zero, the sign kept, the mantissa cut to ten bits.
uint16_t outline_half(float distance);

// The outline grid with no side above `max_side`: every k-th cell of each
// row and column, k the smallest whole factor that fits (a distance field
// keeps its meaning under point sampling).
model::Outline fit_outline(const model::Outline& outline, uint32_t max_side);

// None when the model has no picture. A picture larger than the GPU's
// textures is scaled down to fit first.
std::optional<GpuPicture> gpu_picture(const gpu::Device& device, const gpu::Queue& queue,
                                      const gpu::BindGroupLayout& overlay_layout, const gpu::Sampler& sampler,
                                      const model::DeviceModel& model);

}  // namespace engine

#pragma once
// Buffer <-> texture copies, shared by queue writes and command encoders.
#include <string>

#include "engine/gpu/Types.h"
#include "engine/gpu/detail/Vulkan.h"

namespace engine::gpu::detail {

struct TextureState;

struct BufferEnd {
    VkBuffer buffer = VK_NULL_HANDLE;  // none: host memory, which has no alignment rules
    uint64_t size = 0;
    const std::string* label = nullptr;
    ImageDataLayout layout{};
};

// The copy region, after checking that it lies inside both ends; a copy that
// does not is a fault.
VkBufferImageCopy copy_region(const TextureState& texture, uint32_t mip, Origin origin, Extent size,
                              const BufferEnd& buffer);

void record_buffer_to_texture(VkCommandBuffer cmd, VkBuffer buffer, const TextureState& texture,
                              const VkBufferImageCopy& region);
void record_texture_to_buffer(VkCommandBuffer cmd, const TextureState& texture, VkBuffer buffer,
                              const VkBufferImageCopy& region);

}  // namespace engine::gpu::detail

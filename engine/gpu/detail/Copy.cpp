#include "engine/gpu/detail/Copy.h"

#include "engine/gpu/Error.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu::detail {

namespace {

[[noreturn]] void refuse(const TextureState& texture, const std::string& why) {
    throw Fault("copy with texture \"" + texture.label + "\": " + why);
}

}  // namespace

VkBufferImageCopy copy_region(const TextureState& texture, uint32_t mip, Origin origin, Extent size,
                              const BufferEnd& buffer) {
    if (texture.samples != 1) refuse(texture, "multisampled textures cannot be copied");
    if (mip >= texture.mip_levels) refuse(texture, "no mip level " + std::to_string(mip));
    const Extent level = texture.level_size(mip);
    if (size.width == 0 || size.height == 0) refuse(texture, "empty copy");
    if (uint64_t(origin.x) + size.width > level.width || uint64_t(origin.y) + size.height > level.height) {
        refuse(texture, "the region leaves mip level " + std::to_string(mip) + " (" + std::to_string(level.width) +
                            "x" + std::to_string(level.height) + ")");
    }
    const uint32_t texel = bytes_per_texel(texture.format);
    const uint64_t row = uint64_t(size.width) * texel;
    const ImageDataLayout& l = buffer.layout;
    const bool gpu_buffer = buffer.buffer != VK_NULL_HANDLE;
    if (l.bytes_per_row < row || (gpu_buffer && l.bytes_per_row % texel != 0)) {
        refuse(texture, "bytes_per_row " + std::to_string(l.bytes_per_row) + " does not hold rows of " +
                            std::to_string(row) + " bytes in whole texels");
    }
    if (gpu_buffer && (l.offset % texel != 0 || l.offset % 4 != 0)) {
        refuse(texture, "buffer offset is not texel aligned");
    }
    const uint64_t end = l.offset + uint64_t(l.bytes_per_row) * (size.height - 1) + row;
    if (end > buffer.size) {
        refuse(texture, "needs " + std::to_string(end) + " bytes of \"" + (buffer.label ? *buffer.label : "") +
                            "\", which has " + std::to_string(buffer.size));
    }
    VkBufferImageCopy region{};
    region.bufferOffset = l.offset;
    region.bufferRowLength = l.bytes_per_row / texel;
    region.bufferImageHeight = 0;
    region.imageSubresource = {aspect_of(texture.format), mip, 0, 1};
    region.imageOffset = {static_cast<int32_t>(origin.x), static_cast<int32_t>(origin.y), 0};
    region.imageExtent = {size.width, size.height, 1};
    return region;
}

void record_buffer_to_texture(VkCommandBuffer cmd, VkBuffer buffer, const TextureState& texture,
                              const VkBufferImageCopy& region) {
    const uint32_t mip = region.imageSubresource.mipLevel;
    barrier_before_transfer(cmd);
    transition(cmd, texture, texture.resting, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, mip, 1);
    detail::gated(vkCmdCopyBufferToImage, cmd, buffer, texture.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    transition(cmd, texture, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, texture.resting, mip, 1);
}

void record_texture_to_buffer(VkCommandBuffer cmd, const TextureState& texture, VkBuffer buffer,
                              const VkBufferImageCopy& region) {
    const uint32_t mip = region.imageSubresource.mipLevel;
    transition(cmd, texture, texture.resting, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, mip, 1);
    barrier_before_transfer(cmd);
    detail::gated(vkCmdCopyImageToBuffer, cmd, texture.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, buffer, 1, &region);
    barrier_after_transfer(cmd);
    transition(cmd, texture, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, texture.resting, mip, 1);
}

}  // namespace engine::gpu::detail

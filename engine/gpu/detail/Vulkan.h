#pragma once
// Inside the GPU layer only: Vulkan conversions, checks, memory and barriers.
#include <vulkan/vulkan.h>

#include <string>
#include <string_view>

#include "engine/gpu/Types.h"
#include "engine/gpu/detail/LayerGate.h"

namespace engine::gpu::detail {

struct DeviceCore;
struct TextureState;

// A Vulkan info struct with its type set and everything else zero.
template <class T>
T make(VkStructureType type, const void* next = nullptr) {
    T t{};
    t.sType = type;
    t.pNext = const_cast<void*>(next);
    return t;
}

const char* result_name(VkResult result);
// Throws Fault("<what> failed: VK_ERROR_...") unless the result is a success.
void check(VkResult result, std::string_view what);

VkFormat to_vk(TextureFormat format);
VkSamplerAddressMode to_vk(AddressMode mode);
VkFilter to_vk(FilterMode mode);
VkSamplerMipmapMode to_vk_mipmap(FilterMode mode);
VkCompareOp to_vk(CompareFunction fn);
VkCullModeFlags to_vk(CullMode mode);
VkFrontFace to_vk(FrontFace face);
VkIndexType to_vk(IndexFormat format);
VkFormat to_vk(VertexFormat format);
VkAttachmentLoadOp to_vk(LoadOp op);
VkAttachmentStoreOp to_vk(StoreOp op);
VkBufferUsageFlags to_vk(BufferUsage usage);
VkImageUsageFlags to_vk(TextureUsage usage, TextureFormat format);
VkShaderStageFlags to_vk(ShaderStage stages);
VkImageAspectFlags aspect_of(TextureFormat format);

// Memory of a type in `type_bits` with every flag of `required`; device-local
// memory is preferred when the host does not need to see it.
// `flags`, when given, gets the chosen type's property flags; `type` its index.
VkDeviceMemory allocate_memory(DeviceCore& core, const VkMemoryRequirements& req, VkMemoryPropertyFlags required,
                               const std::string& label, VkMemoryPropertyFlags* flags = nullptr,
                               uint32_t* type = nullptr);

// Gives a Vulkan object the layer's label, so validation messages name it.
void set_name(const DeviceCore& core, VkObjectType type, uint64_t handle, const std::string& label);

// An image layout change of a mip range, with the stages and accesses each
// layout implies: the stages it waits for (src) and holds back (dst).
struct ImageBarrier {
    VkImageMemoryBarrier barrier{};
    VkPipelineStageFlags src = 0, dst = 0;
};
ImageBarrier image_barrier(const TextureState& texture, VkImageLayout from, VkImageLayout to, uint32_t base_mip,
                           uint32_t mip_count);

// Image layout change of a mip range, recorded at once.
void transition(VkCommandBuffer cmd, const TextureState& texture, VkImageLayout from, VkImageLayout to,
                uint32_t base_mip, uint32_t mip_count);

// Transfers are fenced off from everything before and after them in the queue,
// so copies never race draws that read or write the same memory.
void barrier_before_transfer(VkCommandBuffer cmd);
void barrier_after_transfer(VkCommandBuffer cmd);

}  // namespace engine::gpu::detail

#include "engine/gpu/detail/Vulkan.h"

#include "engine/gpu/Error.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu::detail {

const char* result_name(VkResult result) {
    switch (result) {
        case VK_SUCCESS: return "VK_SUCCESS";
        case VK_NOT_READY: return "VK_NOT_READY";
        case VK_TIMEOUT: return "VK_TIMEOUT";
        case VK_INCOMPLETE: return "VK_INCOMPLETE";
        case VK_ERROR_OUT_OF_HOST_MEMORY: return "VK_ERROR_OUT_OF_HOST_MEMORY";
        case VK_ERROR_OUT_OF_DEVICE_MEMORY: return "VK_ERROR_OUT_OF_DEVICE_MEMORY";
        case VK_ERROR_INITIALIZATION_FAILED: return "VK_ERROR_INITIALIZATION_FAILED";
        case VK_ERROR_DEVICE_LOST: return "VK_ERROR_DEVICE_LOST";
        case VK_ERROR_MEMORY_MAP_FAILED: return "VK_ERROR_MEMORY_MAP_FAILED";
        case VK_ERROR_LAYER_NOT_PRESENT: return "VK_ERROR_LAYER_NOT_PRESENT";
        case VK_ERROR_EXTENSION_NOT_PRESENT: return "VK_ERROR_EXTENSION_NOT_PRESENT";
        case VK_ERROR_FEATURE_NOT_PRESENT: return "VK_ERROR_FEATURE_NOT_PRESENT";
        case VK_ERROR_INCOMPATIBLE_DRIVER: return "VK_ERROR_INCOMPATIBLE_DRIVER";
        case VK_ERROR_TOO_MANY_OBJECTS: return "VK_ERROR_TOO_MANY_OBJECTS";
        case VK_ERROR_FORMAT_NOT_SUPPORTED: return "VK_ERROR_FORMAT_NOT_SUPPORTED";
        case VK_ERROR_FRAGMENTED_POOL: return "VK_ERROR_FRAGMENTED_POOL";
        case VK_ERROR_OUT_OF_POOL_MEMORY: return "VK_ERROR_OUT_OF_POOL_MEMORY";
        case VK_ERROR_INVALID_EXTERNAL_HANDLE: return "VK_ERROR_INVALID_EXTERNAL_HANDLE";
        default: return "VK_ERROR_UNKNOWN";
    }
}

void check(VkResult result, std::string_view what) {
    if (result >= 0) return;
    throw Fault(std::string(what) + " failed: " + result_name(result));
}

VkFormat to_vk(TextureFormat format) {
    switch (format) {
        case TextureFormat::Rgba16Float: return VK_FORMAT_R16G16B16A16_SFLOAT;
        case TextureFormat::Rg16Float: return VK_FORMAT_R16G16_SFLOAT;
        case TextureFormat::Rgba32Float: return VK_FORMAT_R32G32B32A32_SFLOAT;
        case TextureFormat::Rgba32Uint: return VK_FORMAT_R32G32B32A32_UINT;
        case TextureFormat::Bgra8UnormSrgb: return VK_FORMAT_B8G8R8A8_SRGB;
        case TextureFormat::Rgba8UnormSrgb: return VK_FORMAT_R8G8B8A8_SRGB;
        case TextureFormat::R8Unorm: return VK_FORMAT_R8_UNORM;
        case TextureFormat::Depth32Float: return VK_FORMAT_D32_SFLOAT;
    }
    return VK_FORMAT_UNDEFINED;
}

VkSamplerAddressMode to_vk(AddressMode mode) {
    switch (mode) {
        case AddressMode::ClampToEdge: return VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
        case AddressMode::Repeat: return VK_SAMPLER_ADDRESS_MODE_REPEAT;
        case AddressMode::MirrorRepeat: return VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT;
    }
    return VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
}

VkFilter to_vk(FilterMode mode) { return mode == FilterMode::Linear ? VK_FILTER_LINEAR : VK_FILTER_NEAREST; }

VkSamplerMipmapMode to_vk_mipmap(FilterMode mode) {
    return mode == FilterMode::Linear ? VK_SAMPLER_MIPMAP_MODE_LINEAR : VK_SAMPLER_MIPMAP_MODE_NEAREST;
}

VkCompareOp to_vk(CompareFunction fn) {
    switch (fn) {
        case CompareFunction::Never: return VK_COMPARE_OP_NEVER;
        case CompareFunction::Less: return VK_COMPARE_OP_LESS;
        case CompareFunction::Equal: return VK_COMPARE_OP_EQUAL;
        case CompareFunction::LessEqual: return VK_COMPARE_OP_LESS_OR_EQUAL;
        case CompareFunction::Greater: return VK_COMPARE_OP_GREATER;
        case CompareFunction::NotEqual: return VK_COMPARE_OP_NOT_EQUAL;
        case CompareFunction::GreaterEqual: return VK_COMPARE_OP_GREATER_OR_EQUAL;
        case CompareFunction::Always: return VK_COMPARE_OP_ALWAYS;
    }
    return VK_COMPARE_OP_ALWAYS;
}

VkCullModeFlags to_vk(CullMode mode) {
    switch (mode) {
        case CullMode::None: return VK_CULL_MODE_NONE;
        case CullMode::Front: return VK_CULL_MODE_FRONT_BIT;
        case CullMode::Back: return VK_CULL_MODE_BACK_BIT;
    }
    return VK_CULL_MODE_NONE;
}

VkFrontFace to_vk(FrontFace face) {
    return face == FrontFace::Ccw ? VK_FRONT_FACE_COUNTER_CLOCKWISE : VK_FRONT_FACE_CLOCKWISE;
}

VkIndexType to_vk(IndexFormat format) {
    return format == IndexFormat::Uint16 ? VK_INDEX_TYPE_UINT16 : VK_INDEX_TYPE_UINT32;
}

VkFormat to_vk(VertexFormat format) {
    switch (format) {
        case VertexFormat::Float32: return VK_FORMAT_R32_SFLOAT;
        case VertexFormat::Float32x2: return VK_FORMAT_R32G32_SFLOAT;
        case VertexFormat::Float32x3: return VK_FORMAT_R32G32B32_SFLOAT;
        case VertexFormat::Float32x4: return VK_FORMAT_R32G32B32A32_SFLOAT;
    }
    return VK_FORMAT_UNDEFINED;
}

VkAttachmentLoadOp to_vk(LoadOp op) {
    return op == LoadOp::Clear ? VK_ATTACHMENT_LOAD_OP_CLEAR : VK_ATTACHMENT_LOAD_OP_LOAD;
}

VkAttachmentStoreOp to_vk(StoreOp op) {
    return op == StoreOp::Store ? VK_ATTACHMENT_STORE_OP_STORE : VK_ATTACHMENT_STORE_OP_DONT_CARE;
}

VkBufferUsageFlags to_vk(BufferUsage usage) {
    VkBufferUsageFlags out = 0;
    if (has(usage, BufferUsage::CopySrc)) out |= VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
    if (has(usage, BufferUsage::CopyDst)) out |= VK_BUFFER_USAGE_TRANSFER_DST_BIT;
    if (has(usage, BufferUsage::Index)) out |= VK_BUFFER_USAGE_INDEX_BUFFER_BIT;
    if (has(usage, BufferUsage::Vertex)) out |= VK_BUFFER_USAGE_VERTEX_BUFFER_BIT;
    if (has(usage, BufferUsage::Uniform)) out |= VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT;
    // Queue writes arrive by copy.
    out |= VK_BUFFER_USAGE_TRANSFER_DST_BIT;
    return out;
}

VkImageUsageFlags to_vk(TextureUsage usage, TextureFormat format) {
    VkImageUsageFlags out = 0;
    if (has(usage, TextureUsage::CopySrc)) out |= VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
    if (has(usage, TextureUsage::CopyDst)) out |= VK_IMAGE_USAGE_TRANSFER_DST_BIT;
    if (has(usage, TextureUsage::TextureBinding)) out |= VK_IMAGE_USAGE_SAMPLED_BIT;
    if (has(usage, TextureUsage::RenderAttachment)) {
        out |= is_depth(format) ? VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT : VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
    }
    return out;
}

VkShaderStageFlags to_vk(ShaderStage stages) {
    VkShaderStageFlags out = 0;
    if (has(stages, ShaderStage::Vertex)) out |= VK_SHADER_STAGE_VERTEX_BIT;
    if (has(stages, ShaderStage::Fragment)) out |= VK_SHADER_STAGE_FRAGMENT_BIT;
    return out;
}

VkImageAspectFlags aspect_of(TextureFormat format) {
    return is_depth(format) ? VK_IMAGE_ASPECT_DEPTH_BIT : VK_IMAGE_ASPECT_COLOR_BIT;
}

VkDeviceMemory allocate_memory(DeviceCore& core, const VkMemoryRequirements& req, VkMemoryPropertyFlags required,
                               const std::string& label, VkMemoryPropertyFlags* flags, uint32_t* type) {
    const bool host = (required & VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT) != 0;
    int chosen = -1;
    for (uint32_t i = 0; i < core.memory.memoryTypeCount; ++i) {
        const VkMemoryPropertyFlags flags = core.memory.memoryTypes[i].propertyFlags;
        if (!(req.memoryTypeBits & (1u << i)) || (flags & required) != required) continue;
        if (chosen < 0) chosen = static_cast<int>(i);
        if (!host && (flags & VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT)) {
            chosen = static_cast<int>(i);
            break;
        }
    }
    if (chosen < 0) throw Fault("no memory type fits \"" + label + "\"");
    auto info = make<VkMemoryAllocateInfo>(VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO);
    info.allocationSize = req.size;
    info.memoryTypeIndex = static_cast<uint32_t>(chosen);
    VkDeviceMemory memory = VK_NULL_HANDLE;
    check(gated(vkAllocateMemory, core.device, &info, nullptr, &memory), "memory for \"" + label + "\"");
    if (flags) *flags = core.memory.memoryTypes[chosen].propertyFlags;
    if (type) *type = static_cast<uint32_t>(chosen);
    return memory;
}

void set_name(const DeviceCore& core, VkObjectType type, uint64_t handle, const std::string& label) {
    auto fn = core.instance->set_object_name;
    if (!fn || label.empty()) return;
    auto info = make<VkDebugUtilsObjectNameInfoEXT>(VK_STRUCTURE_TYPE_DEBUG_UTILS_OBJECT_NAME_INFO_EXT);
    info.objectType = type;
    info.objectHandle = handle;
    info.pObjectName = label.c_str();
    gated(fn, core.device, &info);
}

namespace {

struct LayoutUse {
    VkPipelineStageFlags stages;
    VkAccessFlags access;
};

LayoutUse use_of(VkImageLayout layout) {
    switch (layout) {
        case VK_IMAGE_LAYOUT_UNDEFINED: return {VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, 0};
        case VK_IMAGE_LAYOUT_PREINITIALIZED: return {VK_PIPELINE_STAGE_HOST_BIT, VK_ACCESS_HOST_WRITE_BIT};
        case VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL:
            return {VK_PIPELINE_STAGE_VERTEX_SHADER_BIT | VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT,
                    VK_ACCESS_SHADER_READ_BIT};
        case VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL:
            return {VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                    VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT};
        case VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL:
            return {VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT,
                    VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_READ_BIT | VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT};
        case VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL: return {VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_READ_BIT};
        case VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL:
            return {VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT};
        default:
            // GENERAL: caller memory the host reads and writes between submissions.
            return {VK_PIPELINE_STAGE_ALL_COMMANDS_BIT | VK_PIPELINE_STAGE_HOST_BIT,
                    VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT | VK_ACCESS_HOST_READ_BIT |
                        VK_ACCESS_HOST_WRITE_BIT};
    }
}

}  // namespace

ImageBarrier image_barrier(const TextureState& texture, VkImageLayout from, VkImageLayout to, uint32_t base_mip,
                           uint32_t mip_count) {
    const LayoutUse src = use_of(from);
    const LayoutUse dst = use_of(to);
    ImageBarrier out;
    auto& b = out.barrier;
    b = make<VkImageMemoryBarrier>(VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER);
    b.srcAccessMask = src.access;
    b.dstAccessMask = dst.access;
    b.oldLayout = from;
    b.newLayout = to;
    b.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    b.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    b.image = texture.image;
    b.subresourceRange = {aspect_of(texture.format), base_mip, mip_count, 0, 1};
    // The previous user of a resting texture may be any stage that reads it.
    out.src = from == VK_IMAGE_LAYOUT_UNDEFINED ? VkPipelineStageFlags{VK_PIPELINE_STAGE_ALL_COMMANDS_BIT} : src.stages;
    out.dst = dst.stages;
    return out;
}

void transition(VkCommandBuffer cmd, const TextureState& texture, VkImageLayout from, VkImageLayout to,
                uint32_t base_mip, uint32_t mip_count) {
    const ImageBarrier b = image_barrier(texture, from, to, base_mip, mip_count);
    detail::gated(vkCmdPipelineBarrier, cmd, b.src, b.dst, 0, 0, nullptr, 0, nullptr, 1, &b.barrier);
}

void barrier_before_transfer(VkCommandBuffer cmd) {
    auto b = make<VkMemoryBarrier>(VK_STRUCTURE_TYPE_MEMORY_BARRIER);
    b.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT | VK_ACCESS_SHADER_WRITE_BIT;
    b.dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT | VK_ACCESS_TRANSFER_WRITE_BIT;
    detail::gated(vkCmdPipelineBarrier, cmd, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 1,
                  &b, 0, nullptr, 0, nullptr);
}

void barrier_after_transfer(VkCommandBuffer cmd) {
    auto b = make<VkMemoryBarrier>(VK_STRUCTURE_TYPE_MEMORY_BARRIER);
    b.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    b.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT | VK_ACCESS_HOST_READ_BIT;
    detail::gated(vkCmdPipelineBarrier, cmd, VK_PIPELINE_STAGE_TRANSFER_BIT,
                  VK_PIPELINE_STAGE_ALL_COMMANDS_BIT | VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &b, 0, nullptr, 0, nullptr);
}

}  // namespace engine::gpu::detail

// Textures on caller memory, shared with the GPU through
// VK_EXT_external_memory_host: a linear image whose rows must fall exactly
// where the caller's rows are.
#include <cstdint>

#include "engine/gpu/Device.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu {

namespace {

Error refused(const std::string& label, const std::string& why) {
    return Error{ErrorCode::HostMemory, "texture \"" + label + "\" cannot use the caller's memory: " + why};
}

bool importable(const detail::DeviceCore& core, const TextureDescriptor& d) {
    auto external = detail::make<VkPhysicalDeviceExternalImageFormatInfo>(
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_EXTERNAL_IMAGE_FORMAT_INFO);
    external.handleType = VK_EXTERNAL_MEMORY_HANDLE_TYPE_HOST_ALLOCATION_BIT_EXT;
    auto info = detail::make<VkPhysicalDeviceImageFormatInfo2>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_IMAGE_FORMAT_INFO_2,
                                                               &external);
    info.format = detail::to_vk(d.format);
    info.type = VK_IMAGE_TYPE_2D;
    info.tiling = VK_IMAGE_TILING_LINEAR;
    info.usage = detail::to_vk(d.usage, d.format);
    auto external_props =
        detail::make<VkExternalImageFormatProperties>(VK_STRUCTURE_TYPE_EXTERNAL_IMAGE_FORMAT_PROPERTIES);
    auto props = detail::make<VkImageFormatProperties2>(VK_STRUCTURE_TYPE_IMAGE_FORMAT_PROPERTIES_2, &external_props);
    if (detail::gated(vkGetPhysicalDeviceImageFormatProperties2, core.physical, &info, &props) != VK_SUCCESS)
        return false;
    const VkImageFormatProperties& p = props.imageFormatProperties;
    return (external_props.externalMemoryProperties.externalMemoryFeatures &
            VK_EXTERNAL_MEMORY_FEATURE_IMPORTABLE_BIT) &&
           p.maxExtent.width >= d.size.width && p.maxExtent.height >= d.size.height;
}

int memory_type(const detail::DeviceCore& core, uint32_t bits) {
    for (uint32_t i = 0; i < core.memory.memoryTypeCount; ++i) {
        if ((bits & (1u << i)) && (core.memory.memoryTypes[i].propertyFlags & VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

Result<Texture> Device::wrap_host_texture(const TextureDescriptor& d, const HostMemory& host) const {
    detail::check_texture_descriptor(*core_, d);
    if (d.mip_level_count != 1 || d.sample_count != 1)
        throw Fault("texture \"" + d.label + "\": host memory holds one level");
    if (!core_->host_import) return fail(refused(d.label, core_->info.name + " cannot import host memory"));
    const uint64_t align = core_->info.host_pointer_alignment;
    const auto address = reinterpret_cast<uintptr_t>(host.pointer);
    if (!host.pointer || address % align != 0 || host.byte_size == 0 || host.byte_size % align != 0) {
        return fail(refused(d.label, "it must start and end on " + std::to_string(align) + "-byte boundaries"));
    }
    if (!importable(*core_, d)) {
        return fail(refused(d.label, std::string(format_name(d.format)) + " cannot be imported for this use"));
    }

    auto s = std::make_shared<detail::TextureState>();
    s->core = core_;
    s->label = d.label;
    s->format = d.format;
    s->size = d.size;
    s->usage = d.usage;
    s->resting = VK_IMAGE_LAYOUT_GENERAL;  // the host may read and write it between submissions
    s->host_backed = true;
    auto external = detail::make<VkExternalMemoryImageCreateInfo>(VK_STRUCTURE_TYPE_EXTERNAL_MEMORY_IMAGE_CREATE_INFO);
    external.handleTypes = VK_EXTERNAL_MEMORY_HANDLE_TYPE_HOST_ALLOCATION_BIT_EXT;
    auto info = detail::make<VkImageCreateInfo>(VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO, &external);
    info.imageType = VK_IMAGE_TYPE_2D;
    info.format = detail::to_vk(d.format);
    info.extent = {d.size.width, d.size.height, 1};
    info.mipLevels = 1;
    info.arrayLayers = 1;
    info.samples = VK_SAMPLE_COUNT_1_BIT;
    info.tiling = VK_IMAGE_TILING_LINEAR;
    info.usage = detail::to_vk(d.usage, d.format);
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    // Imported images must start undefined; a linear image carries no hidden
    // state, so leaving that layout keeps the caller's pixels.
    info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    detail::check(detail::gated(vkCreateImage, core_->device, &info, nullptr, &s->image),
                  "texture \"" + d.label + "\"");
    detail::set_name(*core_, VK_OBJECT_TYPE_IMAGE, reinterpret_cast<uint64_t>(s->image), d.label);

    VkImageSubresource sub{detail::aspect_of(d.format), 0, 0};
    VkSubresourceLayout layout;
    detail::gated(vkGetImageSubresourceLayout, core_->device, s->image, &sub, &layout);
    if (layout.offset != 0 || layout.rowPitch != host.bytes_per_row) {
        return fail(refused(d.label, "the GPU needs rows of " + std::to_string(layout.rowPitch) + " bytes, not " +
                                         std::to_string(host.bytes_per_row)));
    }
    VkMemoryRequirements req;
    detail::gated(vkGetImageMemoryRequirements, core_->device, s->image, &req);
    if (req.size > host.byte_size) {
        return fail(refused(
            d.label, "the GPU needs " + std::to_string(req.size) + " bytes, not " + std::to_string(host.byte_size)));
    }
    auto pointer = detail::make<VkMemoryHostPointerPropertiesEXT>(VK_STRUCTURE_TYPE_MEMORY_HOST_POINTER_PROPERTIES_EXT);
    detail::gated(core_->host_pointer_properties, core_->device, VK_EXTERNAL_MEMORY_HANDLE_TYPE_HOST_ALLOCATION_BIT_EXT,
                  host.pointer, &pointer);
    const int type = memory_type(*core_, pointer.memoryTypeBits & req.memoryTypeBits);
    if (type < 0) return fail(refused(d.label, "no memory type can hold it"));

    auto import = detail::make<VkImportMemoryHostPointerInfoEXT>(VK_STRUCTURE_TYPE_IMPORT_MEMORY_HOST_POINTER_INFO_EXT);
    import.handleType = VK_EXTERNAL_MEMORY_HANDLE_TYPE_HOST_ALLOCATION_BIT_EXT;
    import.pHostPointer = host.pointer;
    auto alloc = detail::make<VkMemoryAllocateInfo>(VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO, &import);
    alloc.allocationSize = host.byte_size;
    alloc.memoryTypeIndex = static_cast<uint32_t>(type);
    VkResult r = detail::gated(vkAllocateMemory, core_->device, &alloc, nullptr, &s->memory);
    if (r != VK_SUCCESS) return fail(refused(d.label, std::string("the import failed: ") + detail::result_name(r)));
    detail::check(detail::gated(vkBindImageMemory, core_->device, s->image, s->memory, 0),
                  "binding \"" + d.label + "\"");

    std::lock_guard lock(queue_->mutex);
    detail::transition(queue_->pending_commands(), *s, VK_IMAGE_LAYOUT_UNDEFINED, s->resting, 0, 1);
    queue_->pending_used.push_back(s);
    return Texture(std::move(s));
}

}  // namespace engine::gpu

#include "engine/gpu/Buffer.h"

#include <algorithm>

#include "engine/gpu/Device.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu {
namespace detail {

BufferState::~BufferState() {
    if (buffer) detail::gated(vkDestroyBuffer, core->device, buffer, nullptr);
    if (memory) detail::gated(vkFreeMemory, core->device, memory, nullptr);
}

}  // namespace detail

uint64_t Buffer::size() const { return state_->size; }
BufferUsage Buffer::usage() const { return state_->usage; }
const std::string& Buffer::label() const { return state_->label; }

std::span<std::byte> Buffer::mapped() const {
    if (!state_->mapped) throw Fault("buffer \"" + state_->label + "\" is not mappable");
    return {state_->mapped, state_->size};
}

Buffer Device::create_buffer(const BufferDescriptor& descriptor) const {
    auto s = std::make_shared<detail::BufferState>();
    s->core = core_;
    s->label = descriptor.label;
    s->size = descriptor.size;
    s->usage = descriptor.usage;
    auto info = detail::make<VkBufferCreateInfo>(VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO);
    info.size = std::max<uint64_t>(descriptor.size, 4);  // Vulkan has no empty buffers
    info.usage = detail::to_vk(descriptor.usage);
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    detail::check(detail::gated(vkCreateBuffer, core_->device, &info, nullptr, &s->buffer),
                  "buffer \"" + s->label + "\"");
    detail::set_name(*core_, VK_OBJECT_TYPE_BUFFER, reinterpret_cast<uint64_t>(s->buffer), s->label);

    const bool host = has(descriptor.usage, BufferUsage::MapRead) || has(descriptor.usage, BufferUsage::MapWrite);
    VkMemoryRequirements req;
    detail::gated(vkGetBufferMemoryRequirements, core_->device, s->buffer, &req);
    s->memory = detail::allocate_memory(
        *core_, req, host ? VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT : 0, s->label);
    detail::check(detail::gated(vkBindBufferMemory, core_->device, s->buffer, s->memory, 0),
                  "binding \"" + s->label + "\"");
    if (host) {
        void* p = nullptr;
        detail::check(detail::gated(vkMapMemory, core_->device, s->memory, 0, VK_WHOLE_SIZE, 0, &p),
                      "mapping \"" + s->label + "\"");
        s->mapped = static_cast<std::byte*>(p);
    }
    return Buffer(std::move(s));
}

Buffer Device::create_buffer_init(const BufferDescriptor& descriptor, std::span<const std::byte> contents) const {
    BufferDescriptor d = descriptor;
    d.size = std::max<uint64_t>(d.size, contents.size());
    Buffer buffer = create_buffer(d);
    queue().write_buffer(buffer, 0, contents);
    return buffer;
}

}  // namespace engine::gpu

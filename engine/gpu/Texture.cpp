#include "engine/gpu/Texture.h"

#include <algorithm>
#include <bit>

#include <sys/mman.h>
#include <unistd.h>

#include "engine/gpu/Device.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu {
namespace detail {

Extent TextureState::level_size(uint32_t mip) const {
    return {std::max(size.width >> mip, 1u), std::max(size.height >> mip, 1u)};
}

TextureState::~TextureState() {
    if (image) detail::gated(vkDestroyImage, core->device, image, nullptr);
    if (memory) detail::gated(vkFreeMemory, core->device, memory, nullptr);
}

TextureViewState::~TextureViewState() {
    if (view) detail::gated(vkDestroyImageView, texture->core->device, view, nullptr);
}

VkImageLayout resting_layout(TextureUsage usage, TextureFormat format) {
    if (has(usage, TextureUsage::TextureBinding)) return VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    if (has(usage, TextureUsage::RenderAttachment)) {
        return is_depth(format) ? VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL
                                : VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    }
    if (has(usage, TextureUsage::CopySrc)) return VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
    return VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
}

void check_texture_descriptor(const DeviceCore& core, const TextureDescriptor& d) {
    auto refuse = [&](const std::string& why) { throw Fault("texture \"" + d.label + "\": " + why); };
    const uint32_t max = core.limits.maxImageDimension2D;
    if (d.size.width == 0 || d.size.height == 0 || d.size.width > max || d.size.height > max) {
        refuse("size " + std::to_string(d.size.width) + "x" + std::to_string(d.size.height) + " is outside 1.." +
               std::to_string(max));
    }
    const uint32_t levels = std::bit_width(std::max(d.size.width, d.size.height));
    if (d.mip_level_count == 0 || d.mip_level_count > levels) {
        refuse(std::to_string(d.mip_level_count) + " mip levels, at most " + std::to_string(levels) + " fit");
    }
    if (d.usage == TextureUsage::None) refuse("no usage");
    if (d.sample_count > 1 && (d.mip_level_count != 1 || !has(d.usage, TextureUsage::RenderAttachment))) {
        refuse("a multisampled texture needs one mip level and render-attachment use");
    }
}

}  // namespace detail

Extent Texture::size() const { return state_->size; }
TextureFormat Texture::format() const { return state_->format; }
uint32_t Texture::mip_level_count() const { return state_->mip_levels; }
uint32_t Texture::sample_count() const { return state_->samples; }
TextureUsage Texture::usage() const { return state_->usage; }
const std::string& Texture::label() const { return state_->label; }
uint64_t Texture::memory_end() const { return state_->memory_end; }
bool Texture::lies_in(const Texture& owner) const {
    return state_->memory_owner && state_->memory_owner == owner.state();
}

TextureView Texture::create_view(const TextureViewDescriptor& d) const {
    const detail::TextureState& t = *state_;
    const uint32_t count =
        d.mip_level_count ? d.mip_level_count : t.mip_levels - std::min(d.base_mip_level, t.mip_levels);
    if (count == 0 || d.base_mip_level + count > t.mip_levels) {
        throw Fault("view of \"" + t.label + "\": mip levels " + std::to_string(d.base_mip_level) + "+" +
                    std::to_string(count) + " of " + std::to_string(t.mip_levels));
    }
    auto s = std::make_shared<detail::TextureViewState>();
    s->texture = state_;
    s->label = d.label.empty() ? t.label : d.label;
    s->base_mip = d.base_mip_level;
    s->mip_count = count;
    auto info = detail::make<VkImageViewCreateInfo>(VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO);
    info.image = t.image;
    info.viewType = VK_IMAGE_VIEW_TYPE_2D;
    info.format = detail::to_vk(t.format);
    info.subresourceRange = {detail::aspect_of(t.format), s->base_mip, count, 0, 1};
    detail::check(detail::gated(vkCreateImageView, t.core->device, &info, nullptr, &s->view),
                  "view of \"" + t.label + "\"");
    detail::set_name(*t.core, VK_OBJECT_TYPE_IMAGE_VIEW, reinterpret_cast<uint64_t>(s->view), s->label);
    return TextureView(std::move(s));
}

Texture TextureView::texture() const { return Texture(state_->texture); }
Extent TextureView::size() const { return state_->texture->level_size(state_->base_mip); }
uint32_t TextureView::base_mip_level() const { return state_->base_mip; }
uint32_t TextureView::mip_level_count() const { return state_->mip_count; }

namespace {

// The image of `d`, with no memory bound yet.
std::shared_ptr<detail::TextureState> make_image(const std::shared_ptr<detail::DeviceCore>& core,
                                                 const TextureDescriptor& d) {
    detail::check_texture_descriptor(*core, d);
    VkImageFormatProperties props;
    if (detail::gated(vkGetPhysicalDeviceImageFormatProperties, core->physical, detail::to_vk(d.format),
                      VK_IMAGE_TYPE_2D, VK_IMAGE_TILING_OPTIMAL, detail::to_vk(d.usage, d.format), 0,
                      &props) != VK_SUCCESS ||
        !(props.sampleCounts & d.sample_count)) {
        throw Fault("texture \"" + d.label + "\": " + core->info.name + " cannot make " +
                    std::string(format_name(d.format)) + " textures with " + std::to_string(d.sample_count) +
                    " samples for this use");
    }
    auto s = std::make_shared<detail::TextureState>();
    s->core = core;
    s->label = d.label;
    s->format = d.format;
    s->size = d.size;
    s->mip_levels = d.mip_level_count;
    s->samples = d.sample_count;
    s->usage = d.usage;
    s->resting = detail::resting_layout(d.usage, d.format);

    auto info = detail::make<VkImageCreateInfo>(VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO);
    info.imageType = VK_IMAGE_TYPE_2D;
    info.format = detail::to_vk(d.format);
    info.extent = {d.size.width, d.size.height, 1};
    info.mipLevels = d.mip_level_count;
    info.arrayLayers = 1;
    info.samples = static_cast<VkSampleCountFlagBits>(d.sample_count);
    info.tiling = VK_IMAGE_TILING_OPTIMAL;
    info.usage = detail::to_vk(d.usage, d.format);
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    detail::check(detail::gated(vkCreateImage, core->device, &info, nullptr, &s->image),
                  "texture \"" + d.label + "\"");
    detail::set_name(*core, VK_OBJECT_TYPE_IMAGE, reinterpret_cast<uint64_t>(s->image), d.label);
    return s;
}

// Binds `s` to `memory` and puts it into its resting layout before any
// submitted work can touch it.
Texture bind_and_rest(const detail::DeviceCore& core, detail::QueueState& queue,
                      std::shared_ptr<detail::TextureState> s, VkDeviceMemory memory, uint64_t offset = 0) {
    detail::check(detail::gated(vkBindImageMemory, core.device, s->image, memory, offset),
                  "binding \"" + s->label + "\"");
    std::lock_guard lock(queue.mutex);
    detail::transition(queue.pending_commands(), *s, VK_IMAGE_LAYOUT_UNDEFINED, s->resting, 0, s->mip_levels);
    queue.pending_used.push_back(s);
    queue.bound_pending_locked();
    return Texture(std::move(s));
}

}  // namespace

Texture Device::create_texture(const TextureDescriptor& d) const {
    std::shared_ptr<detail::TextureState> s = make_image(core_, d);
    VkMemoryRequirements req;
    detail::gated(vkGetImageMemoryRequirements, core_->device, s->image, &req);
    VkMemoryPropertyFlags flags = 0;
    s->memory = detail::allocate_memory(*core_, req, 0, d.label, &flags, &s->memory_type);
    s->memory_size = req.size;
    s->memory_end = req.size;
    s->host_visible = (flags & VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT) != 0;
    VkDeviceMemory memory = s->memory;
    return bind_and_rest(*core_, *queue_, std::move(s), memory);
}

Texture Device::create_texture_over(const TextureDescriptor& d, const Texture& owner, uint64_t offset) const {
    const std::shared_ptr<detail::TextureState>& o = owner.state();
    if (!o || o->host_backed || o->memory_owner || !o->memory) return create_texture(d);
    std::shared_ptr<detail::TextureState> s = make_image(core_, d);
    VkMemoryRequirements req;
    detail::gated(vkGetImageMemoryRequirements, core_->device, s->image, &req);
    const uint64_t align = std::max<uint64_t>(req.alignment, 1);
    const uint64_t at = (offset + align - 1) / align * align;
    if (at > o->memory_size || req.size > o->memory_size - at || !(req.memoryTypeBits & (1u << o->memory_type))) {
        return create_texture(d);
    }
    s->memory_owner = o;
    s->memory_end = at + req.size;
    VkDeviceMemory memory = o->memory;
    return bind_and_rest(*core_, *queue_, std::move(s), memory, at);
}

namespace {

// Gives the pages behind `s` back to the system, once nothing submitted
// can touch them; the caller holds the queue's lock.
uint64_t hand_back_locked(const detail::DeviceCore& core, detail::QueueState& queue,
                          const std::shared_ptr<detail::TextureState>& s) {
    if (!s->mapped &&
        detail::gated(vkMapMemory, core.device, s->memory, 0, VK_WHOLE_SIZE, 0, &s->mapped) != VK_SUCCESS) {
        s->mapped = nullptr;
        return 0;
    }
    // Only whole pages inside the memory; shared memory (the software
    // renderer's) gives them back to the system, anything else refuses.
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(s->mapped);
    const uintptr_t begin = (start + page - 1) / page * page;
    const uintptr_t end = (start + s->memory_size) / page * page;
    if (end <= begin || madvise(reinterpret_cast<void*>(begin), end - begin, MADV_REMOVE) != 0) return 0;
    // Its texels are gone: the next use starts from an undefined picture.
    detail::transition(queue.pending_commands(), *s, VK_IMAGE_LAYOUT_UNDEFINED, s->resting, 0, s->mip_levels);
    queue.pending_used.push_back(s);
    queue.bound_pending_locked();
    return end - begin;
}

}  // namespace

uint64_t Device::hand_back_pages(const Texture& texture) const {
    const std::shared_ptr<detail::TextureState>& s = texture.state();
    if (s->host_backed || !s->memory || !s->host_visible) return 0;
    std::lock_guard lock(queue_->mutex);
    // Work submitted or pending may still read or write the pages.
    if (!queue_->wait_locked().ok()) return 0;
    return hand_back_locked(*core_, *queue_, s);
}

std::optional<uint64_t> Device::hand_back_idle_pages(const Texture& texture) const {
    const std::shared_ptr<detail::TextureState>& s = texture.state();
    std::lock_guard lock(queue_->mutex);
    if (core_->lost) return 0;
    queue_->retire_locked(false);
    if (!queue_->in_flight.empty()) return std::nullopt;
    // A write waiting for the next submission may be to this texture.
    if (s->host_backed || !s->memory || !s->host_visible || (queue_->pending && has(s->usage, TextureUsage::CopyDst)))
        return 0;
    return hand_back_locked(*core_, *queue_, s);
}

}  // namespace engine::gpu

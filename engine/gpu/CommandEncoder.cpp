#include "engine/gpu/CommandEncoder.h"

#include "engine/gpu/Device.h"
#include "engine/gpu/detail/Copy.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu {
namespace detail {

void CommandState::add_barrier(const ImageBarrier& b) {
    const VkImageSubresourceRange& r = b.barrier.subresourceRange;
    for (VkImageMemoryBarrier& w : barriers_) {
        if (w.image != b.barrier.image) continue;
        const VkImageSubresourceRange& q = w.subresourceRange;
        if (q.baseMipLevel == r.baseMipLevel && q.levelCount == r.levelCount && q.aspectMask == r.aspectMask) {
            // Two changes of one image in a row become one: from the first's
            // layout (or none, when the second keeps no contents) to the second's.
            if (b.barrier.oldLayout == VK_IMAGE_LAYOUT_UNDEFINED) w.oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
            w.newLayout = b.barrier.newLayout;
            w.dstAccessMask = b.barrier.dstAccessMask;
            barrier_src_ |= b.src;
            barrier_dst_ |= b.dst;
            return;
        }
        const bool apart = q.baseMipLevel + q.levelCount <= r.baseMipLevel || r.baseMipLevel + r.levelCount <= q.baseMipLevel;
        if (!apart) {
            (void)flushed();
            break;
        }
    }
    barriers_.push_back(b.barrier);
    barrier_src_ |= b.src;
    barrier_dst_ |= b.dst;
}

VkCommandBuffer CommandState::flushed() {
    if (!barriers_.empty()) {
        detail::gated(vkCmdPipelineBarrier, cmd, barrier_src_, barrier_dst_, 0, 0, nullptr, 0, nullptr,
                      static_cast<uint32_t>(barriers_.size()), barriers_.data());
        barriers_.clear();
        barrier_src_ = barrier_dst_ = 0;
    }
    return cmd;
}

CommandState::~CommandState() {
    if (cmd) pool->free(cmd);
}

}  // namespace detail

CommandBuffer::CommandBuffer() = default;
CommandBuffer::CommandBuffer(std::unique_ptr<detail::CommandState> state) : state_(std::move(state)) {}
CommandBuffer::CommandBuffer(CommandBuffer&&) noexcept = default;
CommandBuffer& CommandBuffer::operator=(CommandBuffer&&) noexcept = default;
CommandBuffer::~CommandBuffer() = default;
std::unique_ptr<detail::CommandState> CommandBuffer::release() { return std::move(state_); }

CommandEncoder::CommandEncoder(std::unique_ptr<detail::CommandState> state) : state_(std::move(state)) {}
CommandEncoder::CommandEncoder(CommandEncoder&&) noexcept = default;
CommandEncoder& CommandEncoder::operator=(CommandEncoder&&) noexcept = default;
CommandEncoder::~CommandEncoder() = default;

CommandEncoder Device::create_command_encoder(std::string label) const {
    auto s = std::make_unique<detail::CommandState>();
    s->core = core_;
    s->pool = queue_->commands;
    s->label = std::move(label);
    s->cmd = s->pool->allocate();
    detail::set_name(*core_, VK_OBJECT_TYPE_COMMAND_BUFFER, reinterpret_cast<uint64_t>(s->cmd), s->label);
    return CommandEncoder(std::move(s));
}

detail::CommandState& CommandEncoder::open() {
    if (!state_) throw Fault("the command encoder is finished");
    if (state_->pass_open) throw Fault("encoder \"" + state_->label + "\": a render pass is still open");
    return *state_;
}

RenderPassEncoder CommandEncoder::begin_render_pass(const RenderPassDescriptor& descriptor) {
    return RenderPassEncoder(&open(), descriptor);
}

void CommandEncoder::take_over(const Texture& texture) {
    detail::CommandState& s = open();
    const detail::TextureState& t = *texture.state();
    // Writes through any texture over the same memory, and the layout
    // changes waiting to be recorded, come first; the texture's old contents
    // are not kept.
    (void)s.flushed();
    detail::ImageBarrier b = detail::image_barrier(t, VK_IMAGE_LAYOUT_UNDEFINED, t.resting, 0, t.mip_levels);
    b.barrier.srcAccessMask = VK_ACCESS_MEMORY_WRITE_BIT;
    b.barrier.dstAccessMask |= VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;
    b.src = VK_PIPELINE_STAGE_ALL_COMMANDS_BIT;
    b.dst = VK_PIPELINE_STAGE_ALL_COMMANDS_BIT;
    s.add_barrier(b);
    s.keep(texture.state());
}

void CommandEncoder::copy_buffer_to_buffer(const Buffer& source, uint64_t source_offset, const Buffer& destination,
                                           uint64_t destination_offset, uint64_t size) {
    detail::CommandState& s = open();
    const detail::BufferState& src = *source.state();
    const detail::BufferState& dst = *destination.state();
    if (!has(src.usage, BufferUsage::CopySrc) || !has(dst.usage, BufferUsage::CopyDst)) {
        throw Fault("copy from \"" + src.label + "\" to \"" + dst.label + "\": needs CopySrc and CopyDst");
    }
    if (source_offset > src.size || size > src.size - source_offset || destination_offset > dst.size ||
        size > dst.size - destination_offset) {
        throw Fault("copy from \"" + src.label + "\" to \"" + dst.label + "\" leaves a buffer");
    }
    if (size == 0) return;
    detail::barrier_before_transfer(s.flushed());
    VkBufferCopy region{source_offset, destination_offset, size};
    detail::gated(vkCmdCopyBuffer, s.cmd, src.buffer, dst.buffer, 1, &region);
    detail::barrier_after_transfer(s.cmd);
    s.keep(source.state());
    s.keep(destination.state());
}

void CommandEncoder::copy_buffer_to_texture(const ImageCopyBuffer& source, const ImageCopyTexture& destination,
                                            Extent size) {
    detail::CommandState& s = open();
    const detail::BufferState& b = *source.buffer.state();
    const detail::TextureState& t = *destination.texture.state();
    if (!has(b.usage, BufferUsage::CopySrc) || !has(t.usage, TextureUsage::CopyDst)) {
        throw Fault("copy from \"" + b.label + "\" to \"" + t.label + "\": needs CopySrc and CopyDst");
    }
    const VkBufferImageCopy region = detail::copy_region(t, destination.mip_level, destination.origin, size,
                                                         detail::BufferEnd{b.buffer, b.size, &b.label, source.layout});
    detail::record_buffer_to_texture(s.flushed(), b.buffer, t, region);
    s.keep(source.buffer.state());
    s.keep(destination.texture.state());
}

void CommandEncoder::copy_texture_to_buffer(const ImageCopyTexture& source, const ImageCopyBuffer& destination,
                                            Extent size) {
    detail::CommandState& s = open();
    const detail::TextureState& t = *source.texture.state();
    const detail::BufferState& b = *destination.buffer.state();
    if (!has(t.usage, TextureUsage::CopySrc) || !has(b.usage, BufferUsage::CopyDst)) {
        throw Fault("copy from \"" + t.label + "\" to \"" + b.label + "\": needs CopySrc and CopyDst");
    }
    const VkBufferImageCopy region = detail::copy_region(
        t, source.mip_level, source.origin, size, detail::BufferEnd{b.buffer, b.size, &b.label, destination.layout});
    detail::record_texture_to_buffer(s.flushed(), t, b.buffer, region);
    s.keep(source.texture.state());
    s.keep(destination.buffer.state());
}

CommandBuffer CommandEncoder::finish() {
    detail::CommandState& s = open();
    detail::check(detail::gated(vkEndCommandBuffer, s.flushed()), "encoder \"" + s.label + "\"");
    return CommandBuffer(std::move(state_));
}

}  // namespace engine::gpu

#pragma once
// Records render passes and copies into a command buffer for the queue.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/gpu/Buffer.h"
#include "engine/gpu/RenderPass.h"
#include "engine/gpu/Texture.h"
#include "engine/gpu/Types.h"

namespace engine::gpu {

namespace detail {
struct CommandState;
}

// Texels in a buffer, as the other end of a texture copy. Rows are
// bytes_per_row apart, a multiple of the texel size (no 256-byte rule).
struct ImageCopyBuffer {
    Buffer buffer{};
    ImageDataLayout layout{};
};

// Finished work, ready for Queue::submit.
class CommandBuffer {
public:
    CommandBuffer();
    explicit CommandBuffer(std::unique_ptr<detail::CommandState> state);
    CommandBuffer(CommandBuffer&&) noexcept;
    CommandBuffer& operator=(CommandBuffer&&) noexcept;
    ~CommandBuffer();

    std::unique_ptr<detail::CommandState> release();

private:
    std::unique_ptr<detail::CommandState> state_;
};

class CommandEncoder {
public:
    explicit CommandEncoder(std::unique_ptr<detail::CommandState> state);
    CommandEncoder(CommandEncoder&&) noexcept;
    CommandEncoder& operator=(CommandEncoder&&) noexcept;
    ~CommandEncoder();

    // The pass records into this encoder until it ends; nothing else may be
    // recorded meanwhile.
    RenderPassEncoder begin_render_pass(const RenderPassDescriptor& descriptor);

    // `texture` takes over the memory it shares with others
    // (Device::create_texture_over): what was recorded before is done with
    // that memory, and the texture's texels are undefined until drawn.
    void take_over(const Texture& texture);

    void copy_buffer_to_buffer(const Buffer& source, uint64_t source_offset, const Buffer& destination,
                               uint64_t destination_offset, uint64_t size);
    void copy_buffer_to_texture(const ImageCopyBuffer& source, const ImageCopyTexture& destination, Extent size);
    void copy_texture_to_buffer(const ImageCopyTexture& source, const ImageCopyBuffer& destination, Extent size);

    CommandBuffer finish();

private:
    friend class Timestamps;
    detail::CommandState& open();
    std::unique_ptr<detail::CommandState> state_;
};

}  // namespace engine::gpu

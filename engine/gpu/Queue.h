#pragma once
// The device's queue: writes from the host, submissions, and the blocking
// wait that tells a finished frame from a lost device.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/gpu/Buffer.h"
#include "engine/gpu/CommandEncoder.h"
#include "engine/gpu/Error.h"
#include "engine/gpu/Texture.h"

namespace engine::gpu {

namespace detail {
struct QueueState;
}

class Queue {
public:
    explicit Queue(std::shared_ptr<detail::QueueState> state) : state_(std::move(state)) {}

    // Writes land before the work of the next submission (or wait) runs, in
    // the order they were made; the bytes are copied at the call.
    void write_buffer(const Buffer& buffer, uint64_t offset, std::span<const std::byte> data) const;
    void write_texture(const ImageCopyTexture& destination, std::span<const std::byte> data,
                       const ImageDataLayout& layout, Extent size) const;

    // DeviceLost once the device has failed; the work is then dropped.
    Status submit(CommandBuffer commands) const;

    // Blocks until everything submitted (and every pending write) has
    // finished on the GPU. DeviceLost when the device failed (then for good;
    // the outputs of the lost work are undefined) or when one submission ran
    // past the stall limit: that work is kept, and a later wait takes it up
    // again, so a slow GPU costs a frame, not the renderer.
    Status wait() const;
    // The longest one submission may run before wait() gives up on it
    // (120 s unless changed); long frames of many submissions are not cut.
    void set_stall_limit(std::chrono::nanoseconds limit) const;

private:
    std::shared_ptr<detail::QueueState> state_;
};

// For tests of recovery: the next submission on any device fails as on a
// device the driver has lost, and leaves that device lost.
void inject_device_loss();

}  // namespace engine::gpu

#pragma once
// GPU memory for uniforms, vertices, indices, staging and read-back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/gpu/Types.h"

namespace engine::gpu {

namespace detail {
struct BufferState;
}

struct BufferDescriptor {
    std::string label{};
    uint64_t size = 0;
    BufferUsage usage = BufferUsage::None;
};

class Buffer {
public:
    Buffer() = default;
    explicit Buffer(std::shared_ptr<detail::BufferState> state) : state_(std::move(state)) {}

    uint64_t size() const;
    BufferUsage usage() const;
    const std::string& label() const;

    // The host's view of a MapRead or MapWrite buffer. What the GPU wrote is
    // there once the queue has waited for the submission that wrote it.
    std::span<std::byte> mapped() const;

    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<detail::BufferState>& state() const { return state_; }

private:
    std::shared_ptr<detail::BufferState> state_;
};

}  // namespace engine::gpu

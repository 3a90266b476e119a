#pragma once
// Resources bound together for shaders (a Vulkan descriptor set). A bind
// group keeps what it binds alive.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/gpu/BindGroupLayout.h"
#include "engine/gpu/Buffer.h"
#include "engine/gpu/Sampler.h"
#include "engine/gpu/Texture.h"

namespace engine::gpu {

namespace detail {
struct BindGroupState;
}

struct BufferBinding {
    Buffer buffer{};
    uint64_t offset = 0;
    uint64_t size = 0;  // 0: the rest of the buffer
};

struct BindGroupEntry {
    uint32_t binding = 0;
    std::variant<BufferBinding, TextureView, Sampler> resource{};
};

struct BindGroupDescriptor {
    std::string label{};
    BindGroupLayout layout{};
    std::vector<BindGroupEntry> entries{};
};

class BindGroup {
public:
    BindGroup() = default;
    explicit BindGroup(std::shared_ptr<detail::BindGroupState> state) : state_(std::move(state)) {}

    const std::string& label() const;
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<detail::BindGroupState>& state() const { return state_; }

private:
    std::shared_ptr<detail::BindGroupState> state_;
};

}  // namespace engine::gpu

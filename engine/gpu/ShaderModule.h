#pragma once
// One SPIR-V shader stage.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine::gpu {

class Device;
namespace detail {
struct ShaderModuleState;
}

struct ShaderModuleDescriptor {
    std::string label{};
    std::span<const uint32_t> spirv{};
};

class ShaderModule {
public:
    ShaderModule() = default;
    explicit ShaderModule(std::shared_ptr<detail::ShaderModuleState> state) : state_(std::move(state)) {}

    const std::string& label() const;
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<detail::ShaderModuleState>& state() const { return state_; }

private:
    std::shared_ptr<detail::ShaderModuleState> state_;
};

// The stage built into the engine under `name` ("fullscreen.vert"), labelled
// with its name; a missing stage is a fault.
ShaderModule embedded_shader(const Device& device, std::string_view name);

}  // namespace engine::gpu

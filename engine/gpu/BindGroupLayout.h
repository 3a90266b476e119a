#pragma once
// The shape of one bind group (a Vulkan descriptor set layout). GLSL declares
// textures and samplers apart: `texture2D` and `sampler` / `samplerShadow`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gpu/Types.h"

namespace engine::gpu {

namespace detail {
struct BindGroupLayoutState;
}

enum class BindingType { UniformBuffer, Texture, Sampler };
enum class TextureSampleType { Float, UnfilterableFloat, Depth };
enum class SamplerBindingType { Filtering, NonFiltering, Comparison };

struct BindGroupLayoutEntry {
    uint32_t binding = 0;
    ShaderStage visibility = ShaderStage::None;
    BindingType type = BindingType::UniformBuffer;
    TextureSampleType sample_type = TextureSampleType::Float;         // textures
    bool multisampled = false;                                        // textures
    SamplerBindingType sampler_type = SamplerBindingType::Filtering;  // samplers
    bool operator==(const BindGroupLayoutEntry&) const = default;

    static BindGroupLayoutEntry uniform(uint32_t binding, ShaderStage visibility) {
        return {binding, visibility, BindingType::UniformBuffer};
    }
    static BindGroupLayoutEntry texture(uint32_t binding, ShaderStage visibility,
                                        TextureSampleType sample_type = TextureSampleType::Float,
                                        bool multisampled = false) {
        return {binding, visibility, BindingType::Texture, sample_type, multisampled};
    }
    static BindGroupLayoutEntry sampler(uint32_t binding, ShaderStage visibility,
                                        SamplerBindingType type = SamplerBindingType::Filtering) {
        return {binding, visibility, BindingType::Sampler, TextureSampleType::Float, false, type};
    }
};

struct BindGroupLayoutDescriptor {
    std::string label{};
    std::vector<BindGroupLayoutEntry> entries{};
};

class BindGroupLayout {
public:
    BindGroupLayout() = default;
    explicit BindGroupLayout(std::shared_ptr<detail::BindGroupLayoutState> state) : state_(std::move(state)) {}

    const std::string& label() const;
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<detail::BindGroupLayoutState>& state() const { return state_; }

private:
    std::shared_ptr<detail::BindGroupLayoutState> state_;
};

}  // namespace engine::gpu

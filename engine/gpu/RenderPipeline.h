#pragma once
// Fixed state of a draw: shaders, vertex layout, blending, depth, culling and
// sample count. Triangle lists, filled, all colour channels written, no
// stencil; viewport, scissor and blend constant are set by the render pass.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gpu/PipelineLayout.h"
#include "engine/gpu/ShaderModule.h"
#include "engine/gpu/Types.h"

namespace engine::gpu {

namespace detail {
struct RenderPipelineState;
}

struct VertexAttribute {
    VertexFormat format = VertexFormat::Float32x3;
    uint64_t offset = 0;
    uint32_t shader_location = 0;
};

// Stepped per vertex.
struct VertexBufferLayout {
    uint64_t array_stride = 0;
    std::vector<VertexAttribute> attributes{};
};

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, Constant };

// result = source x src_factor + destination x dst_factor
struct BlendComponent {
    BlendFactor src_factor = BlendFactor::One;
    BlendFactor dst_factor = BlendFactor::Zero;
    bool operator==(const BlendComponent&) const = default;
};

struct BlendState {
    BlendComponent color{};
    BlendComponent alpha{};
    bool operator==(const BlendState&) const = default;

    // source x 1 + destination x (1 - source alpha), colour and alpha alike.
    static BlendState premultiplied() {
        return {{BlendFactor::One, BlendFactor::OneMinusSrcAlpha}, {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}};
    }
    // source x blend constant + destination, colour and alpha alike (accumulation).
    static BlendState constant_add() {
        return {{BlendFactor::Constant, BlendFactor::One}, {BlendFactor::Constant, BlendFactor::One}};
    }
};

struct ColorTargetState {
    TextureFormat format = TextureFormat::Rgba16Float;
    std::optional<BlendState> blend{};  // none: replace
    bool write = true;                  // false: the target keeps what it holds
};

// Specialization constants: constant_id i takes constants[i] (32-bit ints;
// a bool constant reads 0 as false).
struct VertexState {
    ShaderModule module{};
    std::string entry_point = "main";
    std::vector<VertexBufferLayout> buffers{};
    std::vector<int32_t> constants{};
};

// Without one, the pipeline writes depth only.
struct FragmentState {
    ShaderModule module{};
    std::string entry_point = "main";
    std::vector<ColorTargetState> targets{};
    std::vector<int32_t> constants{};
};

struct PrimitiveState {
    FrontFace front_face = FrontFace::Ccw;
    CullMode cull_mode = CullMode::None;
};

struct DepthStencilState {
    TextureFormat format = TextureFormat::Depth32Float;
    bool depth_write_enabled = false;
    CompareFunction depth_compare = CompareFunction::Always;
    int32_t depth_bias = 0;
    float depth_bias_slope_scale = 0;
    float depth_bias_clamp = 0;
};

struct RenderPipelineDescriptor {
    std::string label{};
    PipelineLayout layout{};
    VertexState vertex{};
    std::optional<FragmentState> fragment{};
    PrimitiveState primitive{};
    std::optional<DepthStencilState> depth_stencil{};
    uint32_t sample_count = 1;
};

class RenderPipeline {
public:
    RenderPipeline() = default;
    explicit RenderPipeline(std::shared_ptr<detail::RenderPipelineState> state) : state_(std::move(state)) {}

    const std::string& label() const;
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<detail::RenderPipelineState>& state() const { return state_; }

private:
    std::shared_ptr<detail::RenderPipelineState> state_;
};

}  // namespace engine::gpu

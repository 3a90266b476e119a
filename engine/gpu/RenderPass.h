#pragma once
// One render pass: its attachments and the draws recorded into it.
//
// Orientation: clip space has y up (+1 is the top edge of the target) and
// depth 0..1; the target's row 0 is its top edge. The pass flips Vulkan's
// viewport to get this, so counter-clockwise triangles (as seen with y up)
// face the front, and viewport and scissor rectangles count from the top-left.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gpu/BindGroup.h"
#include "engine/gpu/Buffer.h"
#include "engine/gpu/RenderPipeline.h"
#include "engine/gpu/Texture.h"
#include "engine/gpu/Types.h"

namespace engine::gpu {

namespace detail {
struct BindGroupState;
struct CommandState;
struct RenderPipelineState;
struct TextureViewState;
}  // namespace detail

struct RenderPassColorAttachment {
    TextureView view{};
    std::optional<TextureView> resolve_target{};  // single-sampled; gets the average of the samples
    LoadOp load_op = LoadOp::Clear;
    StoreOp store_op = StoreOp::Store;
    Color clear_value{};
};

struct RenderPassDepthStencilAttachment {
    TextureView view{};
    LoadOp depth_load_op = LoadOp::Clear;
    StoreOp depth_store_op = StoreOp::Store;
    float depth_clear_value = 1.0f;
};

// Every attachment must have the same size.
struct RenderPassDescriptor {
    std::string label{};
    std::vector<RenderPassColorAttachment> color_attachments{};
    std::optional<RenderPassDepthStencilAttachment> depth_stencil_attachment{};
    // x, y, width, height of what the pass clears, draws and resolves; none:
    // the whole of its attachments.
    std::optional<std::array<uint32_t, 4>> render_area{};
};

class RenderPassEncoder {
public:
    RenderPassEncoder(detail::CommandState* state, const RenderPassDescriptor& descriptor);
    RenderPassEncoder(RenderPassEncoder&&) noexcept;
    RenderPassEncoder& operator=(RenderPassEncoder&&) = delete;
    // Ends the pass if end() was not called.
    ~RenderPassEncoder();

    void set_pipeline(const RenderPipeline& pipeline);
    void set_bind_group(uint32_t index, const BindGroup& group);
    void set_vertex_buffer(uint32_t slot, const Buffer& buffer, uint64_t offset = 0);
    void set_index_buffer(const Buffer& buffer, IndexFormat format, uint64_t offset = 0);
    // Pixels from the top-left of the target; defaults to the whole target.
    void set_viewport(float x, float y, float width, float height, float min_depth = 0, float max_depth = 1);
    void set_scissor_rect(uint32_t x, uint32_t y, uint32_t width, uint32_t height);
    // Used by BlendFactor::Constant; (0, 0, 0, 0) when the pass begins.
    void set_blend_constant(const Color& color);

    void draw(uint32_t vertex_count, uint32_t instance_count = 1, uint32_t first_vertex = 0,
              uint32_t first_instance = 0);
    void draw_indexed(uint32_t index_count, uint32_t instance_count = 1, uint32_t first_index = 0,
                      int32_t base_vertex = 0, uint32_t first_instance = 0);

    void end();

private:
    friend class Timestamps;
    detail::CommandState& live();
    void before_draw();

    detail::CommandState* state_ = nullptr;
    Extent size_;
    std::shared_ptr<detail::RenderPipelineState> pipeline_;
    // Bound when a draw needs them, against the pipeline layout of that draw.
    std::vector<std::shared_ptr<detail::BindGroupState>> groups_;
    bool groups_dirty_ = false;
    // Returned to their resting layouts when the pass ends.
    std::vector<std::shared_ptr<detail::TextureViewState>> attachments_;
};

}  // namespace engine::gpu

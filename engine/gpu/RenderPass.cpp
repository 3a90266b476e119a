#include "engine/gpu/RenderPass.h"

#include <vector>

#include "engine/gpu/Error.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu {

namespace {

VkImageLayout attachment_layout(const detail::TextureState& t) {
    return is_depth(t.format) ? VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL
                              : VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
}

[[noreturn]] void refuse(const std::string& pass, const std::string& why) {
    throw Fault("render pass \"" + pass + "\": " + why);
}

void check_attachment(const TextureView& view, const std::string& pass, const std::string& role, bool depth) {
    if (!view) refuse(pass, "the " + role + " attachment has no view");
    const detail::TextureState& t = *view.state()->texture;
    if (!has(t.usage, TextureUsage::RenderAttachment)) refuse(pass, "\"" + t.label + "\" is not a render attachment");
    if (view.mip_level_count() != 1) refuse(pass, "the view of \"" + t.label + "\" covers more than one mip level");
    if (is_depth(t.format) != depth) refuse(pass, "\"" + t.label + "\" cannot be the " + role + " attachment");
}

void check_resolve(const TextureView& color, const TextureView& resolve, const std::string& pass) {
    const detail::TextureState& c = *color.state()->texture;
    const detail::TextureState& r = *resolve.state()->texture;
    if (c.samples == 1 || r.samples != 1 || c.format != r.format) {
        refuse(pass, "\"" + r.label + "\" cannot resolve \"" + c.label + "\"");
    }
}

// Every check comes before anything is recorded, so a refused pass leaves
// the encoder as it was.
Extent check_pass(const RenderPassDescriptor& d) {
    std::vector<TextureView> views;
    for (const auto& c : d.color_attachments) {
        check_attachment(c.view, d.label, "colour", false);
        views.push_back(c.view);
        if (c.resolve_target) {
            check_attachment(*c.resolve_target, d.label, "resolve", false);
            check_resolve(c.view, *c.resolve_target, d.label);
            views.push_back(*c.resolve_target);
        }
    }
    if (d.depth_stencil_attachment) {
        check_attachment(d.depth_stencil_attachment->view, d.label, "depth", true);
        views.push_back(d.depth_stencil_attachment->view);
    }
    if (views.empty()) refuse(d.label, "no attachments");
    for (const auto& v : views) {
        if (v.size() != views.front().size()) refuse(d.label, "the attachments differ in size");
    }
    const Extent size = views.front().size();
    if (const auto& a = d.render_area) {
        if ((*a)[2] == 0 || (*a)[3] == 0 || uint64_t((*a)[0]) + (*a)[2] > size.width ||
            uint64_t((*a)[1]) + (*a)[3] > size.height) {
            refuse(d.label, "the render area does not lie within the attachments");
        }
    }
    return size;
}

}  // namespace

RenderPassEncoder::RenderPassEncoder(detail::CommandState* state, const RenderPassDescriptor& d)
    : state_(state), size_(check_pass(d)) {
    // Moves one attachment into its attachment layout; contents that are
    // cleared or overwritten by a resolve need not be kept, unless the pass
    // covers only part of them.
    const bool part = d.render_area.has_value();
    auto take = [&](const TextureView& v, bool keep_contents) {
        keep_contents = keep_contents || part;
        const detail::TextureViewState& vs = *v.state();
        state_->add_barrier(detail::image_barrier(*vs.texture,
                                                  keep_contents ? vs.texture->resting : VK_IMAGE_LAYOUT_UNDEFINED,
                                                  attachment_layout(*vs.texture), vs.base_mip, 1));
        attachments_.push_back(v.state());
        state_->keep(v.state());
        return vs.view;
    };

    std::vector<VkRenderingAttachmentInfo> colors;
    for (const auto& c : d.color_attachments) {
        auto a = detail::make<VkRenderingAttachmentInfo>(VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO);
        a.imageView = take(c.view, c.load_op == LoadOp::Load);
        a.imageLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        a.loadOp = detail::to_vk(c.load_op);
        a.storeOp = detail::to_vk(c.store_op);
        a.clearValue.color.float32[0] = static_cast<float>(c.clear_value.r);
        a.clearValue.color.float32[1] = static_cast<float>(c.clear_value.g);
        a.clearValue.color.float32[2] = static_cast<float>(c.clear_value.b);
        a.clearValue.color.float32[3] = static_cast<float>(c.clear_value.a);
        if (c.resolve_target) {
            a.resolveMode = VK_RESOLVE_MODE_AVERAGE_BIT;
            a.resolveImageView = take(*c.resolve_target, false);
            a.resolveImageLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        }
        colors.push_back(a);
    }
    auto depth = detail::make<VkRenderingAttachmentInfo>(VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO);
    if (const auto& ds = d.depth_stencil_attachment) {
        depth.imageView = take(ds->view, ds->depth_load_op == LoadOp::Load);
        depth.imageLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
        depth.loadOp = detail::to_vk(ds->depth_load_op);
        depth.storeOp = detail::to_vk(ds->depth_store_op);
        depth.clearValue.depthStencil = {ds->depth_clear_value, 0};
    }

    auto info = detail::make<VkRenderingInfo>(VK_STRUCTURE_TYPE_RENDERING_INFO);
    info.renderArea = {{0, 0}, {size_.width, size_.height}};
    if (d.render_area) {
        const auto& a = *d.render_area;
        info.renderArea = {{int32_t(a[0]), int32_t(a[1])}, {a[2], a[3]}};
    }
    info.layerCount = 1;
    info.colorAttachmentCount = static_cast<uint32_t>(colors.size());
    info.pColorAttachments = colors.data();
    info.pDepthAttachment = d.depth_stencil_attachment ? &depth : nullptr;
    detail::gated(state_->core->begin_rendering, state_->flushed(), &info);
    state_->pass_open = true;
    set_viewport(0, 0, static_cast<float>(size_.width), static_cast<float>(size_.height));
    set_scissor_rect(0, 0, size_.width, size_.height);
    set_blend_constant({});
}

RenderPassEncoder::RenderPassEncoder(RenderPassEncoder&& other) noexcept
    : state_(std::exchange(other.state_, nullptr)),
      size_(other.size_),
      pipeline_(std::move(other.pipeline_)),
      groups_(std::move(other.groups_)),
      groups_dirty_(other.groups_dirty_),
      attachments_(std::move(other.attachments_)) {}

RenderPassEncoder::~RenderPassEncoder() { end(); }

void RenderPassEncoder::end() {
    if (!state_) return;
    detail::gated(state_->core->end_rendering, state_->cmd);
    for (const auto& v : attachments_) {
        state_->add_barrier(
            detail::image_barrier(*v->texture, attachment_layout(*v->texture), v->texture->resting, v->base_mip, 1));
    }
    state_->pass_open = false;
    state_ = nullptr;
}

detail::CommandState& RenderPassEncoder::live() {
    if (!state_) throw Fault("the render pass has ended");
    return *state_;
}

void RenderPassEncoder::set_pipeline(const RenderPipeline& pipeline) {
    live();
    pipeline_ = pipeline.state();
    detail::gated(vkCmdBindPipeline, state_->cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline_->pipeline);
    groups_dirty_ = true;
    state_->keep(pipeline_);
}

void RenderPassEncoder::set_bind_group(uint32_t index, const BindGroup& group) {
    live();
    if (groups_.size() <= index) groups_.resize(index + 1);
    groups_[index] = group.state();
    groups_dirty_ = true;
    state_->keep(group.state());
}

void RenderPassEncoder::set_vertex_buffer(uint32_t slot, const Buffer& buffer, uint64_t offset) {
    const VkBuffer b = buffer.state()->buffer;
    const VkDeviceSize o = offset;
    detail::gated(vkCmdBindVertexBuffers, live().cmd, slot, 1, &b, &o);
    state_->keep(buffer.state());
}

void RenderPassEncoder::set_index_buffer(const Buffer& buffer, IndexFormat format, uint64_t offset) {
    detail::gated(vkCmdBindIndexBuffer, live().cmd, buffer.state()->buffer, offset, detail::to_vk(format));
    state_->keep(buffer.state());
}

void RenderPassEncoder::set_viewport(float x, float y, float width, float height, float min_depth, float max_depth) {
    // Negative height: clip-space y up lands at the top of the target.
    VkViewport v{x, y + height, width, -height, min_depth, max_depth};
    detail::gated(vkCmdSetViewport, live().cmd, 0, 1, &v);
}

void RenderPassEncoder::set_scissor_rect(uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
    if (uint64_t(x) + width > size_.width || uint64_t(y) + height > size_.height) {
        throw Fault("scissor rectangle outside the render pass");
    }
    VkRect2D r{{static_cast<int32_t>(x), static_cast<int32_t>(y)}, {width, height}};
    detail::gated(vkCmdSetScissor, live().cmd, 0, 1, &r);
}

void RenderPassEncoder::set_blend_constant(const Color& c) {
    const float k[4] = {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                        static_cast<float>(c.a)};
    detail::gated(vkCmdSetBlendConstants, live().cmd, k);
}

void RenderPassEncoder::before_draw() {
    live();
    if (!pipeline_) throw Fault("draw without a pipeline");
    const auto& layout = *pipeline_->layout;
    for (uint32_t i = 0; i < layout.groups.size(); ++i) {
        if (i >= groups_.size() || !groups_[i]) {
            throw Fault("pipeline \"" + pipeline_->label + "\" draws without bind group " + std::to_string(i));
        }
    }
    if (!groups_dirty_) return;
    for (uint32_t i = 0; i < layout.groups.size(); ++i) {
        detail::gated(vkCmdBindDescriptorSets, state_->cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, layout.layout, i, 1,
                      &groups_[i]->set, 0, nullptr);
    }
    groups_dirty_ = false;
}

void RenderPassEncoder::draw(uint32_t vertex_count, uint32_t instance_count, uint32_t first_vertex,
                             uint32_t first_instance) {
    before_draw();
    detail::gated(vkCmdDraw, state_->cmd, vertex_count, instance_count, first_vertex, first_instance);
}

void RenderPassEncoder::draw_indexed(uint32_t index_count, uint32_t instance_count, uint32_t first_index,
                                     int32_t base_vertex, uint32_t first_instance) {
    before_draw();
    detail::gated(vkCmdDrawIndexed, state_->cmd, index_count, instance_count, first_index, base_vertex, first_instance);
}

}  // namespace engine::gpu

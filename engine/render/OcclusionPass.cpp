#include "engine/render/OcclusionPass.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/render/HiddenBody.h"

namespace engine::render {

using gpu::BindGroup;
using gpu::BindGroupLayoutEntry;
using gpu::CommandEncoder;
using gpu::Device;
using gpu::LoadOp;
using gpu::RenderPassDepthStencilAttachment;
using gpu::RenderPassEncoder;
using gpu::ShaderStage;
using gpu::StoreOp;
using gpu::TextureFormat;
using gpu::TextureSampleType;
using gpu::TextureUsage;
using gpu::TextureView;

namespace {

TextureView target(const Device& device, const std::string& label, uint32_t w, uint32_t h, TextureFormat format,
                   const gpu::Texture& owner = {}) {
    const gpu::TextureDescriptor d{label, {std::max(w, 1u), std::max(h, 1u)}, 1, 1, format,
                                   TextureUsage::TextureBinding | TextureUsage::RenderAttachment};
    return (owner ? device.create_texture_over(d, owner) : device.create_texture(d)).create_view();
}

// Frame pixels (x right, y down) of a model-space box as the device vertex
// stage places it; false when a corner is at or behind the eye.
struct PixelSpan {
    float x0 = GpuMesh::kFar, y0 = GpuMesh::kFar, x1 = -GpuMesh::kFar, y1 = -GpuMesh::kFar;
};

bool add_box(PixelSpan& span, const GpuMesh::Bounds& b, bool lid, const Globals& g, float w, float h) {
    if (b.empty()) return true;
    for (int corner = 0; corner < 8; ++corner) {
        float x = corner & 1 ? b.hi[0] : b.lo[0];
        float y = corner & 2 ? b.hi[1] : b.lo[1];
        float z = corner & 4 ? b.hi[2] : b.lo[2];
        if (lid) {
            // As the vertex stage turns the lid about its hinge and slides it.
            const float c = g.lid.x, s = g.lid.y;
            const float qy = y - g.lid.z, qz = z - g.lid.w;
            y = qy * c - qz * s + g.lid.z + g.lid_slide.x;
            z = qy * s + qz * c + g.lid.w + g.lid_slide.y;
        }
        float px = 0, py = 0;
        if (!to_pixel(g, {x, y, z}, w, h, px, py)) return false;
        span = {std::min(span.x0, px), std::min(span.y0, py), std::max(span.x1, px), std::max(span.y1, py)};
    }
    return true;
}

// Draws the pass's triangle over `area` but for `hole`, in up to four strips.
void draw_around(RenderPassEncoder& pass, const PixelBox& area, const std::optional<PixelBox>& hole) {
    const uint32_t ax1 = area[0] + area[2], ay1 = area[1] + area[3];
    uint32_t hx0 = ax1, hy0 = ay1, hx1 = ax1, hy1 = ay1;
    if (hole) {
        hx0 = std::clamp((*hole)[0], area[0], ax1), hx1 = std::clamp((*hole)[0] + (*hole)[2], hx0, ax1);
        hy0 = std::clamp((*hole)[1], area[1], ay1), hy1 = std::clamp((*hole)[1] + (*hole)[3], hy0, ay1);
    }
    if (hx0 == hx1 || hy0 == hy1) {
        pass.set_scissor_rect(area[0], area[1], area[2], area[3]);
        pass.draw(3);
        return;
    }
    const PixelBox strips[] = {{area[0], area[1], area[2], hy0 - area[1]},
                               {area[0], hy1, area[2], ay1 - hy1},
                               {area[0], hy0, hx0 - area[0], hy1 - hy0},
                               {hx1, hy0, ax1 - hx1, hy1 - hy0}};
    for (const PixelBox& strip : strips) {
        if (strip[2] == 0 || strip[3] == 0) continue;
        pass.set_scissor_rect(strip[0], strip[1], strip[2], strip[3]);
        pass.draw(3);
    }
}

}  // namespace

OcclusionPass::OcclusionPass(const Device& device, const Layouts& layouts, uint32_t width, uint32_t height,
                             TextureView points, const gpu::Texture& depth_memory)
    : device_(device),
      inputs_(layouts.occlusion_inputs),
      depth_(target(device, "occlusion depth", width, height, TextureFormat::Depth32Float, depth_memory)),
      points_(std::move(points)),
      raw_(target(device, "occlusion raw", width, height, TextureFormat::R8Unorm)),
      light_(target(device, "occlusion", width, height, TextureFormat::R8Unorm)),
      unoccluded_(target(device, "unoccluded", 1, 1, TextureFormat::R8Unorm)) {
    const gpu::BindGroupLayout depth_only = device.create_bind_group_layout(
        {"occlusion depth", {BindGroupLayoutEntry::texture(4, ShaderStage::Fragment, TextureSampleType::Depth)}});
    points_pipeline_ = fullscreen_pipeline(device, {layouts.globals, depth_only}, "occlusion points",
                                           "fs_occlusion_points", TextureFormat::Rgba32Float);
    points_group_ = device.create_bind_group({"occlusion points", depth_only, {{4, depth_}}});
    bind_box({0, 0, std::max(width, 1u), std::max(height, 1u)});
}

void OcclusionPass::bind_box(const PixelBox& box) const {
    const std::array<int32_t, 4> corners{int32_t(box[0]), int32_t(box[1]), int32_t(box[0] + box[2]),
                                         int32_t(box[1] + box[3])};
    const gpu::Buffer buffer = device_->create_buffer_init({"occlusion box", sizeof(corners), gpu::BufferUsage::Uniform},
                                                           std::as_bytes(std::span(corners)));
    occlusion_group_ = device_->create_bind_group(
        {"occlusion", inputs_, {{4, depth_}, {5, unoccluded_}, {6, points_}, {7, gpu::BufferBinding{buffer}}}});
    smoothing_group_ = device_->create_bind_group(
        {"occlusion smoothing", inputs_, {{4, depth_}, {5, raw_}, {6, points_}, {7, gpu::BufferBinding{buffer}}}});
    bound_box_ = box;
}

std::optional<PixelBox> OcclusionPass::box(std::span<const GpuMesh* const> meshes, const Globals& g, uint32_t w,
                                           uint32_t h) {
    PixelSpan span;
    for (const GpuMesh* m : meshes) {
        const bool bounded =
            add_box(span, m->fixed, false, g, float(w), float(h)) && add_box(span, m->lid, true, g, float(w), float(h));
        if (!bounded) return std::nullopt;
    }
    if (span.x0 > span.x1) return PixelBox{0, 0, 1, 1};
    // Two pixels more each side for rounding; the passes' own neighbours
    // outside are lit (1), as their clear leaves them.
    const auto low = [](float v, uint32_t most) {
        return static_cast<uint32_t>(std::clamp(std::floor(v) - 2.0f, 0.0f, float(most)));
    };
    const auto high = [](float v, uint32_t most) {
        return static_cast<uint32_t>(std::clamp(std::ceil(v) + 2.0f, 0.0f, float(most)));
    };
    const uint32_t x0 = low(span.x0, w - 1), y0 = low(span.y0, h - 1);
    const uint32_t x1 = std::max(high(span.x1, w), x0 + 1), y1 = std::max(high(span.y1, h), y0 + 1);
    return PixelBox{x0, y0, x1 - x0, y1 - y0};
}

PixelBox OcclusionPass::join(const PixelBox& a, const PixelBox& b) {
    const uint32_t x0 = std::min(a[0], b[0]), y0 = std::min(a[1], b[1]);
    const uint32_t x1 = std::max(a[0] + a[2], b[0] + b[2]), y1 = std::max(a[1] + a[3], b[1] + b[3]);
    return {x0, y0, x1 - x0, y1 - y0};
}

void OcclusionPass::encode(CommandEncoder& encoder, const Pipelines& pipelines, const BindGroup& globals,
                           const BindGroup& plain, const std::optional<PixelBox>& box,
                           const std::function<void(RenderPassEncoder&)>& draw_depth,
                           const gpu::Timestamps& timestamps, const std::optional<PixelBox>& unread) const {
    // Outside the box the passes read no depth, points or raw occlusion, so
    // none of them is cleared or drawn there: their pages around it stay
    // untouched (the points are 127 MB at 3840x2160).
    const gpu::Extent size = depth_.size();
    const PixelBox area = box ? *box : PixelBox{0, 0, size.width, size.height};
    if (area != bound_box_) bind_box(area);
    // A smoothed pixel reads the raw occlusion 2 pixels before it to 1 after.
    std::optional<PixelBox> raw_unread;
    if (unread && (*unread)[2] > 3 && (*unread)[3] > 3)
        raw_unread = PixelBox{(*unread)[0] + 1, (*unread)[1] + 1, (*unread)[2] - 3, (*unread)[3] - 3};
    encoder.take_over(depth_.texture());
    {
        RenderPassEncoder pass = encoder.begin_render_pass(
            {"device depth", {}, RenderPassDepthStencilAttachment{depth_}, box});
        if (box) pass.set_scissor_rect((*box)[0], (*box)[1], (*box)[2], (*box)[3]);
        pass.set_bind_group(0, globals);
        draw_depth(pass);
        timestamps.mark(pass, "occlusion depth");
    }
    {
        RenderPassEncoder pass = encoder.begin_render_pass(
            {"occlusion points", {{points_, std::nullopt, LoadOp::Clear, StoreOp::Store, {0, 0, 0, 0}}}, std::nullopt,
             box});
        pass.set_pipeline(points_pipeline_);
        pass.set_bind_group(0, plain);
        pass.set_bind_group(1, points_group_);
        if (box) pass.set_scissor_rect((*box)[0], (*box)[1], (*box)[2], (*box)[3]);
        pass.draw(3);
        timestamps.mark(pass, "occlusion points");
    }
    {
        RenderPassEncoder pass = encoder.begin_render_pass(
            {"occlusion", {{raw_, std::nullopt, LoadOp::Clear, StoreOp::Store, {1, 1, 1, 1}}}, std::nullopt, box});
        pass.set_pipeline(pipelines.occlusion);
        pass.set_bind_group(0, plain);
        pass.set_bind_group(1, occlusion_group_);
        draw_around(pass, area, raw_unread);
        timestamps.mark(pass, "occlusion");
    }
    RenderPassEncoder pass = encoder.begin_render_pass(
        {"occlusion smoothing", {{light_, std::nullopt, LoadOp::Clear, StoreOp::Store, {1, 1, 1, 1}}}, std::nullopt});
    pass.set_pipeline(pipelines.occlusion_smooth);
    pass.set_bind_group(0, plain);
    pass.set_bind_group(1, smoothing_group_);
    draw_around(pass, area, unread);
    timestamps.mark(pass, "occlusion smoothing");
}

void OcclusionPass::encode_none(CommandEncoder& encoder) const {
    encoder.begin_render_pass(
        {"no occlusion", {{light_, std::nullopt, LoadOp::Clear, StoreOp::Store, {1, 1, 1, 1}}}, std::nullopt});
}

}  // namespace engine::render

#pragma once
// The occlusion passes: the depth of what can darken the devices (the
// devices themselves, and the desk stage when there is one), the ambient
// occlusion and key-light self-shadow found from that depth, and its
// smoothing into the texture the lit passes read (1 = fully lit).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "engine/gpu/BindGroup.h"
#include "engine/gpu/CommandEncoder.h"
#include "engine/gpu/Device.h"
#include "engine/gpu/RenderPass.h"
#include "engine/gpu/Timestamps.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Resources.h"
#include "engine/scene/Globals.h"

namespace engine::render {

// A rectangle of frame pixels: x, y, width, height.
using PixelBox = std::array<uint32_t, 4>;

class OcclusionPass {
public:
    OcclusionPass() = default;
    // Its targets at the frame's size; `points` (Rgba32Float, that size) is
    // read only while the passes run and is free to other passes after. The
    // depth lies in `depth_memory`'s memory when given (free to its owner
    // once the passes are done): whatever draws the owner next takes it
    // over first (CommandEncoder::take_over), as encode() does for the depth.
    OcclusionPass(const gpu::Device& device, const Layouts& layouts, uint32_t width, uint32_t height,
                  gpu::TextureView points, const gpu::Texture& depth_memory = {});

    // The light the lit passes read, and the one all-lit texel the
    // occlusion passes bind in its place.
    const gpu::TextureView& light() const { return light_; }
    const gpu::TextureView& unoccluded() const { return unoccluded_; }

    // The pixels the passes can change when only `meshes`, placed as `g`
    // places their device, have depth; none when a corner is at or
    // behind the eye. A box of one pixel when nothing lands in the frame.
    static std::optional<PixelBox> box(std::span<const GpuMesh* const> meshes, const Globals& g, uint32_t width,
                                       uint32_t height);
    // The smallest box holding both.
    static PixelBox join(const PixelBox& a, const PixelBox& b);

    // Records the passes (depth, its points, occlusion, smoothing), cut to
    // `box` when given (the depth, its points and the raw occlusion are then
    // drawn there alone, and read as nothing outside it), each marked in
    // `timestamps`. `draw_depth` draws into the open depth pass, with
    // `globals` bound as group 0; the occlusion passes bind `plain` (the same
    // uniforms over unoccluded()). No lit pass reads the light at the pixels
    // of `unread` (where a screen alone is seen): it is left lit there, and
    // the raw occlusion no smoothed pixel outside them reads is not found.
    void encode(gpu::CommandEncoder& encoder, const Pipelines& pipelines, const gpu::BindGroup& globals,
                const gpu::BindGroup& plain, const std::optional<PixelBox>& box,
                const std::function<void(gpu::RenderPassEncoder&)>& draw_depth, const gpu::Timestamps& timestamps,
                const std::optional<PixelBox>& unread = std::nullopt) const;
    // For a frame without occlusion: everything lit.
    void encode_none(gpu::CommandEncoder& encoder) const;

private:
    // The occlusion and smoothing passes' inputs, told `box`; made again only
    // when the box changes.
    void bind_box(const PixelBox& box) const;

    std::optional<gpu::Device> device_;
    gpu::BindGroupLayout inputs_;
    gpu::TextureView depth_, points_, raw_, light_, unoccluded_;
    gpu::RenderPipeline points_pipeline_;
    gpu::BindGroup points_group_;
    mutable gpu::BindGroup occlusion_group_, smoothing_group_;
    mutable PixelBox bound_box_{};
};

}  // namespace engine::render

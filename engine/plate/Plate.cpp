#include "engine/plate/Plate.h"

#include "engine/gpu/Error.h"

namespace engine::plate {

namespace {

using gpu::BindGroupLayoutEntry;
using gpu::ShaderStage;

gpu::RenderPipeline full_screen(const gpu::Device& device, const std::string& label, const gpu::PipelineLayout& layout,
                                const char* fragment, std::optional<gpu::BlendState> blend) {
    gpu::RenderPipelineDescriptor d;
    d.label = label;
    d.layout = layout;
    d.vertex.module = gpu::embedded_shader(device, "fullscreen.vert");
    d.fragment = gpu::FragmentState{gpu::embedded_shader(device, fragment), "main", {{kSceneFormat, blend}}};
    return device.create_render_pipeline(d);
}

}  // namespace

Plate make_plate(const gpu::Device& device, const FrameLayouts& frame, const TargetMaker& target) {
    Plate p;
    p.layout = device.create_bind_group_layout({"plate",
                                                {BindGroupLayoutEntry::uniform(0, ShaderStage::Fragment),
                                                 BindGroupLayoutEntry::texture(1, ShaderStage::Fragment)}});
    p.pipeline_layout = device.create_pipeline_layout({"plate screen", {frame.globals, frame.video, p.layout}});
    for (uint32_t i = 0; i < kSlotCount; ++i) {
        p.buffers[i] = device.create_buffer(
            {"plate screen", sizeof(PlateParams), gpu::BufferUsage::Uniform | gpu::BufferUsage::CopyDst});
    }
    for (uint32_t i = 0; i < kSlotCount; ++i) p.averages[i] = target("recording average", 1, 1, kSceneFormat);
    for (uint32_t i = 0; i < kSlotCount; ++i) {
        p.groups[i] = device.create_bind_group(
            {"plate screen",
             p.layout,
             {{0, gpu::BufferBinding{p.buffers[i], 0, sizeof(PlateParams)}}, {1, p.averages[i]}}});
    }
    p.room = full_screen(device, "plate", p.pipeline_layout, "plate_base.frag", std::nullopt);
    const gpu::PipelineLayout mean_layout =
        device.create_pipeline_layout({"recording average", {frame.globals, frame.video}});
    p.average = full_screen(device, "recording average", mean_layout, "plate_mean.frag", std::nullopt);
    // Light adds to the room; the room's alpha is kept.
    const gpu::BlendState add{{gpu::BlendFactor::One, gpu::BlendFactor::One},
                              {gpu::BlendFactor::Zero, gpu::BlendFactor::One}};
    p.screen = full_screen(device, "plate screen", p.pipeline_layout, "plate_screen.frag", add);
    return p;
}

void write_slot(const gpu::Queue& queue, const Plate& plate, uint32_t slot, const PlateParams& params) {
    if (slot >= kSlotCount) throw gpu::Fault("plate slot " + std::to_string(slot) + " does not exist");
    queue.write_buffer(plate.buffers[slot], 0, std::as_bytes(std::span(&params, 1)));
}

}  // namespace engine::plate

#pragma once
// The GPU objects one engine draws photographic scene plates with: built on
// its first plate frame, reused by every later one, freed with the engine.
#include <array>
#include <functional>
#include <string>

#include "engine/gpu/Device.h"
#include "engine/plate/PlateParams.h"

namespace engine::plate {

// The engine's two frame-wide bind group layouts every scene pipeline starts with.
struct FrameLayouts {
    gpu::BindGroupLayout globals{};
    gpu::BindGroupLayout video{};
};

// Makes a colour render target (texture and view) of the given size and format.
using TargetMaker = std::function<gpu::TextureView(const std::string& label, uint32_t width, uint32_t height,
                                                   gpu::TextureFormat format)>;

struct Plate {
    gpu::BindGroupLayout layout{};                        // 0: PlateParams, 1: the recording's average
    gpu::PipelineLayout pipeline_layout{};                // "plate screen": globals, video, layout
    std::array<gpu::Buffer, kSlotCount> buffers{};        // "plate screen", one PlateParams each
    std::array<gpu::TextureView, kSlotCount> averages{};  // "recording average", one texel each
    std::array<gpu::BindGroup, kSlotCount> groups{};      // "plate screen": buffer i, average i
    gpu::RenderPipeline room{};                           // "plate": the plate's shown part
    gpu::RenderPipeline average{};                        // "recording average": mean of the recording
    gpu::RenderPipeline screen{};                         // "plate screen": added onto the room
};

// The format of the scene colour the plate passes draw into.
inline constexpr gpu::TextureFormat kSceneFormat = gpu::TextureFormat::Rgba16Float;

Plate make_plate(const gpu::Device& device, const FrameLayouts& frame, const TargetMaker& target);

// Writes slot i's record through the queue.
void write_slot(const gpu::Queue& queue, const Plate& plate, uint32_t slot, const PlateParams& params);

}  // namespace engine::plate

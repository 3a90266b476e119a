#pragma once
// The engine side of FrameRenderer, behind its handle. The operations that
// take a handle take over one reference (a clone) and give it back.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "OstrelBindings/RenderSettings.h"
#include "OstrelBindings/ScreenRecords.h"

namespace ffi {

// Throws RenderError: InvalidSurface for a background picture whose bytes
// are not width x height x 4, InvalidInput for a size or sample count that
// cannot be drawn, Gpu when no GPU opens.
uint64_t frame_renderer_new(const ostrel::RenderSettings& settings);
uint64_t frame_renderer_clone(uint64_t handle);
// A new renderer holding only the scene of `handle` as it stands: it takes
// the set-ups and answers the queries, and throws InvalidInput when asked to draw.
uint64_t frame_renderer_scene_twin(uint64_t handle);
void frame_renderer_release(uint64_t handle);
// While the pointer is held, what renderers sharing a device compile stays
// past their close (engine::render::PipelineHold).
std::shared_ptr<void> shared_pipelines_hold();
// While the pointer is held, a watched frame is being drawn
// (engine::render::WatchedFrame): frames of other threads give way.
std::shared_ptr<void> watched_frame();
// While the pointer is held, an export draws (engine::render::ExportUnderway):
// the pictures' device is let go once idle, and not opened.
std::shared_ptr<void> export_underway();
// engine::render::let_idle_pictures_device_go.
void close_idle_pictures_device();
// engine::Engine::open_shared_device.
bool open_shared_device();

// The render operations. Surfaces are handles of ostrel::Surface; 0 is none.
// Each returns once the GPU has finished writing the output surface.
void frame_renderer_render_frame(uint64_t handle, double t, uint64_t input, uint64_t output);
// engine::Engine::release_frame_targets, once the frame drawing now is done; nothing for a twin.
void frame_renderer_release_frame_targets(uint64_t handle);
// engine::Engine::release_idle_frame_targets: false while work the renderer
// submitted still runs (nothing is waited for); true for a twin.
bool frame_renderer_release_idle_frame_targets(uint64_t handle);
// engine::Engine::stop_when; `stop` outlives the renderer or is reset first. Nothing for a twin.
void frame_renderer_stop_when(uint64_t handle, const std::atomic<bool>* stop);
void frame_renderer_render_frame_blurred(uint64_t handle, double t, double frame_duration, uint32_t max_samples,
                                         uint64_t input, uint64_t output);
void frame_renderer_render_frame_with_background(uint64_t handle, double t, double frame_duration,
                                                 uint32_t max_samples, uint64_t input, uint64_t background,
                                                 uint64_t output);
void frame_renderer_render_frame_multi_duo(uint64_t handle, double t, double frame_duration, uint32_t max_samples,
                                           uint64_t input, uint64_t outer, std::span<const uint64_t> extras,
                                           uint64_t background, uint64_t output);
void frame_renderer_render_frame_scene(uint64_t handle, double t, uint64_t plate, uint64_t matte, uint64_t spill,
                                       std::span<const ostrel::SceneScreen> screens, float brightness,
                                       std::span<const float> view, uint64_t output);

}  // namespace ffi

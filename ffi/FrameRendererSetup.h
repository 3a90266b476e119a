#pragma once
// The engine side of FrameRenderer's scene set-up operations. Each takes
// over one reference of the handle (a clone) and gives it back, converts its
// records, looks up what needs the process-wide stores before the
// renderer's lock, and hands the result to the engine under the lock.
// Nothing is drawn; the next render or query sees the change.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "OstrelBindings/BackgroundKind.h"
#include "OstrelBindings/CameraMove.h"
#include "OstrelBindings/DeviceLayerConfig.h"
#include "OstrelBindings/MotionPreset.h"
#include "OstrelBindings/OverlayLayer.h"
#include "OstrelBindings/ScreenRecords.h"
#include "OstrelBindings/Style.h"

namespace ffi {

void frame_renderer_set_camera_moves(uint64_t handle, const std::vector<ostrel::CameraMove>& moves);
void frame_renderer_set_device_moves(uint64_t handle, const std::vector<ostrel::CameraMove>& moves);
void frame_renderer_set_censors(uint64_t handle, std::span<const ostrel::CensorRegion> regions);
void frame_renderer_set_highlights(uint64_t handle, std::span<const ostrel::ScreenHighlight> highlights);
void frame_renderer_set_transitions(uint64_t handle, std::span<const ostrel::Transition> transitions);
void frame_renderer_set_rotation_markers(uint64_t handle, std::span<const ostrel::RotationMarker> markers);
void frame_renderer_set_fold_markers(uint64_t handle, std::span<const ostrel::FoldMarker> markers);
void frame_renderer_set_touches(uint64_t handle, std::span<const ostrel::TouchTrack> tracks, double offset,
                                float indicator_radius);
void frame_renderer_set_pointer(uint64_t handle, const std::optional<ostrel::TouchTrack>& path, float height);
void frame_renderer_set_overlays(uint64_t handle, std::span<const ostrel::OverlayLayer> layers);
void frame_renderer_set_extra_devices(uint64_t handle, std::span<const ostrel::DeviceLayerConfig> devices);
void frame_renderer_set_preset(uint64_t handle, ostrel::MotionPreset preset);
void frame_renderer_set_outer_screen_info(uint64_t handle, float screen_aspect, uint32_t input_quarter_turns);
void frame_renderer_set_primary_placement(uint64_t handle, float x, float y, float z, float scale);
void frame_renderer_set_primary_visible_start(uint64_t handle, std::optional<double> start);
void frame_renderer_set_primary_visible_end(uint64_t handle, std::optional<double> end);
void frame_renderer_set_style(uint64_t handle, const ostrel::Style& style);
// Throws RenderError InvalidSurface "background image size mismatch" for a
// picture whose bytes are not width x height x 4; the scene is unchanged then.
void frame_renderer_set_background(uint64_t handle, const ostrel::BackgroundKind& background,
                                   const ostrel::Rgb& top, const ostrel::Rgb& bottom);

// Throw RenderError InvalidSurface: for a file, the reader's text (which
// starts with the path); for a picture, "the picture's size doesn't match
// its pixels". The scene is unchanged then. An empty path or picture brings
// back the studio light of the current look.
void frame_renderer_set_environment_hdr(uint64_t handle, std::string_view path);
void frame_renderer_set_environment_image(uint64_t handle, uint32_t width, uint32_t height,
                                          std::span<const uint8_t> rgba);

}  // namespace ffi

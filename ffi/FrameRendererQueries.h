#pragma once
// The engine side of FrameRenderer's questions about its scene: where points
// land between the recording and the frame, the device's outline over time,
// a focus value and the motion preset as a move. None changes the scene;
// each holds the renderer's lock while it evaluates the scene at its time.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "OstrelBindings/CameraMove.h"

namespace ffi {

// [x, y] in the other space, or none where the question has no answer.
std::optional<std::vector<float>> frame_renderer_frame_point(uint64_t handle, double t, float x, float y);
std::optional<std::vector<float>> frame_renderer_screen_point(uint64_t handle, double t, float x, float y);
std::optional<std::vector<float>> frame_renderer_extra_frame_point(uint64_t handle, uint32_t device, double t,
                                                                   float x, float y);
std::optional<std::vector<float>> frame_renderer_extra_screen_point(uint64_t handle, uint32_t device, double t,
                                                                    float x, float y);
// 16 numbers per time (screen corners, then body corners); all NaN where
// the device has no outline at that time.
std::vector<float> frame_renderer_device_outlines(uint64_t handle, std::span<const double> times, float aspect);
std::optional<float> frame_renderer_focus_at(uint64_t handle, double t, float x, float y);
ostrel::CameraMove frame_renderer_bake_motion(uint64_t handle, double length);

}  // namespace ffi

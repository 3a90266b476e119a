#pragma once
// The engine side of TouchDetector, behind its handle.
#include <cstdint>
#include <span>

#include "OstrelBindings/ScreenRecords.h"

namespace ffi {

uint64_t touch_detector_new(uint32_t width, uint32_t height);
uint64_t touch_detector_clone(uint64_t handle);
void touch_detector_release(uint64_t handle);
// These two take over one reference (a clone) and give it back.
void touch_detector_push_frame(uint64_t handle, float t, std::span<const uint8_t> pixels);
ostrel::DetectedTouches touch_detector_finish(uint64_t handle);

}  // namespace ffi

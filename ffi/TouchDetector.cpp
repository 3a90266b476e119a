#include "ffi/TouchDetector.h"

#include "engine/touch/TouchDetector.h"
#include "ffi/TouchDetectorCore.h"

namespace ffi {

namespace {

using Object = TouchDetectorCore<engine::touch_detect::TouchDetector>;

}  // namespace

uint64_t touch_detector_new(uint32_t width, uint32_t height) {
    return make_handle<Object>(width, height);
}

uint64_t touch_detector_clone(uint64_t handle) { return clone_handle<Object>(handle); }

void touch_detector_release(uint64_t handle) { release_handle<Object>(handle); }

void touch_detector_push_frame(uint64_t handle, float t, std::span<const uint8_t> pixels) {
    HandleRef<Object> object(handle);
    object->push_frame(t, pixels);
}

ostrel::DetectedTouches touch_detector_finish(uint64_t handle) {
    HandleRef<Object> object(handle);
    return object->finish();
}

}  // namespace ffi

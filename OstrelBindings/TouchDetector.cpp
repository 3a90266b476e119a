#include "OstrelBindings/TouchDetector.h"

#include "OstrelBindings/InterfaceCall.h"
#include "ffi/TouchDetector.h"

namespace ostrel {

TouchDetector::TouchDetector(uint32_t width, uint32_t height)
    : handle_(detail::callEngine([&] { return ffi::touch_detector_new(width, height); })) {}

TouchDetector::~TouchDetector() {
    if (handle_ != 0) detail::callEngine([&] { ffi::touch_detector_release(handle_); });
}

uint64_t TouchDetector::cloneHandle() const {
    return detail::callEngine([&] { return ffi::touch_detector_clone(handle_); });
}

DetectedTouches TouchDetector::finish() {
    return detail::callEngine([&] { return ffi::touch_detector_finish(cloneHandle()); });
}

void TouchDetector::pushFrame(float t, std::span<const uint8_t> pixels) {
    detail::callEngine([&] { ffi::touch_detector_push_frame(cloneHandle(), t, pixels); });
}

}  // namespace ostrel

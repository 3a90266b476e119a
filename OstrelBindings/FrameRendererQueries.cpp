// FrameRenderer's questions about its scene.
#include "OstrelBindings/FrameRenderer.h"
#include "OstrelBindings/InterfaceCall.h"
#include "ffi/FrameRendererQueries.h"

namespace ostrel {

CameraMove FrameRenderer::bakeMotion(double length) {
    const uint64_t h = cloneHandle();
    return detail::callEngine([&] { return ffi::frame_renderer_bake_motion(h, length); });
}

std::vector<float> FrameRenderer::deviceOutlines(const std::vector<double>& times, float aspect) {
    const uint64_t h = cloneHandle();
    return detail::callEngine([&] { return ffi::frame_renderer_device_outlines(h, times, aspect); });
}

std::optional<std::vector<float>> FrameRenderer::extraFramePoint(uint32_t deviceIndex, double t, float x, float y) {
    const uint64_t h = cloneHandle();
    return detail::callEngine([&] { return ffi::frame_renderer_extra_frame_point(h, deviceIndex, t, x, y); });
}

std::optional<std::vector<float>> FrameRenderer::extraScreenPoint(uint32_t deviceIndex, double t, float x, float y) {
    const uint64_t h = cloneHandle();
    return detail::callEngine([&] { return ffi::frame_renderer_extra_screen_point(h, deviceIndex, t, x, y); });
}

std::optional<float> FrameRenderer::focusAt(double t, float x, float y) {
    const uint64_t h = cloneHandle();
    return detail::callEngine([&] { return ffi::frame_renderer_focus_at(h, t, x, y); });
}

std::optional<std::vector<float>> FrameRenderer::framePoint(double t, float x, float y) {
    const uint64_t h = cloneHandle();
    return detail::callEngine([&] { return ffi::frame_renderer_frame_point(h, t, x, y); });
}

std::optional<std::vector<float>> FrameRenderer::screenPoint(double t, float x, float y) {
    const uint64_t h = cloneHandle();
    return detail::callEngine([&] { return ffi::frame_renderer_screen_point(h, t, x, y); });
}

}  // namespace ostrel

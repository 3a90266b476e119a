// FrameRenderer's scene set-up operations: each clones the handle for its
// call and hands its records to the engine side.
#include "OstrelBindings/FrameRenderer.h"
#include "OstrelBindings/InterfaceCall.h"
#include "ffi/FrameRendererSetup.h"

namespace ostrel {

void FrameRenderer::setCameraMoves(const std::vector<CameraMove>& moves) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_camera_moves(h, moves); });
}

void FrameRenderer::setCensors(const std::vector<CensorRegion>& regions) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_censors(h, regions); });
}

void FrameRenderer::setDeviceMoves(const std::vector<CameraMove>& moves) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_device_moves(h, moves); });
}

void FrameRenderer::setEnvironmentHdr(const std::string& path) {
    const uint64_t h = cloneHandle();
    detail::callEngineThrowing([&] { ffi::frame_renderer_set_environment_hdr(h, path); });
}

void FrameRenderer::setEnvironmentImage(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba) {
    const uint64_t h = cloneHandle();
    detail::callEngineThrowing([&] { ffi::frame_renderer_set_environment_image(h, width, height, rgba); });
}

void FrameRenderer::setExtraDevices(const std::vector<DeviceLayerConfig>& devices) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_extra_devices(h, devices); });
}

void FrameRenderer::setFoldMarkers(const std::vector<FoldMarker>& markers) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_fold_markers(h, markers); });
}

void FrameRenderer::setHighlights(const std::vector<ScreenHighlight>& highlights) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_highlights(h, highlights); });
}

void FrameRenderer::setOuterScreenInfo(float screenAspect, uint32_t inputQuarterTurns) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_outer_screen_info(h, screenAspect, inputQuarterTurns); });
}

void FrameRenderer::setOverlays(const std::vector<OverlayLayer>& layers) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_overlays(h, layers); });
}

void FrameRenderer::setPointer(const std::optional<TouchTrack>& path, float height) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_pointer(h, path, height); });
}

void FrameRenderer::setPreset(MotionPreset preset) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_preset(h, preset); });
}

void FrameRenderer::setPrimaryPlacement(float posX, float posY, float posZ, float scale) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_primary_placement(h, posX, posY, posZ, scale); });
}

void FrameRenderer::setPrimaryVisibleEnd(std::optional<double> end) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_primary_visible_end(h, end); });
}

void FrameRenderer::setPrimaryVisibleStart(std::optional<double> start) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_primary_visible_start(h, start); });
}

void FrameRenderer::setRotationMarkers(const std::vector<RotationMarker>& markers) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_rotation_markers(h, markers); });
}

void FrameRenderer::setStyle(const Style& style) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_style(h, style); });
}

void FrameRenderer::setBackground(const BackgroundKind& background, const Rgb& top, const Rgb& bottom) {
    const uint64_t h = cloneHandle();
    detail::callEngineThrowing([&] { ffi::frame_renderer_set_background(h, background, top, bottom); });
}

void FrameRenderer::setTouches(const std::vector<TouchTrack>& tracks, double offset, float indicatorRadius) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_touches(h, tracks, offset, indicatorRadius); });
}

void FrameRenderer::setTransitions(const std::vector<Transition>& transitions) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_set_transitions(h, transitions); });
}

}  // namespace ostrel

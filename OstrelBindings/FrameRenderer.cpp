#include "OstrelBindings/FrameRenderer.h"

#include "OstrelBindings/InterfaceCall.h"
#include "ffi/FrameRenderer.h"

namespace ostrel {

bool openSharedDevice() {
    return detail::callEngine([] { return ffi::open_shared_device(); });
}

SharedPipelinesHold::SharedPipelinesHold() : hold_(detail::callEngine([] { return ffi::shared_pipelines_hold(); })) {}

WatchedFrame::WatchedFrame() : hold_(detail::callEngine([] { return ffi::watched_frame(); })) {}

void closeIdlePicturesDevice() {
    detail::callEngine([] { ffi::close_idle_pictures_device(); });
}

ExportUnderway::ExportUnderway() : hold_(detail::callEngine([] { return ffi::export_underway(); })) {}

FrameRenderer::FrameRenderer(const RenderSettings& settings)
    : handle_(detail::callEngineThrowing([&] { return ffi::frame_renderer_new(settings); })) {}

FrameRenderer::~FrameRenderer() {
    if (handle_ != 0) detail::callEngine([&] { ffi::frame_renderer_release(handle_); });
}

uint64_t FrameRenderer::cloneHandle() const {
    return detail::callEngine([&] { return ffi::frame_renderer_clone(handle_); });
}

void FrameRenderer::renderFrame(double t, uint64_t inputSurface, uint64_t outputSurface) {
    const uint64_t h = cloneHandle();
    detail::callEngineThrowing([&] { ffi::frame_renderer_render_frame(h, t, inputSurface, outputSurface); });
}

void FrameRenderer::releaseFrameTargets() {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_release_frame_targets(h); });
}

bool FrameRenderer::releaseIdleFrameTargets() {
    const uint64_t h = cloneHandle();
    return detail::callEngine([&] { return ffi::frame_renderer_release_idle_frame_targets(h); });
}

void FrameRenderer::stopWhen(const std::atomic<bool>* stop) {
    const uint64_t h = cloneHandle();
    detail::callEngine([&] { ffi::frame_renderer_stop_when(h, stop); });
}

void FrameRenderer::renderFrameBlurred(double t, double frameDuration, uint32_t maxSamples, uint64_t inputSurface,
                                       uint64_t outputSurface) {
    const uint64_t h = cloneHandle();
    detail::callEngineThrowing([&] {
        ffi::frame_renderer_render_frame_blurred(h, t, frameDuration, maxSamples, inputSurface, outputSurface);
    });
}

void FrameRenderer::renderFrameMulti(double t, double frameDuration, uint32_t maxSamples, uint64_t inputSurface,
                                     const std::vector<uint64_t>& extraSurfaces, uint64_t backgroundSurface,
                                     uint64_t outputSurface) {
    renderFrameMultiDuo(t, frameDuration, maxSamples, inputSurface, 0, extraSurfaces, backgroundSurface,
                        outputSurface);
}

void FrameRenderer::renderFrameMultiDuo(double t, double frameDuration, uint32_t maxSamples, uint64_t inputSurface,
                                        uint64_t outerSurface, const std::vector<uint64_t>& extraSurfaces,
                                        uint64_t backgroundSurface, uint64_t outputSurface) {
    const uint64_t h = cloneHandle();
    detail::callEngineThrowing([&] {
        ffi::frame_renderer_render_frame_multi_duo(h, t, frameDuration, maxSamples, inputSurface, outerSurface,
                                                   extraSurfaces, backgroundSurface, outputSurface);
    });
}

void FrameRenderer::renderFrameScene(double t, uint64_t plateSurface, uint64_t matteSurface, uint64_t spillSurface,
                                     const std::vector<SceneScreen>& screens, float brightness,
                                     const std::vector<float>& view, uint64_t outputSurface) {
    const uint64_t h = cloneHandle();
    detail::callEngineThrowing([&] {
        ffi::frame_renderer_render_frame_scene(h, t, plateSurface, matteSurface, spillSurface, screens, brightness,
                                               view, outputSurface);
    });
}

void FrameRenderer::renderFrameWithBackground(double t, double frameDuration, uint32_t maxSamples,
                                              uint64_t inputSurface, uint64_t backgroundSurface,
                                              uint64_t outputSurface) {
    const uint64_t h = cloneHandle();
    detail::callEngineThrowing([&] {
        ffi::frame_renderer_render_frame_with_background(h, t, frameDuration, maxSamples, inputSurface,
                                                         backgroundSurface, outputSurface);
    });
}

}  // namespace ostrel

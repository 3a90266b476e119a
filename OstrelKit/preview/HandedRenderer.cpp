#include "OstrelKit/preview/HandedRenderer.h"

#include <algorithm>

#include "OstrelBindings/SceneTwin.h"

namespace ostrel {

namespace {

// Only the latest of a kind counts; it moves to the end, where it was called.
template <class List, class Item>
void keepLatest(List& list, Item item) {
    std::erase_if(list, [&item](const Item& w) { return w.kind == item.kind; });
    list.push_back(std::move(item));
}

}  // namespace

HandedRenderer::HandedRenderer(std::unique_ptr<FrameRendererProtocol> inner)
    : inner_(std::move(inner)), answers_(sceneTwinOf(*inner_)) {}

void HandedRenderer::applyNow(const Waiting& w) {
    (*w.apply)(*inner_);  // throws before the lighter ones are touched
    for (const auto& r : lighter_) (*w.apply)(*r);
    keepLatest(given_, w);
}

void HandedRenderer::setUp(Kind kind, std::function<void(FrameRendererProtocol&)> apply) {
    Waiting w{kind, std::make_shared<const std::function<void(FrameRendererProtocol&)>>(std::move(apply))};
    // Titles and the cover screen's picture move no geometry: the twin is spared their conversion.
    if (answers_ && kind != Kind::overlays && kind != Kind::outerScreen) (*w.apply)(*answers_);
    if (!drawing()) {
        applyNow(w);
        return;
    }
    keepLatest(waiting_, std::move(w));
}

void HandedRenderer::handOver() {
    std::vector<Waiting> waiting;
    waiting.swap(waiting_);
    for (const Waiting& w : waiting) applyNow(w);
}

void HandedRenderer::setEnvironment(std::function<void(FrameRendererProtocol&)> apply) {
    handOver();
    const Waiting w{Kind::environment,
                    std::make_shared<const std::function<void(FrameRendererProtocol&)>>(std::move(apply))};
    applyNow(w);
    if (answers_) (*w.apply)(*answers_);
}

FrameRendererProtocol& HandedRenderer::answerer() {
    if (answers_) return *answers_;
    handOver();
    return *inner_;
}

void HandedRenderer::addLighter(std::shared_ptr<FrameRendererProtocol> renderer) {
    for (const Waiting& w : given_) (*w.apply)(*renderer);
    lighter_.push_back(std::move(renderer));
}

std::function<void(FrameRendererProtocol&)> HandedRenderer::setUpSoFar() const {
    std::vector<Apply> applies;
    applies.reserve(given_.size());
    for (const Waiting& w : given_) applies.push_back(w.apply);
    return [applies = std::move(applies)](FrameRendererProtocol& r) {
        for (const Apply& apply : applies) (*apply)(r);
    };
}

void HandedRenderer::endDraw() {
    if (--draws_ > 0) return;
    handOver();
}

// ---- queries see every change made before them

CameraMove HandedRenderer::bakeMotion(double length) {
    return answerer().bakeMotion(length);
}

std::vector<float> HandedRenderer::deviceOutlines(const std::vector<double>& times, float aspect) {
    return answerer().deviceOutlines(times, aspect);
}

std::optional<std::vector<float>> HandedRenderer::extraFramePoint(uint32_t deviceIndex, double t, float x, float y) {
    return answerer().extraFramePoint(deviceIndex, t, x, y);
}

std::optional<std::vector<float>> HandedRenderer::extraScreenPoint(uint32_t deviceIndex, double t, float x, float y) {
    return answerer().extraScreenPoint(deviceIndex, t, x, y);
}

std::optional<float> HandedRenderer::focusAt(double t, float x, float y) {
    return answerer().focusAt(t, x, y);
}

std::optional<std::vector<float>> HandedRenderer::framePoint(double t, float x, float y) {
    return answerer().framePoint(t, x, y);
}

std::optional<std::vector<float>> HandedRenderer::screenPoint(double t, float x, float y) {
    return answerer().screenPoint(t, x, y);
}

// ---- drawing here, on the calling thread, with every change in

void HandedRenderer::renderFrame(double t, uint64_t inputSurface, uint64_t outputSurface) {
    handOver();
    inner_->renderFrame(t, inputSurface, outputSurface);
}

void HandedRenderer::renderFrameBlurred(double t, double frameDuration, uint32_t maxSamples, uint64_t inputSurface,
                                        uint64_t outputSurface) {
    handOver();
    inner_->renderFrameBlurred(t, frameDuration, maxSamples, inputSurface, outputSurface);
}

void HandedRenderer::renderFrameMulti(double t, double frameDuration, uint32_t maxSamples, uint64_t inputSurface,
                                      const std::vector<uint64_t>& extraSurfaces, uint64_t backgroundSurface,
                                      uint64_t outputSurface) {
    handOver();
    inner_->renderFrameMulti(t, frameDuration, maxSamples, inputSurface, extraSurfaces, backgroundSurface,
                             outputSurface);
}

void HandedRenderer::renderFrameMultiDuo(double t, double frameDuration, uint32_t maxSamples, uint64_t inputSurface,
                                         uint64_t outerSurface, const std::vector<uint64_t>& extraSurfaces,
                                         uint64_t backgroundSurface, uint64_t outputSurface) {
    handOver();
    inner_->renderFrameMultiDuo(t, frameDuration, maxSamples, inputSurface, outerSurface, extraSurfaces,
                                backgroundSurface, outputSurface);
}

void HandedRenderer::renderFrameScene(double t, uint64_t plateSurface, uint64_t matteSurface, uint64_t spillSurface,
                                      const std::vector<SceneScreen>& screens, float brightness,
                                      const std::vector<float>& view, uint64_t outputSurface) {
    handOver();
    inner_->renderFrameScene(t, plateSurface, matteSurface, spillSurface, screens, brightness, view, outputSurface);
}

void HandedRenderer::renderFrameWithBackground(double t, double frameDuration, uint32_t maxSamples,
                                               uint64_t inputSurface, uint64_t backgroundSurface,
                                               uint64_t outputSurface) {
    handOver();
    inner_->renderFrameWithBackground(t, frameDuration, maxSamples, inputSurface, backgroundSurface, outputSurface);
}

// ---- set-ups

void HandedRenderer::setCameraMoves(const std::vector<CameraMove>& moves) {
    setUp(Kind::cameraMoves, [moves](FrameRendererProtocol& r) { r.setCameraMoves(moves); });
}

void HandedRenderer::setCensors(const std::vector<CensorRegion>& regions) {
    setUp(Kind::censors, [regions](FrameRendererProtocol& r) { r.setCensors(regions); });
}

void HandedRenderer::setDeviceMoves(const std::vector<CameraMove>& moves) {
    setUp(Kind::deviceMoves, [moves](FrameRendererProtocol& r) { r.setDeviceMoves(moves); });
}

void HandedRenderer::setEnvironmentHdr(const std::string& path) {
    setEnvironment([path](FrameRendererProtocol& r) { r.setEnvironmentHdr(path); });
}

void HandedRenderer::setEnvironmentImage(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba) {
    setEnvironment([width, height, rgba](FrameRendererProtocol& r) { r.setEnvironmentImage(width, height, rgba); });
}

void HandedRenderer::setExtraDevices(const std::vector<DeviceLayerConfig>& devices) {
    setUp(Kind::extraDevices, [devices](FrameRendererProtocol& r) { r.setExtraDevices(devices); });
}

void HandedRenderer::setFoldMarkers(const std::vector<FoldMarker>& markers) {
    setUp(Kind::foldMarkers, [markers](FrameRendererProtocol& r) { r.setFoldMarkers(markers); });
}

void HandedRenderer::setHighlights(const std::vector<ScreenHighlight>& highlights) {
    setUp(Kind::highlights, [highlights](FrameRendererProtocol& r) { r.setHighlights(highlights); });
}

void HandedRenderer::setOuterScreenInfo(float screenAspect, uint32_t inputQuarterTurns) {
    setUp(Kind::outerScreen,
          [screenAspect, inputQuarterTurns](FrameRendererProtocol& r) { r.setOuterScreenInfo(screenAspect, inputQuarterTurns); });
}

void HandedRenderer::setOverlays(const std::vector<OverlayLayer>& layers) {
    setUp(Kind::overlays, [layers](FrameRendererProtocol& r) { r.setOverlays(layers); });
}

void HandedRenderer::setPointer(const std::optional<TouchTrack>& path, float height) {
    setUp(Kind::pointer, [path, height](FrameRendererProtocol& r) { r.setPointer(path, height); });
}

void HandedRenderer::setPreset(MotionPreset preset) {
    setUp(Kind::preset, [preset](FrameRendererProtocol& r) { r.setPreset(preset); });
}

void HandedRenderer::setPrimaryPlacement(float posX, float posY, float posZ, float scale) {
    setUp(Kind::placement,
          [posX, posY, posZ, scale](FrameRendererProtocol& r) { r.setPrimaryPlacement(posX, posY, posZ, scale); });
}

void HandedRenderer::setPrimaryVisibleEnd(std::optional<double> end) {
    setUp(Kind::visibleEnd, [end](FrameRendererProtocol& r) { r.setPrimaryVisibleEnd(end); });
}

void HandedRenderer::setPrimaryVisibleStart(std::optional<double> start) {
    setUp(Kind::visibleStart, [start](FrameRendererProtocol& r) { r.setPrimaryVisibleStart(start); });
}

void HandedRenderer::setRotationMarkers(const std::vector<RotationMarker>& markers) {
    setUp(Kind::rotations, [markers](FrameRendererProtocol& r) { r.setRotationMarkers(markers); });
}

void HandedRenderer::setStyle(const Style& style) {
    setUp(Kind::style, [style](FrameRendererProtocol& r) { r.setStyle(style); });
}

void HandedRenderer::setBackground(const BackgroundKind& background, const Rgb& top, const Rgb& bottom) {
    const uint64_t pixels = uint64_t(background.width) * background.height;
    if (background.kind == BackgroundKind::Case::image && background.rgba.size() != pixels * 4)
        throw RenderError::invalidSurface("background image size mismatch");
    setUp(Kind::background,
          [background, top, bottom](FrameRendererProtocol& r) { r.setBackground(background, top, bottom); });
}

void HandedRenderer::setTouches(const std::vector<TouchTrack>& tracks, double offset, float indicatorRadius) {
    setUp(Kind::touches,
          [tracks, offset, indicatorRadius](FrameRendererProtocol& r) { r.setTouches(tracks, offset, indicatorRadius); });
}

void HandedRenderer::setTransitions(const std::vector<Transition>& transitions) {
    setUp(Kind::transitions, [transitions](FrameRendererProtocol& r) { r.setTransitions(transitions); });
}

}  // namespace ostrel

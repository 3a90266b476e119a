#pragma once
// The preview's renderer as the interface thread sees it while its frames
// are drawn on a render thread. Between beginDraw and endDraw the renderer
// belongs to the frame being drawn: a set-up made meanwhile waits, the
// latest of each kind in the order of their last calls, and reaches the
// renderer when the frame is done, so the interface thread never waits on
// the engine for it. Queries go to the renderer's scene twin, which takes
// every set-up at once, so they see every change made before them and never
// wait for a frame; a renderer without a twin hands over what waits first
// (waiting for the frame when one is being drawn).
// Lighter renderers (fewer samples a pixel, a smaller output) may join for
// frames drawn while playing: each set-up reaches them as it reaches inner(),
// and one that joins late is given the latest of each first.
// Used on the interface thread; inner() and drawer() are what the render
// thread draws with.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "OstrelBindings/FrameRenderer.h"

namespace ostrel {

class HandedRenderer final : public FrameRendererProtocol {
public:
    explicit HandedRenderer(std::unique_ptr<FrameRendererProtocol> inner);

    const std::shared_ptr<FrameRendererProtocol>& inner() const { return inner_; }
    // 0: inner(); 1 and on: the lighter renderers in the order they joined.
    const std::shared_ptr<FrameRendererProtocol>& drawer(size_t i) const { return i == 0 ? inner_ : lighter_[i - 1]; }
    size_t lighters() const { return lighter_.size(); }
    // Joins `renderer`, set up as inner() is. Not while a frame draws with it.
    void addLighter(std::shared_ptr<FrameRendererProtocol> renderer);
    // Hands the lighter renderers over, leaving none; a frame drawing with
    // one holds its own.
    std::vector<std::shared_ptr<FrameRendererProtocol>> takeLighters() { return std::exchange(lighter_, {}); }
    // Sets a renderer up as inner() was set up so far; the set-ups hold their
    // own copies, so it may run on another thread.
    std::function<void(FrameRendererProtocol&)> setUpSoFar() const;
    // Draws may overlap (a frame and a hand-back of the renderer's memory
    // queued behind it): set-ups wait until the last one ends.
    bool drawing() const { return draws_ > 0; }
    void beginDraw() { ++draws_; }
    // Applies the set-ups that waited for the frame, once no draw is left.
    void endDraw();

    CameraMove bakeMotion(double length) override;
    std::vector<float> deviceOutlines(const std::vector<double>& times, float aspect) override;
    std::optional<std::vector<float>> extraFramePoint(uint32_t deviceIndex, double t, float x, float y) override;
    std::optional<std::vector<float>> extraScreenPoint(uint32_t deviceIndex, double t, float x, float y) override;
    std::optional<float> focusAt(double t, float x, float y) override;
    std::optional<std::vector<float>> framePoint(double t, float x, float y) override;
    std::optional<std::vector<float>> screenPoint(double t, float x, float y) override;

    void renderFrame(double t, uint64_t inputSurface, uint64_t outputSurface) override;
    void renderFrameBlurred(double t, double frameDuration, uint32_t maxSamples, uint64_t inputSurface,
                            uint64_t outputSurface) override;
    void renderFrameMulti(double t, double frameDuration, uint32_t maxSamples, uint64_t inputSurface,
                          const std::vector<uint64_t>& extraSurfaces, uint64_t backgroundSurface,
                          uint64_t outputSurface) override;
    void renderFrameMultiDuo(double t, double frameDuration, uint32_t maxSamples, uint64_t inputSurface,
                             uint64_t outerSurface, const std::vector<uint64_t>& extraSurfaces,
                             uint64_t backgroundSurface, uint64_t outputSurface) override;
    void renderFrameScene(double t, uint64_t plateSurface, uint64_t matteSurface, uint64_t spillSurface,
                          const std::vector<SceneScreen>& screens, float brightness, const std::vector<float>& view,
                          uint64_t outputSurface) override;
    void renderFrameWithBackground(double t, double frameDuration, uint32_t maxSamples, uint64_t inputSurface,
                                   uint64_t backgroundSurface, uint64_t outputSurface) override;

    void setCameraMoves(const std::vector<CameraMove>& moves) override;
    void setCensors(const std::vector<CensorRegion>& regions) override;
    void setDeviceMoves(const std::vector<CameraMove>& moves) override;
    // The two environment set-ups throw, so they are never held back: while
    // a frame draws they wait for it.
    void setEnvironmentHdr(const std::string& path) override;
    void setEnvironmentImage(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba) override;
    void setExtraDevices(const std::vector<DeviceLayerConfig>& devices) override;
    void setFoldMarkers(const std::vector<FoldMarker>& markers) override;
    void setHighlights(const std::vector<ScreenHighlight>& highlights) override;
    void setOuterScreenInfo(float screenAspect, uint32_t inputQuarterTurns) override;
    void setOverlays(const std::vector<OverlayLayer>& layers) override;
    void setPointer(const std::optional<TouchTrack>& path, float height) override;
    void setPreset(MotionPreset preset) override;
    void setPrimaryPlacement(float posX, float posY, float posZ, float scale) override;
    void setPrimaryVisibleEnd(std::optional<double> end) override;
    void setPrimaryVisibleStart(std::optional<double> start) override;
    void setRotationMarkers(const std::vector<RotationMarker>& markers) override;
    void setStyle(const Style& style) override;
    // A picture of the wrong size throws here, before anything waits.
    void setBackground(const BackgroundKind& background, const Rgb& top, const Rgb& bottom) override;
    void setTouches(const std::vector<TouchTrack>& tracks, double offset, float indicatorRadius) override;
    void setTransitions(const std::vector<Transition>& transitions) override;

private:
    enum class Kind : uint8_t {
        cameraMoves, censors, deviceMoves, extraDevices, foldMarkers, highlights, outerScreen, overlays,
        pointer, preset, placement, visibleEnd, visibleStart, rotations, style, background, touches, transitions,
        environment
    };
    using Apply = std::shared_ptr<const std::function<void(FrameRendererProtocol&)>>;
    struct Waiting {
        Kind kind;
        Apply apply;
    };
    void setUp(Kind kind, std::function<void(FrameRendererProtocol&)> apply);
    void applyNow(const Waiting& w);
    void handOver();
    // What answers the queries: the twin, or inner() once what waits is in.
    FrameRendererProtocol& answerer();
    // The environment set-ups: applied now, after the frame that draws.
    void setEnvironment(std::function<void(FrameRendererProtocol&)> apply);

    std::shared_ptr<FrameRendererProtocol> inner_;
    std::unique_ptr<FrameRendererProtocol> answers_;  // inner()'s scene twin, if it has one
    std::vector<std::shared_ptr<FrameRendererProtocol>> lighter_;
    int draws_ = 0;
    std::vector<Waiting> waiting_;
    std::vector<Waiting> given_;  // the latest of each kind applied, in the order of their calls
};

}  // namespace ostrel

#pragma once
// The object through which callers drive the render engine: built from a
// RenderSettings record, it draws frames of its scene into caller-owned
// surfaces. Every user of the engine makes its own; renderers share nothing
// and run in parallel, each call on one renderer waiting for the one before.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OstrelBindings/CameraMove.h"
#include "OstrelBindings/DeviceLayerConfig.h"
#include "OstrelBindings/InterfaceError.h"
#include "OstrelBindings/OverlayLayer.h"
#include "OstrelBindings/RenderError.h"
#include "OstrelBindings/RenderSettings.h"
#include "OstrelBindings/ScreenRecords.h"

namespace ostrel {

// The operations, for code that accepts any renderer. Surfaces are handles
// (Surface::handle()); 0 is none. Every render operation returns once the
// output surface holds the finished frame, and throws RenderError (or
// InterfaceError for an engine fault) without drawing anything when a
// surface or argument cannot be used.
class FrameRendererProtocol {
public:
    virtual ~FrameRendererProtocol() = default;

    // The motion preset, with the current look, as one keyframe move of
    // `length` seconds.
    virtual CameraMove bakeMotion(double length) = 0;
    // For each time, 16 numbers: the screen's then the body's corners in
    // frame fractions (top-left, top-right, bottom-right, bottom-left), for
    // an output of width / height `aspect`; all NaN where there is no outline.
    virtual std::vector<float> deviceOutlines(const std::vector<double>& times, float aspect) = 0;
    // framePoint and screenPoint for extra device `deviceIndex` (in the order
    // of the last setExtraDevices); none outside its time or as a face cam.
    virtual std::optional<std::vector<float>> extraFramePoint(uint32_t deviceIndex, double t, float x, float y) = 0;
    virtual std::optional<std::vector<float>> extraScreenPoint(uint32_t deviceIndex, double t, float x, float y) = 0;
    // The Style.focusOffset that brings the device under frame point (x, y)
    // into focus at t; none over the background.
    virtual std::optional<float> focusAt(double t, float x, float y) = 0;
    // Recording point (x, y) on the primary screen to [x, y] in the frame.
    virtual std::optional<std::vector<float>> framePoint(double t, float x, float y) = 0;

    // One frame at time t (seconds) showing `inputSurface` on the device.
    virtual void renderFrame(double t, uint64_t inputSurface, uint64_t outputSurface) = 0;
    // Averaged from up to maxSamples sub-frames over frameDuration times the
    // look's motion blur, as the motion on screen needs.
    virtual void renderFrameBlurred(double t, double frameDuration, uint32_t maxSamples, uint64_t inputSurface,
                                    uint64_t outputSurface) = 0;
    // With one frame per extra device (0: none now) and the background video frame.
    virtual void renderFrameMulti(double t, double frameDuration, uint32_t maxSamples, uint64_t inputSurface,
                                  const std::vector<uint64_t>& extraSurfaces, uint64_t backgroundSurface,
                                  uint64_t outputSurface) = 0;
    // As renderFrameMulti, with the foldable's outer screen.
    virtual void renderFrameMultiDuo(double t, double frameDuration, uint32_t maxSamples, uint64_t inputSurface,
                                     uint64_t outerSurface, const std::vector<uint64_t>& extraSurfaces,
                                     uint64_t backgroundSurface, uint64_t outputSurface) = 0;
    // A photographic scene: plate, mattes, glow and the recordings on its screens.
    virtual void renderFrameScene(double t, uint64_t plateSurface, uint64_t matteSurface, uint64_t spillSurface,
                                  const std::vector<SceneScreen>& screens, float brightness,
                                  const std::vector<float>& view, uint64_t outputSurface) = 0;
    virtual void renderFrameWithBackground(double t, double frameDuration, uint32_t maxSamples,
                                           uint64_t inputSurface, uint64_t backgroundSurface,
                                           uint64_t outputSurface) = 0;
    // Frame point (x, y) to the recording point on the primary screen under it.
    virtual std::optional<std::vector<float>> screenPoint(double t, float x, float y) = 0;
    // Lets go of the memory only a frame draws with, for a renderer that
    // stops drawing for a while; the next frame makes it again and draws the
    // same picture. Draws nothing, throws nothing.
    virtual void releaseFrameTargets() {}
    // The same without waiting for the renderer's work on the GPU: lets go
    // only once the work it submitted has finished, and answers whether it
    // did (false: nothing changed; ask again later).
    virtual bool releaseIdleFrameTargets() {
        releaseFrameTargets();
        return true;
    }
    // Once `*stop` is set, a frame being drawn stops between its sub-frames
    // and leaves its output unfinished: for work that is cancelled. `stop`
    // outlives the renderer. Draws nothing, throws nothing.
    virtual void stopWhen(const std::atomic<bool>* /*stop*/) {}

    // Scene set-up: each replaces its part of the scene whole and draws
    // nothing; the next render or query sees the change. Only the two
    // environment operations throw (RenderError InvalidSurface).
    virtual void setCameraMoves(const std::vector<CameraMove>& moves) = 0;
    virtual void setCensors(const std::vector<CensorRegion>& regions) = 0;
    virtual void setDeviceMoves(const std::vector<CameraMove>& moves) = 0;
    virtual void setEnvironmentHdr(const std::string& path) = 0;
    virtual void setEnvironmentImage(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba) = 0;
    virtual void setExtraDevices(const std::vector<DeviceLayerConfig>& devices) = 0;
    virtual void setFoldMarkers(const std::vector<FoldMarker>& markers) = 0;
    virtual void setHighlights(const std::vector<ScreenHighlight>& highlights) = 0;
    virtual void setOuterScreenInfo(float screenAspect, uint32_t inputQuarterTurns) = 0;
    virtual void setOverlays(const std::vector<OverlayLayer>& layers) = 0;
    virtual void setPointer(const std::optional<TouchTrack>& path, float height) = 0;
    virtual void setPreset(MotionPreset preset) = 0;
    virtual void setPrimaryPlacement(float posX, float posY, float posZ, float scale) = 0;
    virtual void setPrimaryVisibleEnd(std::optional<double> end) = 0;
    virtual void setPrimaryVisibleStart(std::optional<double> start) = 0;
    virtual void setRotationMarkers(const std::vector<RotationMarker>& markers) = 0;
    virtual void setStyle(const Style& style) = 0;
    // The background, as RenderSettings gives it, on the renderer there is.
    // Throws RenderError InvalidSurface "background image size mismatch"
    // for a picture whose bytes are not width x height x 4, changing nothing.
    virtual void setBackground(const BackgroundKind& background, const Rgb& top, const Rgb& bottom) = 0;
    virtual void setTouches(const std::vector<TouchTrack>& tracks, double offset, float indicatorRadius) = 0;
    virtual void setTransitions(const std::vector<Transition>& transitions) = 0;
};

// While one is alive, what the renderers sharing a device compile stays for
// the renderers made after them, past the close of those that compiled it:
// for work that closes renderers and makes alike ones (a batch of pictures).
// Once none is, it goes with the last renderer that draws with it.
// Opens the device renderers that share one draw on, if it is not open;
// false if no GPU opens. Its drawing threads (the software renderer's) run
// at the priority of the thread that opens it, for good.
bool openSharedDevice();

class SharedPipelinesHold {
public:
    SharedPipelinesHold();

private:
    std::shared_ptr<void> hold_;
};

// The renderers sharing a device draw one submission after another. While a
// WatchedFrame is alive (around a frame someone watches: the preview's),
// the frames other threads draw on it (look cards, thumbnails, tiles, a new
// renderer's first frames) are handed to the device only between watched
// frames, in parts, so a watched frame waits for one part of theirs at most.
class WatchedFrame {
public:
    WatchedFrame();

private:
    std::shared_ptr<void> hold_;
};

// The pictures wanted are drawn: the pictures' device, with its pipelines,
// closes now if no renderer draws on it, instead of after a while idle.
void closeIdlePicturesDevice();

// While one is alive (around an export), the renderers asking for the
// pictures' device (RenderSettings::picturesDevice) draw on the shared one,
// and the pictures' device, with its pipelines, closes once none draws on it.
class ExportUnderway {
public:
    ExportUnderway();

private:
    std::shared_ptr<void> hold_;
};

// Holds nothing but a handle to its engine-side object, which lives as long
// as this object or any call on it. Any thread.
class FrameRenderer : public FrameRendererProtocol {
public:
    struct NoHandle {};
    struct UnsafeFromHandle {};

    // Opens the renderer's own GPU device and builds everything it draws
    // with. Throws RenderError: InvalidSurface "background image size
    // mismatch", InvalidInput for a size or sample count that cannot be
    // drawn, Gpu when no GPU can be opened.
    explicit FrameRenderer(const RenderSettings& settings);
    // Takes over one reference the engine side has already counted.
    FrameRenderer(UnsafeFromHandle, uint64_t handle) : handle_(handle) {}
    // No engine side; its operations must not be called.
    explicit FrameRenderer(NoHandle) : handle_(0) {}
    ~FrameRenderer() override;

    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    uint64_t handle() const { return handle_; }
    // One more reference to the engine side; returns the same handle.
    uint64_t cloneHandle() const;

    CameraMove bakeMotion(double length) override;
    std::vector<float> deviceOutlines(const std::vector<double>& times, float aspect) override;
    std::optional<std::vector<float>> extraFramePoint(uint32_t deviceIndex, double t, float x, float y) override;
    std::optional<std::vector<float>> extraScreenPoint(uint32_t deviceIndex, double t, float x, float y) override;
    std::optional<float> focusAt(double t, float x, float y) override;
    std::optional<std::vector<float>> framePoint(double t, float x, float y) override;
    void renderFrame(double t, uint64_t inputSurface, uint64_t outputSurface) override;
    void releaseFrameTargets() override;
    bool releaseIdleFrameTargets() override;
    void stopWhen(const std::atomic<bool>* stop) override;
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
    std::optional<std::vector<float>> screenPoint(double t, float x, float y) override;

    void setCameraMoves(const std::vector<CameraMove>& moves) override;
    void setCensors(const std::vector<CensorRegion>& regions) override;
    void setDeviceMoves(const std::vector<CameraMove>& moves) override;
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
    void setBackground(const BackgroundKind& background, const Rgb& top, const Rgb& bottom) override;
    void setTouches(const std::vector<TouchTrack>& tracks, double offset, float indicatorRadius) override;
    void setTransitions(const std::vector<Transition>& transitions) override;

private:
    uint64_t handle_;
};

}  // namespace ostrel

#pragma once
// The object through which callers drive the render engine: built from a
// RenderSettings record, it draws frames of its scene into caller-owned
// surfaces. Every user of the engine makes its own; renderers share nothing
// and run in parallel, each call on one renderer waiting for the one before.
#include <cstdint>
#include <vector>

#include "OstrelBindings/InterfaceError.h"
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

private:
    uint64_t handle_;
};

}  // namespace ostrel

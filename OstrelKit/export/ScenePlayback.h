#pragma once
// Plays a photographic scene: for an output time it takes the scene's plate,
// matte and glow pictures, decides which recording shows on which of the
// scene's screens, and has the engine composite the frame.
//
// The pack's geometry and pictures are reached through SceneSource: opened
// from a ScenePack, its plate, matte and spill videos are read by HeldVideo.
// Each owner (an export job, the preview) opens its own playback.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OstrelBindings/FrameRenderer.h"
#include "OstrelBindings/Surface.h"
#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/export/ExportStats.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/project/SceneChoice.h"
#include "OstrelKit/scenes/ScenePack.h"
#include "OstrelKit/timeline/DeviceTrack.h"

namespace ostrel {

// A loaded scene pack with its video readers, as playback needs it.
class SceneSource {
public:
    struct Screen {
        std::string id;
        float aspect = 1;      // width / height
        float spillGain = 0;   // gain of its glow on the room
        bool operator==(const Screen&) const = default;
    };
    // The pack's pictures of one frame; spill null when the pack has no glow video.
    struct Frame {
        std::shared_ptr<Surface> plate;
        std::shared_ptr<Surface> matte;
        std::shared_ptr<Surface> spill;
        int index = 0;
    };

    virtual ~SceneSource() = default;
    virtual const std::vector<Screen>& screens() const = 0;
    // The frame shown at output time t: clamped into the shot, never looping.
    virtual int frameIndex(double t) const = 0;
    // The 8 corner numbers (TL, TR, BR, BL as x, y plate fractions) of a screen at a frame.
    virtual std::vector<float> corners(size_t screen, int index) const = 0;
    // The screen of each recording shape: the first takes `preferred` when a
    // screen has that id, else the closest shape; then each in turn the
    // closest of those left. Shorter than `shapes` when screens run out.
    virtual std::vector<int> screenOrder(const std::vector<float>& shapes,
                                         const std::optional<std::string>& preferred) const = 0;
    // The part of the plate an output of that shape shows, around a screen.
    virtual std::vector<float> view(double outputShape, std::optional<int> around, double t) const = 0;
    // The plate, matte and spill pictures of one frame; a reader's error.
    virtual Result<Frame, ExportError> frame(int index) = 0;
};

class ScenePlayback {
public:
    // One recording offered to the scene at an output time.
    struct Source {
        const MediaInput* media = nullptr;  // its display aspect and quarter turns
        CropSettings crop;
        std::shared_ptr<Surface> buffer;    // null: no picture now
    };
    // One recording as placed on a screen.
    struct Recording {
        std::shared_ptr<Surface> buffer;
        uint32_t quarterTurns = 0;
        std::vector<float> crop{0, 0, 1, 1};
    };
    struct ExtraSource {
        const DeviceTrack* track = nullptr;
        Source source;
    };

    static constexpr float defaultBrightness = 0.9f;

    explicit ScenePlayback(std::shared_ptr<SceneSource> pack) : pack_(std::move(pack)) {}

    // The pack with its readers (spill first, then plate, then matte); the
    // first reader that cannot be opened fails the whole.
    static Result<std::shared_ptr<ScenePlayback>, ExportError> open(const ScenePack& pack);

    SceneSource& pack() const { return *pack_; }

    // Draws output time t with the main recording and the extra devices'
    // recordings on the pack's screens. Hidden and face-cam tracks never take
    // a screen; tracks of one lane share one.
    Result<Ok, ExportError> draw(FrameRendererProtocol& renderer, double t, const Source& main,
                                 const std::vector<ExtraSource>& extras, const std::optional<SceneOptions>& options,
                                 Surface& output);

    // Recording i goes to screen order[i]; the engine's RenderError is thrown.
    Result<Ok, ExportError> draw(FrameRendererProtocol& renderer, double t, const std::vector<Recording>& recordings,
                                 const std::vector<int>& order, float brightness, Surface& output);

    // The pack's pictures at output time t, a reader's error: read in frame
    // order from one thread. The draws below take them and read only the
    // pack's geometry, so several renderers may draw at once.
    Result<SceneSource::Frame, ExportError> pictures(double t);
    Result<Ok, ExportError> draw(FrameRendererProtocol& renderer, double t, const SceneSource::Frame& pictures,
                                 const Source& main, const std::vector<ExtraSource>& extras,
                                 const std::optional<SceneOptions>& options, Surface& output) const;
    Result<Ok, ExportError> draw(FrameRendererProtocol& renderer, double t, const SceneSource::Frame& pictures,
                                 const std::vector<Recording>& recordings, const std::vector<int>& order,
                                 float brightness, Surface& output) const;

    // Width / height of a source's recording after its crop.
    static float shape(const Source& source);

private:
    std::shared_ptr<SceneSource> pack_;
};

}  // namespace ostrel

#pragma once
// One export run: the loaded inputs of a project, the output and its options,
// and the three things every writer and the frame stills do with them: make a
// renderer holding the whole scene for one output size, map an output time to
// a time of the recording, and draw one output frame.
//
// Output time starts with the intro card; the recording's span starts at
// `lead` (CardTiming::lead). A job is used by one thread at a time, but for
// renderer() and render(), which several renderers' threads call at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OstrelBindings/FrameRenderer.h"
#include "OstrelBindings/Surface.h"
#include "OstrelKit/project/ExportOptions.h"
#include "OstrelKit/export/ExportStats.h"
#include "OstrelKit/export/ScenePlayback.h"
#include "OstrelKit/export/RendererSetup.h"
#include "OstrelKit/media/FrameSources.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/rendering/BackgroundResolver.h"
#include "OstrelKit/timeline/AudioMix.h"
#include "OstrelKit/timeline/CardTiming.h"
#include "OstrelKit/timeline/DeviceTrack.h"

namespace ostrel {

// Called with a fraction 0...1 on the exporting thread.
using ExportProgress = std::function<void(double)>;
// Asked before every frame and while waiting for the renderers or the encoder.
using CancelCheck = std::function<bool()>;

// What loading a project gives: everything but the output.
struct ExportScene {
    MediaInput media;
    std::vector<ExtraMedia> extraMedia;
    ResolvedBackground background;
    double start = 0;    // where the export begins in the (edited) recording
    double seconds = 0;  // length of the content taken from there
    CardTiming timing;
    std::shared_ptr<LoopingFrameSource> backgroundVideo;
    std::shared_ptr<OuterScreenSource> outerScreen;
    std::shared_ptr<ScenePlayback> playback;
    std::vector<std::string> warnings;  // what was left out, for the stats
};

// What one output frame is drawn from besides the scene the renderer holds:
// the pictures of its time. Read from the sources in frame order on one
// thread (the decoders only go forward), then drawn on any renderer.
struct FramePictures {
    double t = 0;
    double frameDuration = 0;  // 0: one sample
    std::shared_ptr<Surface> input;
    std::vector<std::shared_ptr<Surface>> extras;  // one per extra device, null: none now
    std::shared_ptr<Surface> background;           // the background video's frame
    std::shared_ptr<Surface> outer;                // the outer screen's frame
    std::optional<SceneSource::Frame> scene;       // a photographic scene's plate, matte and glow
};

struct ExportJob {
    ExportScene scene;
    std::filesystem::path output;
    ExportOptions options;
    ExportProgress progress;
    std::optional<AudioMix> audio;
    // The most sub-frames a frame with motion blur is averaged from.
    uint32_t mostSubFrames = 16;
    // Renderers drawing a movie's or a GIF's frames at once, each with its
    // own thread and GPU device (the frames do not depend on one another).
    // Two fill the gaps one leaves on a CPU renderer; each 4K one holds
    // about 0.8 GB, so fewer are built where the export's memory budget
    // holds fewer (affordableRenderers: one at 3840x2160).
    size_t renderers = 2;
    // A single renderer drawing now and then (stills, probes) draws on the
    // editor's shared device, compiling nothing again; an export's own
    // renderers each draw on a device of their own, side by side, unless one
    // draws alone (FramesInFlight), which shares the editor's device too.
    bool sharesDevice = false;

    double lead() const { return scene.timing.lead(); }
    double total() const { return scene.timing.total(); }

    // A renderer of width x height holding the whole scene, with the
    // overlays given (made for that size), else with its own. Throws the
    // engine's RenderError when the renderer cannot be made.
    std::unique_ptr<FrameRenderer> renderer(uint32_t width, uint32_t height, bool tenBit,
                                            const SceneOverlays* overlays = nullptr) const {
        return renderer(width, height, tenBit, overlays, sharesDevice);
    }
    // The same on the editor's shared device or on one of its own, as `shares` says.
    std::unique_ptr<FrameRenderer> renderer(uint32_t width, uint32_t height, bool tenBit,
                                            const SceneOverlays* overlays, bool shares) const;
    // What the scene's render settings and overlays are made from.
    SceneInputs sceneInputs() const;
    // The overlays of the scene at width x height, for renderer(); with
    // `during`, only those of the items that show in those output times.
    SceneOverlays overlays(uint32_t width, uint32_t height,
                           const std::optional<SceneSetup::OverlaySpan>& during = std::nullopt) const;

    // The time in the main frame source (seconds from `start`) for output
    // time t. With a card it is held inside the span, half a 60 fps frame
    // before its end, so the outro repeats the content's last frame.
    double videoTime(double t) const;

    // Renders output time t into `output`: pictures(), then render().
    Result<Ok, ExportError> draw(FrameRendererProtocol& renderer, double t, double frameDuration,
                                 const std::shared_ptr<Surface>& input,
                                 const std::vector<std::shared_ptr<Surface>>& extras, Surface& output) const;

    // The pictures of output time t: the recordings' frames given (`extras`
    // one per extra device, null: nothing to show now) and those of the
    // background video, the outer screen and the photographic scene, read
    // here. Errors of those sources; call in frame order from one thread.
    Result<FramePictures, ExportError> pictures(double t, double frameDuration, std::shared_ptr<Surface> input,
                                                std::vector<std::shared_ptr<Surface>> extras) const;
    // Draws one frame from its pictures; frameDuration 0 draws one sample.
    // Reads nothing but the job, so renderers on several threads may draw at
    // once. The engine's RenderError is thrown; missing surfaces are
    // pixelBuffer errors.
    Result<Ok, ExportError> render(FrameRendererProtocol& renderer, const FramePictures& pictures,
                                   Surface& output) const;

    // The main frame source the writers read: the span from `start`, never
    // shorter than 0.1 s nor past the media.
    Result<std::unique_ptr<FrameSource>, ExportError> mainSource(std::shared_ptr<SurfacePool> pool = nullptr) const;
};

// The extra devices' recordings, read in step with the output.
class ExtraSources {
public:
    // One source per extra device; the first that cannot be opened fails the whole.
    static Result<std::unique_ptr<ExtraSources>, ExportError> open(const std::vector<ExtraMedia>& extraMedia,
                                                                   double trimStart);
    ~ExtraSources() { finish(); }

    // One entry per device: its frame at output time t, null outside its span.
    Result<std::vector<std::shared_ptr<Surface>>, ExportError> frames(double t);
    void finish();

private:
    struct Item {
        DeviceTrack track;
        std::unique_ptr<FrameSource> source;
        double trimStart = 0;
    };
    std::vector<Item> items_;
};

}  // namespace ostrel

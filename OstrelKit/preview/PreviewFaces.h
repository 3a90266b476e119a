#pragma once
// The live preview as the editor's model, its features and the agent tools
// reach it, in five faces: what can be watched (the values the views follow
// and the observers told of changes), what is pushed to it (the project's
// values and loads), what can be asked of it (its trim, times and
// where the device stands) and what is read back from it (pictures and the
// frames as drawn), and the transport that plays it and moves its playhead.
// A caller takes the face it needs from the model; `IPreview` is all of them,
// which the preview controller's adapter implements for a window and tests
// with the one shared fake (tests/support/FakePreview.h).
#include <QImage>
#include <QProperty>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "OstrelBindings/Rgb.h"
#include "OstrelBindings/Style.h"
#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/project/BackgroundChoice.h"
#include "OstrelKit/project/SceneChoice.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/timeline/AudioSettings.h"
#include "OstrelKit/timeline/Callout.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/CaptionTrack.h"
#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/timeline/CardTiming.h"
#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/timeline/DeviceMarkers.h"
#include "OstrelKit/timeline/DevicePlacement.h"
#include "OstrelKit/timeline/DeviceTrack.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace ostrel {

class Surface;

// One upright picture of the recording as the preview reads it.
using PreviewPicture = std::shared_ptr<const VideoFrame>;

// The shortest movie that plays: the shortest trim the preview keeps.
inline constexpr double kShortestRecording = 0.1;

// What can be watched: values the views follow, notifying as they change
// (views only read them; the pushes change them), and the observers the
// preview tells of its changes.
class PreviewWatch {
public:
    virtual ~PreviewWatch() = default;

    // Called whenever the trim, the duration or the still state changes, so
    // the undo watch sees preview-held project state change too.
    virtual void setTimingObserver(std::function<void()> observer) = 0;
    // Called as each rendered frame is handed out; none: no one hears.
    virtual void setFrameShown(std::function<void()>) {}

    virtual QBindable<double> bindableTime() = 0;
    virtual QBindable<bool> bindableIsPlaying() = 0;
    virtual QBindable<double> bindableTrimStart() = 0;
    virtual QBindable<double> bindableTrimEnd() = 0;
    virtual QBindable<double> bindableDuration() = 0;
    virtual QBindable<std::vector<PreviewPicture>> bindableFilmstrip() = 0;
    virtual QBindable<std::optional<std::string>> bindableError() = 0;
    // The size in pixels of the frames a still preview draws (the output
    // aspect's, at most 1280 on its longer side); a playing frame may be
    // drawn smaller and shown scaled up to it.
    virtual QBindable<int> bindableWidth() = 0;
    virtual QBindable<int> bindableHeight() = 0;
};

// The transport: playback and the playhead, which every view that shows the
// playhead may drive (unlike the pushes, it changes no project value).
class PreviewTransport {
public:
    virtual ~PreviewTransport() = default;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void togglePlay() = 0;
    virtual void seek(double t) = 0;
    virtual void showSettled() = 0;
    // How fast the preview plays (exports always play at 1).
    virtual void setPlaybackRate(float) {}
    // Playing draws no lighter than this level of the playback ladder
    // (PlaybackQuality::kLevels); none: as light as keeping up takes.
    virtual void holdPlayingLevel(std::optional<size_t>) {}
    // Whether anyone can see the preview's window. Out of sight, a pause
    // draws no full frame for nobody; back in sight, the frame of the state
    // now is begun at once.
    virtual void setSeen(bool) {}
    // While the window exports, the lighter renderers only playing draws
    // with go, and none is made (the export's renderer and encoder start
    // beside them); those that went are made again once it ends.
    virtual void setExporting(bool) {}
};

// What is pushed to the preview: the model's calls, the values each project
// field pushes, loads, and the frame loop's steps. Only the model and the
// features push.
class PreviewPush {
public:
    virtual ~PreviewPush() = default;

    // ---- driven by the model
    virtual void setStillDuration(double seconds) = 0;
    virtual void setTrim(double start, double end) = 0;
    // Either end may be left as it is.
    virtual void setTrimEnds(std::optional<double> start, std::optional<double> end) = 0;
    // Loads a cut of the footage; ends once the preview has reloaded. A load
    // a newer one outdates ends with Cancelled, as does one whose `token` is.
    virtual Task<> loadCut(Footage footage, EditList edits, CancelToken token) = 0;
    // Loads one movie or picture, or the clips of a footage, with an optional
    // cut, and answers whether it loaded; outdated or cancelled as loadCut.
    virtual Task<bool> loadFile(std::filesystem::path file, CancelToken token) = 0;
    virtual Task<bool> loadFootage(Footage footage, std::optional<EditList> edits, CancelToken token) = 0;
    // How the preview words its errors.
    virtual void setErrorDescriber(std::function<std::string(std::exception_ptr)> describe) = 0;
    // Settled frames instead of replays.
    virtual void setReduceMotion(bool on) = 0;

    // ---- values pushed by the change hooks and the hover previews
    virtual void setMotion(MotionPreset preset) = 0;
    virtual void setAspect(OutputAspect aspect) = 0;
    virtual void setStyle(const Style& style) = 0;
    virtual void setEnvironment(const std::optional<std::filesystem::path>& file) = 0;
    virtual void setAudio(const AudioSettings& audio) = 0;
    virtual void setTitles(const std::vector<Title>& titles, const CardSettings& cards) = 0;
    virtual void setCallouts(const std::vector<Callout>& callouts) = 0;
    virtual void setCaptions(const CaptionTrack& captions) = 0;
    virtual void setCameraShots(const std::vector<CameraShot>& shots) = 0;
    virtual void setCrop(const CropSettings& crop) = 0;
    virtual void setExtraTracks(const std::vector<DeviceTrack>& tracks) = 0;
    virtual void setPrimaryPlacement(const PrimaryPlacement& placement) = 0;
    virtual void setPrimaryVisibleEnd(std::optional<double> end) = 0;
    virtual void setPrimaryRotations(const std::vector<DeviceRotation>& rotations) = 0;
    virtual void setPrimaryFolds(const std::vector<DeviceFold>& folds) = 0;
    virtual void setOuterVideo(const std::optional<std::filesystem::path>& file, double offset) = 0;
    virtual void setCensors(const std::vector<CensorRegion>& regions) = 0;
    virtual void setTouches(const TouchSet& touches) = 0;
    virtual void setEdits(const std::optional<EditList>& edits) = 0;
    // Background and scene are applied on a later turn. `sequence` grows
    // with every push of its kind; the preview drops a push older than one
    // it has already applied, so a slow older push never wins.
    virtual void setBackground(const BackgroundChoice& choice, uint64_t sequence) = 0;
    virtual void setScene(const std::optional<SceneOptions>& options, uint64_t sequence) = 0;

    // ---- the view that shows the frames
    // One step of the frame loop, run by that view on every display refresh.
    virtual void tick() {}
    // The view has put the frame it was handed last on screen: a load's
    // playback holds its clocks until its first frame is shown.
    virtual void framePresented() {}
};

// What can be asked of the preview: the trim and still state a snapshot
// reads, what it shows now, its times, and where the device stands.
class PreviewQuery {
public:
    virtual ~PreviewQuery() = default;

    // ---- read by snapshots
    virtual double trimStart() const = 0;
    virtual double trimEnd() const = 0;
    virtual double duration() const = 0;
    virtual bool isStill() const = 0;
    virtual double stillDuration() const = 0;
    // The failure the preview shows instead of its picture, in those words; none while it plays.
    virtual std::optional<std::string> error() const = 0;

    // ---- what the preview shows now (read by summaries, hover previews, estimates)
    virtual double time() const = 0;
    virtual bool isPlaying() const = 0;
    // Whether it plays lighter frames than a still one: its full frames are
    // too slow for this machine's refresh.
    virtual bool playsReduced() const { return false; }
    virtual bool reduceMotion() const = 0;
    virtual std::string deviceName() const = 0;
    // Whether the loaded recording has a sound track; none loaded: false.
    virtual bool hasRecordingAudio() const { return false; }
    // An extra device's media: its length in seconds and its shape ("Phone"
    // or "Tablet"), once the preview has read the file; none before.
    virtual std::optional<double> extraMediaDuration(const Uuid&) const { return std::nullopt; }
    virtual std::optional<std::string> extraDeviceName(const Uuid&) const { return std::nullopt; }
    virtual std::vector<Rgb> palette() const = 0;
    // Length of the first clip alone; the recording's displayed pixel size
    // (0 by 0 when nothing is loaded).
    virtual double primaryDuration() const = 0;
    virtual Size videoSize() const = 0;
    virtual float playbackRate() const { return 1; }

    // ---- times
    virtual CardTiming cardTiming() const = 0;
    // Length of the opening card (0 when none is shown) and the last timeline time.
    virtual double introLength() const = 0;
    virtual double timelineEnd() const = 0;
    // A timeline time as a time of the exported video: past the opening card.
    virtual double outputTime(double timelineTime) const { return timelineTime - trimStart() + introLength(); }
    // An output time as a timeline time, through the card timing.
    virtual double timelineTime(double outputTime) const {
        return cardTiming().timelineTime(outputTime, duration(), trimStart());
    }
    // The card standing at timeline time `t`: inside the intro's lead or past
    // the recording's end while the outro adds a tail.
    virtual std::optional<CardKind> card(double t) const {
        const CardTiming timing = cardTiming();
        if (timing.lead() > 0 && t < 0) return CardKind::intro;
        if (timing.tail() > 0 && t > duration()) return CardKind::outro;
        return std::nullopt;
    }

    // ---- where the device stands (none without a renderer)
    // The device motion preset as an editable device move over `length`
    // seconds; none without a renderer or when the motion has no keys.
    virtual std::optional<CameraShot> bakeMotion(double) { return std::nullopt; }
    // The device's screen and body corners at content times in a shape;
    // times whose outline is not whole are left out.
    virtual std::vector<DeviceSample> deviceSamples(const std::vector<double>&, OutputAspect) { return {}; }
    // A point of the output frame at a content time to the recorded screen's
    // own fractions, and back; none off the screen.
    virtual std::optional<Point> screenPoint(double, float, float) { return std::nullopt; }
    virtual std::optional<Point> framePoint(double, float, float) { return std::nullopt; }
    // The recording's displayed width over its height.
    virtual float displayAspect() const { return 0.46f; }
    // A point of the device's screen in the frame at the playhead.
    virtual std::optional<Point> framePointAtPlayhead(float x, float y) { return framePoint(time(), x, y); }
    // A point of the output frame at the playhead on the recorded screen; none off the screen.
    virtual std::optional<Point> screenPointAtPlayhead(double, double) { return std::nullopt; }
    // The focus distance of what lies under a point of the frame at the playhead.
    virtual std::optional<float> focusAt(float, float) { return std::nullopt; }
    // A point of an extra device's screen in the frame at the playhead.
    virtual std::optional<Point> extraFramePoint(const Uuid&, float, float) { return std::nullopt; }
};

// What is read back from the preview: the recording's pictures, and the
// frames as drawn (read by the scripted runs and the view that shows them);
// a preview that draws none (a test's fake) answers none.
class PreviewReadBack {
public:
    virtual ~PreviewReadBack() = default;

    // ---- the recording's pictures
    // The recording's first frame, or none; a new recording gives a new picture.
    virtual std::optional<QImage> poster() const = 0;
    // Thumbnails along the recording in time order; none until they are made.
    virtual std::vector<QImage> filmstrip() const { return {}; }
    // Upright pictures at timeline times, within maxSize on each side; one
    // answer per time, none where a picture cannot be read.
    virtual Task<std::vector<PreviewPicture>> videoFrames(std::vector<double> times, int maxSize,
                                                          CancelToken token) = 0;

    // ---- the frames as drawn
    virtual bool drawsFrames() const { return false; }
    // The last frame drawn as RGBA8888; a null picture before the first.
    virtual QImage lastFrame() const { return {}; }
    // Reads the last frame drawn while the preview lasts; null picture after.
    virtual std::function<QImage()> lastFrameReader() { return {}; }
    // The last rendered frame, premultiplied BGRA as the engine wrote it;
    // none before the first. The surface stays valid while held.
    virtual std::shared_ptr<Surface> lastOutput() const { return nullptr; }
    virtual uint64_t framesRendered() const { return 0; }
    virtual double renderMs() const { return 0; }  // the running frame time
    virtual bool isDrawing() const { return false; }
    // Whether the last frame drawn is of every change pushed so far: each
    // applied (nothing still opening or being read for it) and drawn. A
    // change that can draw nothing counts as drawn; a preview that draws no
    // frames always answers true.
    virtual bool showsCurrent() const { return true; }
    // Whether the recording's exact picture for the paused playhead is still being read.
    virtual bool isFetchingPicture() const { return false; }
    // Whether what playing draws with is still being made (start-up work a
    // first playback's frames pay for).
    virtual bool isPreparingPlayback() const { return false; }
    // The music player's rate, not a sound device: it holds without one.
    virtual bool isMusicPlaying() const { return false; }
};

// Every face at once: what the preview controller's adapter and the tests'
// fake implement. Only the code that makes a preview names it.
class IPreview : public PreviewWatch,
                 public PreviewTransport,
                 public PreviewPush,
                 public PreviewQuery,
                 public PreviewReadBack {
public:
    ~IPreview() override = default;
};

// A window's preview as its model holds it: each face, and the preview
// itself when the model owns it (empty when someone else does).
struct PreviewFaces {
    std::shared_ptr<IPreview> owned;
    PreviewWatch* watch = nullptr;
    PreviewTransport* transport = nullptr;
    PreviewPush* push = nullptr;
    PreviewQuery* query = nullptr;
    PreviewReadBack* readBack = nullptr;

    PreviewFaces() = default;
    template <class P>
        requires std::is_base_of_v<IPreview, P>
    PreviewFaces(std::unique_ptr<P> preview)  // NOLINT(google-explicit-constructor): a preview is its faces
        : PreviewFaces(of(*preview)) {
        owned = std::shared_ptr<P>(std::move(preview));
    }
    // The faces of one preview that someone else owns.
    static PreviewFaces of(IPreview& preview) {
        PreviewFaces f;
        f.watch = &preview;
        f.transport = &preview;
        f.push = &preview;
        f.query = &preview;
        f.readBack = &preview;
        return f;
    }
};

}  // namespace ostrel

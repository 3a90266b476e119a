#pragma once
// The live preview of one document window: plays the recording, keeps its
// own renderer's scene in step with the project, and draws its frames on the
// services' render thread into pooled surfaces handed to the view: one frame
// in flight at a time, the changes of one turn of the loop drawn together on
// a later turn, and a frame asked for while one draws drawn once it is done,
// with everything asked for until then. It lives on the
// interface thread; opening footage, pictures, scene packs and the music mix,
// and making the renderer, run on the services' workers in tasks the
// controller keeps, and only the newest result of each kind is applied. The scheduler, the workers, the
// players and the renderer come from PreviewServices, so tests drive tick()
// on a stepped scheduler with workers that run at once.
// The controller loads the recording and owns the parts that do the rest,
// each over the state they share (PreviewState): the playback clock and
// sound, the fields' pushes, the extra devices, the frames and the probes.
// It keeps the values the views watch; for the rest a caller takes the part.
#include <QImage>
#include <QProperty>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OstrelBindings/FrameRenderer.h"
#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/export/ScenePlayback.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/media/SurfacePool.h"
#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/preview/HandedRenderer.h"
#include "OstrelKit/preview/PlaybackQuality.h"
#include "OstrelKit/preview/PreviewExtras.h"
#include "OstrelKit/preview/PreviewFrames.h"
#include "OstrelKit/preview/PreviewPlayback.h"
#include "OstrelKit/preview/PreviewPorts.h"
#include "OstrelKit/preview/PreviewProbes.h"
#include "OstrelKit/preview/PreviewPushes.h"
#include "OstrelKit/preview/PreviewState.h"
#include "OstrelKit/preview/PreviewTimeline.h"
#include "OstrelKit/project/BackgroundChoice.h"
#include "OstrelKit/project/SceneChoice.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/rendering/BackgroundResolver.h"
#include "OstrelKit/rendering/EnvironmentPicture.h"
#include "OstrelKit/scenes/ScenePack.h"
#include "OstrelKit/timeline/AudioSettings.h"
#include "OstrelKit/timeline/Callout.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/CaptionTrack.h"
#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/timeline/DeviceMarkers.h"
#include "OstrelKit/timeline/DevicePlacement.h"
#include "OstrelKit/timeline/DeviceTrack.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace ostrel {

class PreviewController {
public:
    using Picture = PreviewPicture;

    PreviewController(int width, int height, std::shared_ptr<PreviewServices> services);
    ~PreviewController();
    PreviewController(const PreviewController&) = delete;
    PreviewController& operator=(const PreviewController&) = delete;

    // ---- the parts: a caller takes the one that does its work
    PreviewPlayback& playback() { return playback_; }
    PreviewPushes& pushes() { return pushes_; }
    PreviewExtras& extras() { return extras_; }
    PreviewFrames& frames() { return frames_; }
    PreviewProbes& probes() { return probes_; }

    // ---- observable state (a write of an equal value notifies nobody)
    double duration() const { return s_.duration.value(); }
    bool isPlaying() const { return s_.isPlaying.value(); }
    bool playsReduced() const { return isPlaying() && frames_.drawsReduced(); }
    double time() const { return s_.time.value(); }
    double trimStart() const { return s_.trimStart.value(); }
    double trimEnd() const { return s_.trimEnd.value(); }
    std::optional<std::string> error() const { return s_.error.value(); }
    std::vector<Rgb> palette() const { return palette_.value(); }
    std::vector<Picture> filmstrip() const { return filmstrip_.value(); }
    Picture poster() const { return poster_.value(); }
    Size videoSize() const { return videoSize_.value(); }
    bool hasRecordingAudio() const { return hasRecordingAudio_.value(); }
    bool reduceMotion() const { return reduceMotion_.value(); }

    QBindable<double> bindableDuration() { return &s_.duration; }
    QBindable<bool> bindableIsPlaying() { return &s_.isPlaying; }
    QBindable<double> bindableTime() { return &s_.time; }
    QBindable<double> bindableTrimStart() { return &s_.trimStart; }
    QBindable<double> bindableTrimEnd() { return &s_.trimEnd; }
    QBindable<std::optional<std::string>> bindableError() { return &s_.error; }
    QBindable<std::vector<Picture>> bindableFilmstrip() { return &filmstrip_; }

    // ---- written from outside
    double stillDuration = MediaInput::defaultStillDuration;
    // The text shown for a failure; the owner gives its own wording.
    std::function<std::string(const PreviewFailure&)> describeError = [](const PreviewFailure& f) {
        return f.description;
    };
    void setReduceMotion(bool on) { reduceMotion_ = on; }
    // Receives every rendered frame (the view shows it); the surface is the
    // pool's and stays valid while held. The view says when it has put it on
    // screen (playback().framePresented()): a load's playback holds its
    // clocks until its first frame (at its start) is drawn by the next
    // refresh, and with a view until that view shows it.
    std::function<void(const std::shared_ptr<Surface>&)> frameShown;

    // ---- construction and media
    void setAspect(OutputAspect aspect);
    bool isStill() const { return s_.media && s_.media->isStill(); }
    float displayAspect() const { return s_.media ? s_.media->displayAspect : 0.46f; }
    std::string deviceName() const { return s_.media ? s_.media->deviceName() : "Phone"; }
    const MediaInput* loadedMedia() const { return s_.media ? &*s_.media : nullptr; }

    // ---- time mapping and the trim
    PreviewTimeline timeline() const { return s_.timeline(); }
    void showSettled();
    std::pair<double, double> setTrim(std::optional<double> start, std::optional<double> end);

    // ---- loading
    // The shortest movie that plays: the shortest trim the preview keeps.
    static constexpr double kShortestRecording = 0.1;
    // Opens the media on a worker, then sets the scene up for it. Answers
    // false when the media cannot be opened, or when nothing can play (no
    // renderer could be made, no size); other failures show in error(). A
    // newer load or the controller's tear-down ends it with Cancelled, and
    // nothing of it is applied.
    Task<bool> load(std::filesystem::path file, std::optional<EditList> edits = std::nullopt);
    Task<bool> load(Footage footage, std::optional<EditList> edits = std::nullopt);
    // A new cut of the recording that plays: the opened files and the
    // renderer are kept, the renderer told the cut, the playhead kept, and
    // playing goes on if it played. Any other footage loads as load() does.
    Task<bool> loadCut(Footage footage, std::optional<EditList> edits);

private:
    // Hands a drawn frame to the view.
    void present(const std::shared_ptr<Surface>& output);
    Task<> buildFilmstrip(LatestWork::Ticket ticket, MediaInput media);
    // The lengths of the media loaded, and a trim kept from before (the
    // trim, the length it was set in) where it still fits.
    struct Trim {
        double start, end, duration;
    };
    void takeLengths(std::optional<Trim> kept);
    // Whether `footage` is the recording that plays, with a renderer for it.
    bool isRecut(const Footage& footage) const;
    Task<bool> recut(LatestWork::Ticket ticket, std::optional<EditList> edits);

    PreviewState s_;
    PreviewExtras extras_;
    PreviewFrames frames_;
    PreviewPlayback playback_;
    PreviewPushes pushes_;
    PreviewProbes probes_;
    LatestWork loads_{s_.scope};
    LatestWork filmstrips_{s_.scope};

    QProperty<std::vector<Rgb>> palette_;
    QProperty<std::vector<Picture>> filmstrip_;
    QProperty<Picture> poster_;
    QProperty<Size> videoSize_;
    QProperty<bool> hasRecordingAudio_{false};
    QProperty<bool> reduceMotion_{false};

    std::optional<Footage> loadedFootage_;
};

}  // namespace ostrel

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
// Its other calls forward to them; a caller that needs one part may take it.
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

    // ---- observable state (a write of an equal value notifies nobody)
    double duration() const { return s_.duration.value(); }
    bool isPlaying() const { return s_.isPlaying.value(); }
    double time() const { return s_.time.value(); }
    double trimStart() const { return s_.trimStart.value(); }
    double trimEnd() const { return s_.trimEnd.value(); }
    std::optional<std::string> error() const { return s_.error.value(); }
    std::vector<Rgb> palette() const { return palette_.value(); }
    std::vector<Picture> filmstrip() const { return filmstrip_.value(); }
    Picture poster() const { return poster_.value(); }
    Size videoSize() const { return videoSize_.value(); }
    int width() const { return s_.width.value(); }
    int height() const { return s_.height.value(); }
    bool hasRecordingAudio() const { return hasRecordingAudio_.value(); }
    double primaryDuration() const { return s_.primaryDuration.value(); }
    float playbackRate() const { return s_.playbackRate.value(); }
    bool reduceMotion() const { return reduceMotion_.value(); }

    QBindable<double> bindableDuration() { return &s_.duration; }
    QBindable<bool> bindableIsPlaying() { return &s_.isPlaying; }
    QBindable<double> bindableTime() { return &s_.time; }
    QBindable<double> bindableTrimStart() { return &s_.trimStart; }
    QBindable<double> bindableTrimEnd() { return &s_.trimEnd; }
    QBindable<std::optional<std::string>> bindableError() { return &s_.error; }
    QBindable<std::vector<Picture>> bindableFilmstrip() { return &filmstrip_; }
    QBindable<int> bindableWidth() { return &s_.width; }
    QBindable<int> bindableHeight() { return &s_.height; }

    // ---- written from outside
    double stillDuration = MediaInput::defaultStillDuration;
    // The text shown for a failure; the owner gives its own wording.
    std::function<std::string(const PreviewFailure&)> describeError = [](const PreviewFailure& f) {
        return f.description;
    };
    // A new rate while playing restarts playback at once.
    void setPlaybackRate(float rate) { playback_.setPlaybackRate(rate); }
    void setReduceMotion(bool on) { reduceMotion_ = on; }
    // Receives every rendered frame (the view shows it); the surface is the
    // pool's and stays valid while held.
    std::function<void(const std::shared_ptr<Surface>&)> frameShown;

    // ---- construction and media
    void setAspect(OutputAspect aspect);
    bool isStill() const { return s_.media && s_.media->isStill(); }
    float displayAspect() const { return s_.media ? s_.media->displayAspect : 0.46f; }
    std::string deviceName() const { return s_.media ? s_.media->deviceName() : "Phone"; }
    const MediaInput* loadedMedia() const { return s_.media ? &*s_.media : nullptr; }

    // ---- time mapping
    PreviewTimeline timeline() const { return s_.timeline(); }
    CardTiming cardTiming() const { return timeline().cardTiming(); }
    double introLead() const { return timeline().introLead(); }
    double outroTail() const { return timeline().outroTail(); }
    double outputLength() const { return timeline().outputLength(); }
    double timelineStart() const { return timeline().timelineStart(); }
    double timelineEnd() const { return timeline().timelineEnd(); }
    double playStart() const { return timeline().playStart(); }
    double playEnd() const { return timeline().playEnd(); }
    double displayTime(double t) const { return timeline().displayTime(t); }
    double displayLength() const { return timeline().displayLength(); }
    std::optional<CardKind> card(double t) const { return timeline().card(t); }
    double outputTime(double t) const { return timeline().outputTime(t); }
    double timelineTime(double outputTime) const { return timeline().timelineTime(outputTime); }
    double holdTime(CardKind kind) const { return timeline().holdTime(kind); }

    // ---- playback
    void play() { playback_.play(); }
    void pause() { playback_.pause(); }
    void togglePlay() { isPlaying() ? pause() : play(); }
    void seek(double t) { playback_.seek(t); }
    void showSettled();
    std::pair<double, double> setTrim(std::optional<double> start, std::optional<double> end);
    // One step of the frame loop, run on every display refresh.
    void tick() { playback_.tick(); }
    // The view that receives frameShown says so once it has put the frame it
    // was handed last on screen. A load's playback holds its clocks until its
    // first frame (at its start) is drawn by the next refresh, and with a view
    // until that view shows it.
    void framePresented() { playback_.framePresented(); }
    // Playing, with the clocks held until the first frame is on screen.
    bool waitsForFirstFrame() const { return s_.clocksWait; }
    // The last rendered frame (premultiplied BGRA as the engine wrote it); null before the first.
    std::shared_ptr<Surface> lastOutput() const { return frames_.lastOutput(); }
    // The last rendered frame as a picture; a null image before the first.
    QImage lastFrameImage() const { return frames_.lastFrameImage(); }
    // Frames rendered and put out so far.
    uint64_t framesRendered() const { return frames_.framesRendered(); }
    // A frame's render time in milliseconds, averaged: each new frame weighs a tenth.
    double renderMs() const { return frames_.renderMs(); }
    // Whether a frame is being drawn now: the next one out began before this moment.
    bool isDrawing() const { return frames_.isDrawing(); }
    // Writes the last rendered frame as a PNG file.
    Result<Ok, ExportError> writeSnapshot(const std::filesystem::path& file) const {
        return frames_.writeSnapshot(file);
    }
    PreviewFrames& frames() { return frames_; }
    // Whether the playhead runs on the scene clock (cards, pictures, a scene
    // longer than the recording) rather than on the player's.
    bool onSceneClock() const { return playback_.onSceneClock(); }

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
    // Thumbnails along a recording: `count`, or about two a second (14 to 60),
    // each decoded at the size it is shown (stripPictures). Decodes: any thread.
    static std::vector<Picture> makeFilmstrip(const MediaInput& media, std::optional<int> count = std::nullopt) {
        return previewFilmstrip(media, count);
    }
    static int filmstripCount(double duration) { return previewFilmstripCount(duration); }

    // ---- scene, overlays, look: what the project's fields send to the renderer
    void setBackground(const BackgroundChoice& choice) { pushes_.setBackground(choice); }
    void setCrop(const CropSettings& crop) { pushes_.setCrop(crop); }
    void setCensors(const std::vector<CensorRegion>& regions) { pushes_.setCensors(regions); }
    void setEdits(const std::optional<EditList>& edits) { pushes_.setEdits(edits); }
    void setCameraShots(const std::vector<CameraShot>& shots) { pushes_.setCameraShots(shots); }
    void setTouches(const TouchSet& touches) { pushes_.setTouches(touches); }
    void setPrimaryRotations(const std::vector<DeviceRotation>& rotations) { pushes_.setPrimaryRotations(rotations); }
    void setPrimaryFolds(const std::vector<DeviceFold>& folds) { pushes_.setPrimaryFolds(folds); }
    void setPrimaryPlacement(const PrimaryPlacement& placement) { pushes_.setPrimaryPlacement(placement); }
    void setPrimaryVisibleEnd(std::optional<double> end) { pushes_.setPrimaryVisibleEnd(end); }
    void setTitles(const std::vector<Title>& titles, const CardSettings& cards) { pushes_.setTitles(titles, cards); }
    void setCallouts(const std::vector<Callout>& callouts) { pushes_.setCallouts(callouts); }
    void setCaptions(const CaptionTrack& captions) { pushes_.setCaptions(captions); }
    MotionPreset motion() const { return pushes_.motion(); }
    const Style& style() const { return pushes_.style(); }
    std::optional<std::filesystem::path> environment() const { return pushes_.environment(); }
    std::optional<SceneOptions> scene() const { return pushes_.scene(); }
    // Whether the scene named by scene() is open and draws the frames.
    bool hasScenePlayback() const { return pushes_.hasScenePlayback(); }
    std::optional<CameraShot> bakeMotion(double length) { return pushes_.bakeMotion(length); }
    void setMotion(MotionPreset preset) { pushes_.setMotion(preset); }
    void setStyle(const Style& style) { pushes_.setStyle(style); }
    void setEnvironment(const std::optional<std::filesystem::path>& file) { pushes_.setEnvironment(file); }
    void setScene(const std::optional<SceneOptions>& options) { pushes_.setScene(options); }
    PreviewPushes& pushes() { return pushes_; }

    // ---- music
    void setAudio(const AudioSettings& settings) { playback_.setAudio(settings); }
    bool isMusicPlaying() const { return playback_.isMusicPlaying(); }
    bool hasMusicPlayer() const { return playback_.hasMusicPlayer(); }
    PreviewPlayback& playback() { return playback_; }

    // ---- extra devices and the foldable's outer screen
    // No file removes the outer screen; the same file with a new offset only
    // moves it in time. A new file opens on a worker; a later call outdates it.
    void setOuterVideo(const std::optional<std::filesystem::path>& file, double offset) {
        extras_.setOuterVideo(file, offset);
    }
    // Replaces the extra tracks; opens the media of new tracks and of tracks
    // whose file or cut changed (on a worker, the old media showing until
    // then), and drops the media of tracks that are gone.
    void setExtraTracks(const std::vector<DeviceTrack>& tracks) { extras_.setTracks(tracks); }
    std::vector<DeviceTrack> extraTracks() const { return extras_.tracks(); }
    double outerVideoOffset() const { return extras_.outerVideoOffset(); }
    bool hasOuterScreen() const { return extras_.hasOuterScreen(); }
    // For the track rows: filmstrip, poster, a device name guess and the media length.
    std::map<Uuid, std::vector<Picture>> extraFilmstrips() const { return extras_.filmstrips(); }
    std::map<Uuid, Picture> extraPosters() const { return extras_.posters(); }
    std::map<Uuid, std::string> extraDeviceNames() const { return extras_.deviceNames(); }
    std::map<Uuid, double> extraMediaDurations() const { return extras_.mediaDurations(); }
    QBindable<std::vector<DeviceTrack>> bindableExtraTracks() { return extras_.bindableTracks(); }

    // ---- where things are in the rendered picture (none without a renderer)
    std::optional<std::pair<float, float>> screenPoint(double x, double y) { return probes_.screenPoint(x, y); }
    std::optional<std::pair<float, float>> screenPoint(double contentTime, float x, float y) {
        return probes_.screenPoint(contentTime, x, y);
    }
    std::optional<Point> framePoint(float x, float y) { return probes_.framePoint(x, y); }
    std::optional<Point> framePoint(double contentTime, float x, float y) {
        return probes_.framePoint(contentTime, x, y);
    }
    std::optional<float> focusAt(float x, float y) { return probes_.focusAt(x, y); }
    std::optional<Point> extraFramePoint(const Uuid& trackID, float x, float y) {
        return probes_.extraFramePoint(trackID, x, y);
    }
    std::optional<std::pair<float, float>> extraScreenPoint(const Uuid& trackID, double x, double y) {
        return probes_.extraScreenPoint(trackID, x, y);
    }
    std::vector<DeviceSample> deviceSamples(const std::vector<double>& contentTimes, OutputAspect aspect) {
        return probes_.deviceSamples(contentTimes, aspect);
    }
    std::vector<Picture> videoFrames(const std::vector<double>& times, int maxSize) const {
        return probes_.videoFrames(times, maxSize);
    }
    Task<std::vector<Picture>> videoFrames(std::vector<double> times, int maxSize, CancelToken token) {
        return probes_.videoFrames(std::move(times), maxSize, std::move(token));
    }
    PreviewProbes& probes() { return probes_; }

    // ---- extra devices
    // Whether the track's media is open (it has a player or a picture).
    bool hasExtraState(const Uuid& id) const { return extras_.hasState(id); }
    bool extraPlayerPlaying(const Uuid& id) const { return extras_.playerPlaying(id); }
    PreviewExtras& extras() { return extras_; }

private:
    Scheduler& clock() const { return s_.clock(); }
    Workers& workers() const { return s_.workers(); }
    // Hands a drawn frame to the view.
    void present(const std::shared_ptr<Surface>& output);
    Task<> buildFilmstrip(LatestWork::Ticket ticket, MediaInput media);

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

#pragma once
// A window's live preview controller as its model reaches it (IPreview): the
// controller's loads and pictures awaited by the model's tasks, its failures worded
// by the model, its poster as a picture, and background and scene pushes
// older than one already given dropped. The window's canvas shows the same
// controller. Interface thread only.
#include <QImage>
#include <QProperty>
#include <QPropertyNotifier>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/preview/PreviewFaces.h"
#include "OstrelKit/preview/Preview.h"

namespace nimbalo {

class ControllerPreview final : public ostrel::IPreview {
public:
    explicit ControllerPreview(std::shared_ptr<ostrel::PreviewController> controller);
    ~ControllerPreview() override;

    const std::shared_ptr<ostrel::PreviewController>& controller() const { return controller_; }

    // ---- read by snapshots
    double trimStart() const override { return controller_->trimStart(); }
    double trimEnd() const override { return controller_->trimEnd(); }
    double duration() const override { return controller_->duration(); }
    bool isStill() const override { return controller_->isStill(); }
    double stillDuration() const override { return controller_->stillDuration; }
    void setTimingObserver(std::function<void()> observer) override;

    // ---- driven by the model
    void setStillDuration(double seconds) override { controller_->stillDuration = seconds; }
    void setTrim(double start, double end) override { controller_->setTrim(start, end); }
    void pause() override { controller_->playback().pause(); }
    ostrel::Task<> loadCut(ostrel::Footage footage, ostrel::EditList edits, ostrel::CancelToken token) override;
    void setErrorDescriber(std::function<std::string(std::exception_ptr)> describe) override;
    std::optional<std::string> error() const override { return controller_->error(); }

    // ---- what the preview shows now
    double time() const override { return controller_->time(); }
    bool isPlaying() const override { return controller_->isPlaying(); }
    bool playsReduced() const override { return controller_->playsReduced(); }
    bool reduceMotion() const override { return controller_->reduceMotion(); }
    void setReduceMotion(bool on) override { controller_->setReduceMotion(on); }
    std::string deviceName() const override { return controller_->deviceName(); }
    std::optional<QImage> poster() const override;
    std::vector<QImage> filmstrip() const override;
    bool hasRecordingAudio() const override { return controller_->hasRecordingAudio(); }
    std::optional<double> extraMediaDuration(const ostrel::Uuid& id) const override;
    std::optional<std::string> extraDeviceName(const ostrel::Uuid& id) const override;
    std::vector<ostrel::Rgb> palette() const override { return controller_->palette(); }
    ostrel::CardTiming cardTiming() const override { return controller_->timeline().cardTiming(); }
    double outputTime(double timelineTime) const override { return controller_->timeline().outputTime(timelineTime); }
    double timelineTime(double outputTime) const override { return controller_->timeline().timelineTime(outputTime); }
    std::optional<ostrel::CardKind> card(double t) const override { return controller_->timeline().card(t); }

    // ---- playback
    void play() override { controller_->playback().play(); }
    void seek(double t) override { controller_->playback().seek(t); }
    // Held, a playing preview stands at its playhead, still playing, and
    // draws the frame of that moment; let go, it plays on from there.
    void holdPlayback(bool held) { controller_->playback().hold(held); }
    void showSettled() override { controller_->showSettled(); }
    void setSeen(bool seen) override { controller_->frames().setSeen(seen); }
    void setExporting(bool on) override { controller_->frames().setExporting(on); }
    void holdPlayingLevel(std::optional<size_t> level) override { controller_->frames().holdPlayingLevel(level); }

    // ---- pushed values
    void setMotion(ostrel::MotionPreset preset) override { controller_->pushes().setMotion(preset); }
    void setAspect(ostrel::OutputAspect aspect) override { controller_->setAspect(aspect); }
    void setStyle(const ostrel::Style& style) override { controller_->pushes().setStyle(style); }
    void setEnvironment(const std::optional<std::filesystem::path>& file) override {
        controller_->pushes().setEnvironment(file);
    }
    void setAudio(const ostrel::AudioSettings& audio) override { controller_->playback().setAudio(audio); }
    void setTitles(const std::vector<ostrel::Title>& titles, const ostrel::CardSettings& cards) override {
        controller_->pushes().setTitles(titles, cards);
    }
    void setCallouts(const std::vector<ostrel::Callout>& callouts) override {
        controller_->pushes().setCallouts(callouts);
    }
    void setCaptions(const ostrel::CaptionTrack& captions) override { controller_->pushes().setCaptions(captions); }
    void setCameraShots(const std::vector<ostrel::CameraShot>& shots) override {
        controller_->pushes().setCameraShots(shots);
    }
    std::optional<ostrel::CameraShot> bakeMotion(double length) override {
        return controller_->pushes().bakeMotion(length);
    }
    void setCrop(const ostrel::CropSettings& crop) override { controller_->pushes().setCrop(crop); }
    void setExtraTracks(const std::vector<ostrel::DeviceTrack>& tracks) override {
        controller_->extras().setTracks(tracks);
    }
    void setPrimaryPlacement(const ostrel::PrimaryPlacement& placement) override {
        controller_->pushes().setPrimaryPlacement(placement);
    }
    void setPrimaryVisibleEnd(std::optional<double> end) override { controller_->pushes().setPrimaryVisibleEnd(end); }
    void setPrimaryRotations(const std::vector<ostrel::DeviceRotation>& rotations) override {
        controller_->pushes().setPrimaryRotations(rotations);
    }
    void setPrimaryFolds(const std::vector<ostrel::DeviceFold>& folds) override {
        controller_->pushes().setPrimaryFolds(folds);
    }
    void setOuterVideo(const std::optional<std::filesystem::path>& file, double offset) override {
        controller_->extras().setOuterVideo(file, offset);
    }
    void setCensors(const std::vector<ostrel::CensorRegion>& regions) override {
        controller_->pushes().setCensors(regions);
    }
    void setTouches(const ostrel::TouchSet& touches) override { controller_->pushes().setTouches(touches); }
    void setEdits(const std::optional<ostrel::EditList>& edits) override { controller_->pushes().setEdits(edits); }
    void setBackground(const ostrel::BackgroundChoice& choice, uint64_t sequence) override;
    void setScene(const std::optional<ostrel::SceneOptions>& options, uint64_t sequence) override;

    // ---- loading, playback and the playhead
    ostrel::Task<bool> loadFile(std::filesystem::path file, ostrel::CancelToken token) override;
    ostrel::Task<bool> loadFootage(ostrel::Footage footage, std::optional<ostrel::EditList> edits,
                                   ostrel::CancelToken token) override;
    double primaryDuration() const override { return controller_->timeline().primaryDuration; }
    ostrel::Size videoSize() const override { return controller_->videoSize(); }
    ostrel::Task<std::vector<ostrel::PreviewPicture>> videoFrames(std::vector<double> times, int maxSize,
                                                   ostrel::CancelToken token) override;
    void setTrimEnds(std::optional<double> start, std::optional<double> end) override {
        controller_->setTrim(start, end);
    }
    void togglePlay() override { controller_->playback().togglePlay(); }
    double introLength() const override { return controller_->timeline().cardTiming().intro; }
    double timelineEnd() const override { return controller_->timeline().timelineEnd(); }
    float playbackRate() const override { return controller_->playback().playbackRate(); }
    void setPlaybackRate(float rate) override { controller_->playback().setPlaybackRate(rate); }

    // ---- where the device stands
    std::vector<ostrel::DeviceSample> deviceSamples(const std::vector<double>& times,
                                                    ostrel::OutputAspect aspect) override {
        return controller_->probes().deviceSamples(times, aspect);
    }
    std::optional<ostrel::Point> screenPoint(double t, float x, float y) override;
    std::optional<ostrel::Point> framePoint(double t, float x, float y) override {
        return controller_->probes().framePoint(t, x, y);
    }
    float displayAspect() const override { return controller_->displayAspect(); }
    std::optional<ostrel::Point> framePointAtPlayhead(float x, float y) override {
        return controller_->probes().framePoint(x, y);
    }
    std::optional<ostrel::Point> screenPointAtPlayhead(double x, double y) override;
    std::optional<float> focusAt(float x, float y) override { return controller_->probes().focusAt(x, y); }
    std::optional<ostrel::Point> extraFramePoint(const ostrel::Uuid& track, float x, float y) override {
        return controller_->probes().extraFramePoint(track, x, y);
    }

    // ---- the frames as drawn
    bool drawsFrames() const override { return true; }
    QImage lastFrame() const override { return controller_->frames().lastFrameImage(); }
    std::function<QImage()> lastFrameReader() override;
    uint64_t framesRendered() const override { return controller_->frames().framesRendered(); }
    double renderMs() const override { return controller_->frames().renderMs(); }
    bool isDrawing() const override { return controller_->frames().isDrawing(); }
    bool showsCurrent() const override { return controller_->frames().showsCurrent(); }
    bool isFetchingPicture() const override { return controller_->frames().isFetchingPicture(); }
    bool isPreparingPlayback() const override { return controller_->frames().isPreparingPlayback(); }
    bool isMusicPlaying() const override { return controller_->playback().isMusicPlaying(); }

    // ---- the view that shows the frames
    void tick() override { controller_->playback().tick(); }
    void framePresented() override { controller_->playback().framePresented(); }
    std::shared_ptr<ostrel::Surface> lastOutput() const override { return controller_->frames().lastOutput(); }
    void setFrameShown(std::function<void()> shown) override;

    // ---- values the views follow
    QBindable<double> bindableTime() override { return controller_->bindableTime(); }
    QBindable<bool> bindableIsPlaying() override { return controller_->bindableIsPlaying(); }
    QBindable<double> bindableTrimStart() override { return controller_->bindableTrimStart(); }
    QBindable<double> bindableTrimEnd() override { return controller_->bindableTrimEnd(); }
    QBindable<double> bindableDuration() override { return controller_->bindableDuration(); }
    QBindable<std::vector<ostrel::PreviewPicture>> bindableFilmstrip() override { return controller_->bindableFilmstrip(); }
    QBindable<std::optional<std::string>> bindableError() override { return controller_->bindableError(); }
    QBindable<int> bindableWidth() override { return controller_->frames().bindableWidth(); }
    QBindable<int> bindableHeight() override { return controller_->frames().bindableHeight(); }

private:
    std::shared_ptr<ostrel::PreviewController> controller_;
    std::vector<QPropertyNotifier> timingWatch_;
    uint64_t backgroundSequence_ = 0;
    uint64_t sceneSequence_ = 0;
    // The poster's picture, made once per poster so that it stays the same picture.
    mutable ostrel::PreviewController::Picture posterFrame_;
    mutable QImage posterImage_;
    // The filmstrip's pictures, made once per filmstrip.
    mutable std::vector<ostrel::PreviewController::Picture> stripFrames_;
    mutable std::vector<QImage> stripImages_;
    // Last: cancelled before the controller goes, ending the loads awaited.
    ostrel::TaskScope tasks_;

    ostrel::Task<bool> answerLoad(ostrel::Task<bool> load, ostrel::CancelToken token);
};

}  // namespace nimbalo

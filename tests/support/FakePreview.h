#pragma once
// The one stand-in for the live preview in tests of the editor's model, its
// features and the agent tools: settable timing and playback state, a log of
// every call in order with the last value of each push kept, loads answered
// at once (reading the file for real) or held, and pictures answered by a
// function the test gives. The playhead, play state, trim and length are
// observed values: setting them notifies those watching, as makeFilmstrip
// does for the filmstrip.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QProperty>
#include <vector>

#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace fakes {

class FakePreview final : public ostrel::IPreview {
public:
    using Picture = ostrel::PreviewPicture;
    QProperty<double> trimStartValue{0};
    QProperty<double> trimEndValue{10};
    QProperty<double> durationValue{10};
    bool still = false;
    double stillDurationValue = 3;
    // When set, a cut's reload finishes only when the test calls finishReloads().
    bool holdReloads = false;
    std::vector<std::string> log;

    double trimStart() const override { return trimStartValue; }
    double trimEnd() const override { return trimEndValue; }
    double duration() const override { return durationValue; }
    bool isStill() const override { return still; }
    double stillDuration() const override { return stillDurationValue; }
    void setTimingObserver(std::function<void()> observer) override { observer_ = std::move(observer); }

    void setStillDuration(double seconds) override {
        log.push_back("setStillDuration");
        stillDurationValue = seconds;
        changed();
    }
    void setTrim(double start, double end) override {
        log.push_back("setTrim");
        trimStartValue = start;
        trimEndValue = end;
        changed();
    }
    void pause() override {
        log.push_back("pause");
        playing = false;
    }
    ostrel::Task<> loadCut(ostrel::Footage, ostrel::EditList, ostrel::CancelToken token) override {
        log.push_back("loadCut");
        if (!holdReloads) co_return;
        auto start = [this](std::function<void()> answer) { pending_.push_back(std::move(answer)); };
        co_await ostrel::answered<void>(token, start);
    }
    // The failure shown; setting it notifies those watching.
    QProperty<std::optional<std::string>> errorValue;
    std::optional<std::string> error() const override { return errorValue; }
    void setErrorDescriber(std::function<std::string(std::exception_ptr)> describe) override {
        describe_ = std::move(describe);
    }

    // ---- read by the model
    std::string deviceNameValue;
    QImage posterValue;
    std::vector<ostrel::Rgb> paletteValue;
    ostrel::CardTiming cardTimingValue{10};
    std::string deviceName() const override { return deviceNameValue; }
    std::optional<QImage> poster() const override {
        return posterValue.isNull() ? std::nullopt : std::optional<QImage>(posterValue);
    }
    std::vector<ostrel::Rgb> palette() const override { return paletteValue; }
    std::vector<QImage> filmstripValue;
    std::vector<QImage> filmstrip() const override { return filmstripValue; }
    // The recording's thumbnails are made: the filmstrip is these and those
    // watching it hear (setting filmstripValue alone tells no one).
    void makeFilmstrip(std::vector<QImage> images) {
        filmstripValue = std::move(images);
        std::vector<Picture> pictures;
        for (size_t i = 0; i < filmstripValue.size(); ++i)
            pictures.push_back(std::make_shared<const ostrel::VideoFrame>());
        filmstripPictures_ = std::move(pictures);
    }
    bool hasRecordingAudioValue = false;
    bool hasRecordingAudio() const override { return hasRecordingAudioValue; }
    std::map<ostrel::Uuid, double> extraMediaDurations;
    std::map<ostrel::Uuid, std::string> extraDeviceNames;
    std::optional<double> extraMediaDuration(const ostrel::Uuid& id) const override {
        const auto it = extraMediaDurations.find(id);
        return it == extraMediaDurations.end() ? std::nullopt : std::optional<double>(it->second);
    }
    std::optional<std::string> extraDeviceName(const ostrel::Uuid& id) const override {
        const auto it = extraDeviceNames.find(id);
        return it == extraDeviceNames.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    ostrel::CardTiming cardTiming() const override { return cardTimingValue; }


    // ---- pushed values: the log names each call, the last value is kept
    ostrel::MotionPreset motion{};
    ostrel::OutputAspect aspect{};
    ostrel::Style style;
    std::optional<std::filesystem::path> environment;
    ostrel::AudioSettings audio;
    std::vector<ostrel::Title> titles;
    ostrel::CardSettings cards;
    std::vector<ostrel::Callout> callouts;
    ostrel::CaptionTrack captions;
    std::vector<ostrel::CameraShot> shots;
    ostrel::CropSettings crop;
    std::vector<ostrel::DeviceTrack> extraTracks;
    ostrel::PrimaryPlacement placement;
    std::optional<double> visibleEnd;
    std::vector<ostrel::DeviceRotation> rotations;
    std::vector<ostrel::DeviceFold> folds;
    std::optional<std::filesystem::path> outerVideo;
    double outerOffset = 0;
    std::optional<ostrel::EditList> edits;
    // Applied backgrounds and scenes, in order; older pushes dropped.
    std::vector<ostrel::BackgroundChoice> backgrounds;
    std::vector<std::optional<ostrel::SceneOptions>> scenes;

    void setMotion(ostrel::MotionPreset v) override { note("setMotion", motion, v); }
    void setAspect(ostrel::OutputAspect v) override { note("setAspect", aspect, v); }
    void setStyle(const ostrel::Style& v) override { note("setStyle", style, v); }
    void setEnvironment(const std::optional<std::filesystem::path>& v) override {
        note("setEnvironment", environment, v);
    }
    void setAudio(const ostrel::AudioSettings& v) override { note("setAudio", audio, v); }
    void setTitles(const std::vector<ostrel::Title>& v, const ostrel::CardSettings& c) override {
        note("setTitles", titles, v);
        cards = c;
    }
    void setCallouts(const std::vector<ostrel::Callout>& v) override { note("setCallouts", callouts, v); }
    void setCaptions(const ostrel::CaptionTrack& v) override { note("setCaptions", captions, v); }
    void setCameraShots(const std::vector<ostrel::CameraShot>& v) override { note("setCameraShots", shots, v); }
    // Baked motions by the length asked; a length not in the table fails.
    std::map<double, ostrel::CameraShot> bakes;
    std::vector<double> bakesAsked;
    std::optional<ostrel::CameraShot> bakeMotion(double length) override {
        log.push_back("bakeMotion");
        bakesAsked.push_back(length);
        const auto it = bakes.find(length);
        return it == bakes.end() ? std::nullopt : std::optional<ostrel::CameraShot>(it->second);
    }
    void setCrop(const ostrel::CropSettings& v) override { note("setCrop", crop, v); }
    void setExtraTracks(const std::vector<ostrel::DeviceTrack>& v) override { note("setExtraTracks", extraTracks, v); }
    void setPrimaryPlacement(const ostrel::PrimaryPlacement& v) override { note("setPrimaryPlacement", placement, v); }
    void setPrimaryVisibleEnd(std::optional<double> v) override { note("setPrimaryVisibleEnd", visibleEnd, v); }
    void setPrimaryRotations(const std::vector<ostrel::DeviceRotation>& v) override {
        note("setPrimaryRotations", rotations, v);
    }
    void setPrimaryFolds(const std::vector<ostrel::DeviceFold>& v) override { note("setPrimaryFolds", folds, v); }
    void setOuterVideo(const std::optional<std::filesystem::path>& v, double offset) override {
        note("setOuterVideo", outerVideo, v);
        outerOffset = offset;
    }
    void setEdits(const std::optional<ostrel::EditList>& v) override { note("setEdits", edits, v); }
    void setBackground(const ostrel::BackgroundChoice& v, uint64_t sequence) override {
        log.push_back("setBackground");
        if (holdPushes) {
            heldPushes_.push_back([this, v, sequence] { applyBackground(v, sequence); });
            return;
        }
        applyBackground(v, sequence);
    }
    void setScene(const std::optional<ostrel::SceneOptions>& v, uint64_t sequence) override {
        log.push_back("setScene");
        if (holdPushes) {
            heldPushes_.push_back([this, v, sequence] { applyScene(v, sequence); });
            return;
        }
        applyScene(v, sequence);
    }
    uint64_t backgroundSequence = 0;
    uint64_t sceneSequence = 0;
    // When set, background and scene pushes wait until the test finishes
    // them, the newest first: a slow older push ends last.
    bool holdPushes = false;
    void finishPushesNewestFirst() {
        auto held = std::move(heldPushes_);
        heldPushes_.clear();
        for (auto it = held.rbegin(); it != held.rend(); ++it) (*it)();
    }

    // The user trims in the preview.
    void trimTo(double start, double end) {
        trimStartValue = start;
        trimEndValue = end;
        changed();
    }
    void finishReloads() {
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& done : pending) done();
    }
    std::string describe(std::exception_ptr e) const { return describe_ ? describe_(e) : std::string(); }

    // ---- loading and playback
    // Loads answer at once, reading the file for real, unless the test holds
    // them (then finishLoad answers the oldest held ones in any order) or
    // fixes the answer.
    bool holdLoads = false;
    std::optional<bool> loadAnswer;
    double primaryDurationValue = 10;
    ostrel::Size videoSizeValue;
    QProperty<double> timeValue{0};
    QProperty<bool> playing{false};
    bool reduced = false;  // playing draws lighter frames than a still one
    bool reduceMotionValue = false;
    double introValue = 0;
    double timelineEndValue = 10;
    std::vector<double> seeks;
    std::optional<ostrel::TouchSet> touchesSent;
    std::optional<std::vector<ostrel::CensorRegion>> censorsSent;
    std::vector<std::pair<std::optional<double>, std::optional<double>>> trimEnds;
    // Pictures answered to videoFrames, by the times asked.
    std::function<std::vector<Picture>(const std::vector<double>&)> frames;
    std::vector<double> framesAsked;
    int framesMaxSize = 0;  // the size of the last read
    // Held: reads wait until answerHeldFrames.
    bool holdFrames = false;
    std::vector<std::function<void()>> heldFrames;
    void answerHeldFrames() {
        auto held = std::move(heldFrames);
        heldFrames.clear();
        for (auto& answer : held) answer();
    }

    ostrel::Task<bool> loadFile(std::filesystem::path file, ostrel::CancelToken token) override {
        log.push_back("loadFile " + file.filename().string());
        co_return co_await heldLoad(ostrel::Footage::single(file, 0), token);
    }
    ostrel::Task<bool> loadFootage(ostrel::Footage footage, std::optional<ostrel::EditList>,
                                   ostrel::CancelToken token) override {
        log.push_back("loadFootage");
        co_return co_await heldLoad(footage, token);
    }
    size_t heldLoads() const { return held_.size(); }
    // Answers the held load at `index` (in the order the loads came).
    void finishLoad(size_t index) {
        Held h = std::move(held_.at(index));
        held_.erase(held_.begin() + std::ptrdiff_t(index));
        bool ok = false;
        if (loadAnswer) {
            ok = *loadAnswer;
        } else {
            auto input = ostrel::MediaInput::load(h.footage, stillDurationValue);
            ok = input.ok();
            if (ok) {
                still = input->isStill();
                durationValue = input->duration;
                primaryDurationValue = input->duration;
                videoSizeValue = ostrel::Size{input->pixelSize().width, input->pixelSize().height};
                trimStartValue = 0;
                trimEndValue = durationValue.value();
            }
        }
        h.done(ok);
    }
    double primaryDuration() const override { return primaryDurationValue; }
    ostrel::Size videoSize() const override { return videoSizeValue; }
    ostrel::Task<std::vector<Picture>> videoFrames(std::vector<double> times, int maxSize,
                                                   ostrel::CancelToken token) override {
        framesAsked = times;
        framesMaxSize = maxSize;
        auto start = [this, times](std::function<void(std::vector<Picture>)> done) {
            auto answer = [this, times, done = std::move(done)] {
                done(frames ? frames(times) : std::vector<Picture>(times.size()));
            };
            if (holdFrames)
                heldFrames.push_back(std::move(answer));
            else
                answer();
        };
        co_return co_await ostrel::answered<std::vector<Picture>>(token, start);
    }
    void setTouches(const ostrel::TouchSet& t) override {
        log.push_back("setTouches");
        touchesSent = t;
    }
    void setCensors(const std::vector<ostrel::CensorRegion>& regions) override {
        log.push_back("setCensors");
        censorsSent = regions;
    }
    void setTrimEnds(std::optional<double> start, std::optional<double> end) override {
        log.push_back("setTrimEnds");
        trimEnds.push_back({start, end});
        if (start) trimStartValue = *start;
        if (end) trimEndValue = *end;
        changed();
    }
    double time() const override { return timeValue; }
    bool isPlaying() const override { return playing; }
    bool playsReduced() const override { return playing && reduced; }
    bool reduceMotion() const override { return reduceMotionValue; }
    void setReduceMotion(bool on) override { reduceMotionValue = on; }
    void play() override {
        log.push_back("play");
        playing = true;
    }
    void togglePlay() override {
        log.push_back("togglePlay");
        playing = !playing;
    }
    void seek(double t) override {
        log.push_back("seek");
        seeks.push_back(t);
        timeValue = t;
    }
    void showSettled() override { log.push_back("showSettled"); }
    void setSeen(bool seen) override { log.push_back(seen ? "seen" : "unseen"); }
    double introLength() const override { return introValue; }
    double timelineEnd() const override { return timelineEndValue; }
    // Where the device stands, answered by functions the test gives; none: nothing.
    std::function<std::vector<ostrel::DeviceSample>(const std::vector<double>&, ostrel::OutputAspect)> samples;
    std::function<std::optional<ostrel::Point>(double, float, float)> toScreen;
    std::function<std::optional<ostrel::Point>(double, float, float)> toFrame;
    float displayAspectValue = 0.46f;
    // Each sampling run asked for: its shape and how many times.
    std::vector<std::pair<ostrel::OutputAspect, size_t>> samplesAsked;
    std::vector<ostrel::DeviceSample> deviceSamples(const std::vector<double>& times,
                                                    ostrel::OutputAspect aspect) override {
        samplesAsked.push_back({aspect, times.size()});
        return samples ? samples(times, aspect) : std::vector<ostrel::DeviceSample>{};
    }
    std::optional<ostrel::Point> screenPoint(double t, float x, float y) override {
        return toScreen ? toScreen(t, x, y) : std::nullopt;
    }
    std::optional<ostrel::Point> framePoint(double t, float x, float y) override {
        return toFrame ? toFrame(t, x, y) : std::nullopt;
    }
    float displayAspect() const override { return displayAspectValue; }
    float rateValue = 1;
    float playbackRate() const override { return rateValue; }
    void setPlaybackRate(float rate) override {
        log.push_back("setPlaybackRate");
        rateValue = rate;
    }
    std::optional<size_t> heldLevel;  // the playing level held
    void holdPlayingLevel(std::optional<size_t> level) override { heldLevel = level; }
    // Read-only: a view cannot set the fake's state through them.
    QBindable<double> bindableTime() override { return readOnly(timeValue); }
    QBindable<bool> bindableIsPlaying() override { return readOnly(playing); }
    QBindable<double> bindableTrimStart() override { return readOnly(trimStartValue); }
    QBindable<double> bindableTrimEnd() override { return readOnly(trimEndValue); }
    QBindable<double> bindableDuration() override { return readOnly(durationValue); }
    QBindable<std::vector<Picture>> bindableFilmstrip() override { return readOnly(filmstripPictures_); }
    QBindable<std::optional<std::string>> bindableError() override { return readOnly(errorValue); }
    // ---- the frames as drawn: none unless the test turns drawing on and
    // sets what the preview has drawn so far
    bool drawsFramesValue = false;
    uint64_t framesRenderedValue = 0;
    bool drawingValue = false;
    double renderMsValue = 0;
    QImage lastFrameValue;
    bool drawsFrames() const override { return drawsFramesValue; }
    QImage lastFrame() const override { return lastFrameValue; }
    uint64_t framesRendered() const override { return framesRenderedValue; }
    double renderMs() const override { return renderMsValue; }
    bool isDrawing() const override { return drawingValue; }
    bool preparingPlaybackValue = false;
    bool isPreparingPlayback() const override { return preparingPlaybackValue; }
    // Whether the last frame is of every change so far; unset: always.
    std::function<bool()> showsCurrentValue;
    bool showsCurrent() const override { return !showsCurrentValue || showsCurrentValue(); }
    QProperty<int> widthValue{1280};
    QProperty<int> heightValue{720};
    QBindable<int> bindableWidth() override { return readOnly(widthValue); }
    QBindable<int> bindableHeight() override { return readOnly(heightValue); }

private:
    struct Held {
        ostrel::Footage footage;
        std::function<void(bool)> done;
    };
    std::vector<Held> held_;
    // A load answered at once, or held until finishLoad.
    ostrel::Task<bool> heldLoad(ostrel::Footage footage, ostrel::CancelToken token) {
        auto start = [this, footage](std::function<void(bool)> answer) {
            held_.push_back({footage, std::move(answer)});
            if (!holdLoads) finishLoad(held_.size() - 1);
        };
        co_return co_await ostrel::answered<bool>(token, start);
    }

    QProperty<std::vector<Picture>> filmstripPictures_;
    std::function<void()> observer_;
    std::function<std::string(std::exception_ptr)> describe_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> heldPushes_;
    void applyBackground(const ostrel::BackgroundChoice& v, uint64_t sequence) {
        if (sequence <= backgroundSequence) return;
        backgroundSequence = sequence;
        backgrounds.push_back(v);
    }
    void applyScene(const std::optional<ostrel::SceneOptions>& v, uint64_t sequence) {
        if (sequence <= sceneSequence) return;
        sceneSequence = sequence;
        scenes.push_back(v);
    }
    void changed() {
        if (observer_) observer_();
    }
    template <class T>
    static QBindable<T> readOnly(const QProperty<T>& value) {
        return QBindable<T>(&value);
    }
    template <class T, class V>
    void note(const char* call, T& slot, const V& value) {
        log.push_back(call);
        slot = value;
    }

};

}  // namespace fakes

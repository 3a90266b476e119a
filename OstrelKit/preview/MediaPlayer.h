#pragma once
// The player of the live preview: the edited recording's frames read
// forward through the frame sources and its sound (or a music mix) mixed
// and pushed to an audio output as playback reaches it. Its clock is the
// preview's media clock, so pictures and sound follow the same time.
// Interface thread only.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "OstrelKit/media/AudioMixReader.h"
#include "OstrelKit/media/AudioTempo.h"
#include "OstrelKit/preview/AudioOutput.h"
#include "OstrelKit/preview/PreviewPorts.h"

namespace ostrel {

// The recording's own sound as a one-track mix from its start (cut like the
// pictures when it has an edit list); no tracks when it is silent.
AudioMix recordingSound(const MediaInput& media);
// The mix as heard from `seconds` on: everything earlier cut away, the rest
// moved earlier by that much.
AudioMix mixFrom(const AudioMix& mix, double seconds);

class MediaPlayer : public MoviePlayer {
public:
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr double kAhead = 0.2;  // seconds of sound queued ahead of the playhead

    // Pictures opened ahead serve the first frame within this many seconds
    // of their start; farther on, a reader opened there is quicker.
    static constexpr double kStartReach = 1.0;

    // A recording (its frames and sound) or, without media, a sound mix
    // alone; `start`: its pictures opened ahead (openPictures).
    MediaPlayer(Scheduler& clock, std::optional<MediaInput> media, AudioMix sound, double duration,
                std::unique_ptr<AudioOutput> output, PlayerStart start = {});
    // The pictures of `media` from item time `at` (clamped to the media), their
    // decoder opened and first frame read: what the first frame would wait
    // for. Any thread.
    static PlayerStart openPictures(const MediaInput& media, double at);
    ~MediaPlayer() override;

    bool hasItem() const override { return true; }
    double currentTime() const override;
    void play() override;
    void pause() override;
    float rate() const override { return playing_ ? defaultRate_ : 0; }
    void setDefaultRate(float rate) override;
    void seek(double seconds) override;
    void setVolume(float volume) override;
    std::shared_ptr<Surface> newFrame(double itemTime) override;
    SurfaceResult frameAt(double seconds) override;
    void pump() override;

    // Sample frames handed to the output since the last seek or play.
    int64_t framesQueued() const { return queued_; }

private:
    void restartSound();
    void feedSound();
    Result<size_t, ExportError> readStretched(size_t frames);

    Scheduler& clock_;
    std::optional<MediaInput> media_;
    AudioMix sound_;
    double duration_;
    std::unique_ptr<AudioOutput> output_;
    std::shared_ptr<SurfacePool> pool_ = std::make_shared<SurfacePool>();

    bool playing_ = false;
    float defaultRate_ = 1;
    double anchorTime_ = 0;   // item time at anchorClock_
    double anchorClock_ = 0;

    std::unique_ptr<FrameSource> video_;
    double videoStart_ = 0;
    double videoReached_ = -1;
    bool videoAhead_ = false;  // opened ahead and not read yet
    std::shared_ptr<Surface> shown_;

    std::unique_ptr<AudioMixReader> reader_;
    double soundStart_ = 0;  // item time of the reader's first sample
    int64_t queued_ = 0;
    std::vector<int16_t> samples_;
    // At a rate other than 1 the mix goes through the tempo filter, pitch kept.
    std::unique_ptr<SampleTempo> tempo_;
    std::vector<float> mixed_, stretched_;
    size_t stretchedAt_ = 0;  // frames of stretched_ handed out
    bool mixEnded_ = false;
};

}  // namespace ostrel

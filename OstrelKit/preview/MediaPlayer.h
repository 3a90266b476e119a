#pragma once
// The player of the live preview: the edited recording's frames read
// forward through the frame sources and its sound (or a music mix) decoded
// ahead by a SoundFeed that the audio output pulls at the device's pace.
// Its clock is the preview's media clock: the scheduler's time, held back to
// what the device has taken while it plays sound, so the pictures follow the
// sound and wait when it stalls. Without sound (a silent or muted item, no
// output) the scheduler alone keeps time. Interface thread only.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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
    // The clock runs at most this far past the sound the device has taken,
    // then waits for its next pull.
    static constexpr double kLead = 0.1;
    // An output that pulled nothing for this long while its feed had sound
    // ready has stopped: the scheduler keeps time from there.
    static constexpr double kStalled = 1.0;

    // Pictures opened ahead serve the first frame within this many seconds
    // of their start; farther on, a reader opened there is quicker.
    static constexpr double kStartReach = 1.0;

    // The recording's frames are read at most this large on their longer
    // side, playing and paused: a close-up draws part of the screen bigger
    // than the whole preview, so twice the preview keeps its detail there;
    // a recording that fits is read at its own size.
    static constexpr int kPictureSide = 2 * kPreviewLongestSide;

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
    std::shared_ptr<FrameCursor> frameCursor() override { return pictures_; }
    std::function<SurfaceResult()> frameReader(double seconds) override;
    void pump() override;

private:
    void restartSound();
    void stopSound();
    double soundTime() const;
    // Leaves the sound clock for the scheduler's at the time it reached.
    void keepTimeByScheduler();
    void stoppedPlaying();

    Scheduler& clock_;
    std::optional<MediaInput> media_;
    AudioMix sound_;
    double duration_;
    std::unique_ptr<AudioOutput> output_;
    std::shared_ptr<SurfacePool> pool_ = std::make_shared<SurfacePool>();

    bool playing_ = false;
    float defaultRate_ = 1;
    mutable double anchorTime_ = 0;  // item time at anchorClock_
    mutable double anchorClock_ = 0;

    std::shared_ptr<FrameCursor> pictures_;  // none for a sound mix
    class PausedReader;
    std::shared_ptr<PausedReader> paused_;  // made at the first paused read

    std::shared_ptr<SoundFeed> feed_;  // while the sound plays; shared with the output's thread
    bool soundDrives_ = false;         // the feed's pulls keep time
    double soundStart_ = 0;            // item time of the feed's first frame
    float volume_ = 1;
    // The frames the device had taken when last looked at, and the
    // scheduler's time they changed; the clock held back by the sound moves
    // its anchor to where it waited.
    mutable int64_t heardFrames_ = 0;
    mutable double heardAt_ = 0;
};

}  // namespace ostrel

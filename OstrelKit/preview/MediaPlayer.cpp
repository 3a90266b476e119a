#include "OstrelKit/preview/MediaPlayer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "OstrelKit/media/FrameSources.h"
#include "OstrelKit/media/PlanPlayer.h"
#include "OstrelKit/media/AudioMixBuilder.h"

namespace ostrel {

AudioMix recordingSound(const MediaInput& media) {
    AudioMix mix;
    if (media.isStill() || !media.asset || !media.asset->hasSound()) return mix;
    AudioTrack track;
    if (media.edits) {
        for (const EditedSoundPiece& p : PlanPlayer(*media.asset, *media.edits).sound())
            track.pieces.push_back({p.file, p.sourceIn, p.at, p.length, p.speed});
    } else {
        track.pieces = AudioMixBuilder::recordingPieces(*media.asset, 0, media.duration, 0);
    }
    mix.tracks.push_back(std::move(track));
    mix.hasRecordingAudio = true;
    return mix;
}

AudioMix mixFrom(const AudioMix& mix, double seconds) {
    const double t = std::max(seconds, 0.0);
    AudioMix out = mix;
    for (AudioTrack& track : out.tracks) {
        std::vector<AudioPiece> kept;
        for (AudioPiece p : track.pieces) {
            if (p.end() <= t) continue;
            if (p.at < t) {
                const double cut = t - p.at;
                if (p.file) p.sourceIn += cut * p.rate;
                p.length -= cut;
                p.at = 0;
            } else {
                p.at -= t;
            }
            kept.push_back(p);
        }
        track.pieces = std::move(kept);
        if (track.input) {
            track.input->volumeAt -= t;
            for (VolumeRamp& r : track.input->ramps) {
                r.start -= t;
                r.end -= t;
            }
        }
    }
    return out;
}

namespace {

// The recording's pictures read forward; going back opens a new reader there.
class RecordingPictures final : public FrameCursor {
public:
    RecordingPictures(MediaInput media, double duration, std::shared_ptr<SurfacePool> pool, PlayerStart start)
        : media_(std::move(media)), duration_(duration), pool_(std::move(pool)) {
        if (!start.pictures) return;
        video_ = std::move(start.pictures);
        videoStart_ = start.at;
        videoReached_ = start.at;
        videoAhead_ = true;
    }
    ~RecordingPictures() override {
        if (video_) video_->finish();
    }

    std::shared_ptr<Surface> newFrame(double itemTime) override {
        const bool aheadTooFar = videoAhead_ && itemTime > videoStart_ + MediaPlayer::kStartReach;
        videoAhead_ = false;
        if (!video_ || itemTime < videoReached_ || aheadTooFar) {
            if (video_) video_->finish();
            video_.reset();
            auto source = media_.makeSource(itemTime, std::max(duration_ - itemTime, 0.0), pool_, av::Reading::stream,
                                            MediaPlayer::kPictureSide, MediaInput::Fill::converted);
            if (!source) return nullptr;
            video_ = std::move(*source);
            videoStart_ = itemTime;
        }
        videoReached_ = itemTime;
        auto frame = video_->frame(itemTime - videoStart_);
        if (!frame || *frame == shown_) return nullptr;
        shown_ = *frame;
        return shown_;
    }

private:
    MediaInput media_;
    double duration_;
    std::shared_ptr<SurfacePool> pool_;
    std::unique_ptr<FrameSource> video_;
    double videoStart_ = 0;
    double videoReached_ = -1;
    bool videoAhead_ = false;  // opened ahead and not read yet
    std::shared_ptr<Surface> shown_;
};

}  // namespace

// The paused frames' reader, kept while the media stays: a frame a little
// after the one read before is read on from it, not from the recording's
// key frame before it again (a frame step).
class MediaPlayer::PausedReader {
public:
    PausedReader(MediaInput media, std::shared_ptr<SurfacePool> pool)
        : media_(std::move(media)), pool_(std::move(pool)) {}

    // The lets-go so far: a read asked before the last one keeps no reader.
    uint64_t letGos() const { return letGos_; }

    SurfaceResult read(double seconds, uint64_t askedAfter) {
        if (askedAfter != letGos_) return readAlone(seconds);
        std::unique_lock lock(lock_, std::try_to_lock);
        // Another read holds the kept reader: this one reads alone.
        if (!lock) return readAlone(seconds);
        const SurfaceResult frame = readKept(seconds);
        lock.unlock();
        // Let go while it read: the lets-go found the reader held.
        if (askedAfter != letGos_)
            if (std::unique_lock again(lock_, std::try_to_lock); again) forget();
        return frame;
    }

    // Lets the kept reader go, now or, while a read holds it, as that read ends.
    void letGo() {
        ++letGos_;
        std::unique_lock lock(lock_, std::try_to_lock);
        if (lock) forget();
    }

private:
    SurfaceResult readKept(double seconds) {
        if (kept_ && seconds > reached_ && seconds - reached_ <= kReadOnAtMost && seconds < keptEnd_) {
            auto frame = kept_->frame(seconds - kept_->origin());
            if (frame) {
                reached_ = seconds;
                return frame;
            }
        }
        forget();
        auto source = media_.makeSource(seconds, kSpan, pool_, av::Reading::oneAtATime, kPictureSide,
                                        MediaInput::Fill::converted);
        if (!source) return fail(source.error());
        auto* video = dynamic_cast<VideoFrameSource*>(source->get());
        auto frame = (*source)->frame(0);
        if (!frame || !video) {
            (*source)->finish();
            return frame;
        }
        source->release();
        kept_.reset(video);
        reached_ = seconds;
        keptEnd_ = seconds + kSpan;
        return frame;
    }

    // How far on a kept reader reads rather than opening at the new time,
    // and the span it is opened for.
    static constexpr double kReadOnAtMost = 0.5;
    static constexpr double kSpan = 2;

    SurfaceResult readAlone(double seconds) const {
        auto source = media_.makeSource(seconds, 0.05, pool_, av::Reading::oneAtATime, kPictureSide,
                                        MediaInput::Fill::converted);
        if (!source) return fail(source.error());
        auto frame = (*source)->frame(0);
        (*source)->finish();
        return frame;
    }
    void forget() {
        if (kept_) kept_->finish();
        kept_.reset();
    }

    const MediaInput media_;
    const std::shared_ptr<SurfacePool> pool_;
    std::mutex lock_;  // held by the read using the kept reader
    std::atomic<uint64_t> letGos_ = 0;
    std::unique_ptr<VideoFrameSource> kept_;
    double reached_ = 0;
    double keptEnd_ = 0;
};

MediaPlayer::MediaPlayer(Scheduler& clock, std::optional<MediaInput> media, AudioMix sound, double duration,
                         std::unique_ptr<AudioOutput> output, PlayerStart start)
    : clock_(clock),
      media_(std::move(media)),
      sound_(std::move(sound)),
      duration_(std::max(duration, 0.0)),
      output_(output ? std::move(output) : std::make_unique<NullAudioOutput>()) {
    if (!media_) return;
    if (start.pictures && start.pool) pool_ = start.pool;
    pictures_ = std::make_shared<RecordingPictures>(*media_, duration_, pool_, std::move(start));
}

PlayerStart MediaPlayer::openPictures(const MediaInput& media, double at) {
    PlayerStart start;
    start.at = std::clamp(std::isfinite(at) ? at : 0.0, 0.0, std::max(media.duration, 0.0));
    if (media.isStill()) return start;
    start.pool = std::make_shared<SurfacePool>();
    auto source = media.makeSource(start.at, std::max(media.duration - start.at, 0.0), start.pool, av::Reading::stream,
                                   kPictureSide, MediaInput::Fill::converted);
    // A failed open is left to the first frame, which reports it as it always did.
    if (source) start.pictures = std::move(*source);
    return start;
}

MediaPlayer::~MediaPlayer() { stopSound(); }

double MediaPlayer::currentTime() const {
    if (!playing_) return anchorTime_;
    if (soundDrives_) return soundTime();
    return std::min(anchorTime_ + (clock_.now() - anchorClock_) * double(defaultRate_), duration_);
}

double MediaPlayer::soundTime() const {
    const double now = clock_.now();
    const int64_t frames = feed_->framesPulled();
    if (frames != heardFrames_) {
        heardFrames_ = frames;
        heardAt_ = now;
    }
    // The scheduler runs the clock smoothly between the device's pulls (which
    // come in steps, some devices' in large ones); the sound bounds it: past
    // what the device has taken it waits for the device, as the pictures must
    // when the sound stalls.
    const double rate = defaultRate_;
    const double taken = soundStart_ + (double(frames) / kRate + kLead) * rate;
    double t = anchorTime_ + (now - anchorClock_) * rate;
    if (t > taken) {
        t = taken;
        anchorTime_ = t;
        anchorClock_ = now;
    }
    return std::min(t, duration_);
}

void MediaPlayer::keepTimeByScheduler() {
    anchorTime_ = currentTime();
    anchorClock_ = clock_.now();
    soundDrives_ = false;
}

void MediaPlayer::play() {
    if (playing_ || defaultRate_ <= 0) return;
    anchorClock_ = clock_.now();
    playing_ = true;
    // Playing moves on from where the paused frames were read.
    if (paused_) paused_->letGo();
    pool_->keepIdle(true);
    restartSound();
}

void MediaPlayer::pause() {
    if (!playing_) return;
    anchorTime_ = currentTime();
    playing_ = false;
    stopSound();
    stoppedPlaying();
}

void MediaPlayer::stoppedPlaying() {
    // Standing still shows one picture, read by the paused reader: the
    // playing decoder, its pictures and the spares it took turns with go.
    // Playing again opens a reader at the playhead, as after a seek.
    if (pictures_) pictures_ = std::make_shared<RecordingPictures>(*media_, duration_, pool_, PlayerStart{});
    pool_->keepIdle(false);
}

void MediaPlayer::setDefaultRate(float rate) {
    if (playing_) {
        anchorTime_ = currentTime();
        anchorClock_ = clock_.now();
    }
    defaultRate_ = rate;
    if (playing_) restartSound();
}

void MediaPlayer::seek(double seconds) {
    anchorTime_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, duration_);
    anchorClock_ = clock_.now();
    if (playing_) restartSound();
}

void MediaPlayer::setVolume(float volume) {
    const bool wasMuted = !(volume_ > 0);
    volume_ = volume;
    output_->setVolume(volume);
    // A muted player decodes no sound; one unmuted while playing starts it at the playhead.
    if (playing_ && wasMuted != !(volume > 0)) {
        anchorTime_ = currentTime();
        anchorClock_ = clock_.now();
        restartSound();
    }
}

void MediaPlayer::stopSound() {
    output_->stop();
    feed_.reset();
    soundDrives_ = false;
}

void MediaPlayer::restartSound() {
    stopSound();
    soundStart_ = anchorTime_;
    if (sound_.tracks.empty() || !(defaultRate_ > 0) || !(volume_ > 0) || soundStart_ >= duration_) return;
    // The feed decodes on its own thread from here on; rate 1 plays the mix as
    // it is, any other rate stretches it with the pitch kept.
    // The output plays in clock time, the mix in item time: `rate` item seconds a second.
    const int64_t frames = std::llround((duration_ - soundStart_) / double(defaultRate_) * kRate);
    feed_ = std::make_shared<SoundFeed>(mixFrom(sound_, soundStart_), double(defaultRate_), kRate, kChannels, frames);
    if (!output_->start(feed_)) {
        feed_.reset();  // nothing pulls: the scheduler keeps time and the pictures go on silently
        return;
    }
    soundDrives_ = true;
    heardFrames_ = 0;
    heardAt_ = clock_.now();
}

void MediaPlayer::pump() {
    if (!playing_) return;
    if (soundDrives_) {
        (void)currentTime();  // notes the latest pull
        // The sound ended before the item (a shorter track), or the device
        // stopped pulling though the feed has sound: the scheduler goes on.
        const bool stalled = clock_.now() - heardAt_ > kStalled && feed_->framesReady() > 0;
        if (feed_->ended() || stalled) keepTimeByScheduler();
    }
    if (currentTime() >= duration_) {
        anchorTime_ = duration_;
        playing_ = false;
        stopSound();
        stoppedPlaying();
        if (onEnd) onEnd();
    }
}

std::shared_ptr<Surface> MediaPlayer::newFrame(double itemTime) {
    return pictures_ ? pictures_->newFrame(itemTime) : nullptr;
}

std::function<SurfaceResult()> MediaPlayer::frameReader(double seconds) {
    if (!media_) return [] { return SurfaceResult(fail(ExportError::reader("no pictures in a sound mix"))); };
    if (!paused_) paused_ = std::make_shared<PausedReader>(*media_, pool_);
    // The reader is shared, not the player: the read may end after it.
    return [reader = paused_, seconds, asked = paused_->letGos()]() -> SurfaceResult {
        return reader->read(seconds, asked);
    };
}

}  // namespace ostrel

#include "OstrelKit/preview/MediaPlayer.h"

#include <algorithm>
#include <cmath>

#include "OstrelKit/media/PlanPlayer.h"
#include "OstrelKit/timeline/AudioMixBuilder.h"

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

MediaPlayer::MediaPlayer(PreviewClock& clock, std::optional<MediaInput> media, AudioMix sound, double duration,
                         std::unique_ptr<AudioOutput> output)
    : clock_(clock),
      media_(std::move(media)),
      sound_(std::move(sound)),
      duration_(std::max(duration, 0.0)),
      output_(output ? std::move(output) : std::make_unique<NullAudioOutput>()) {}

MediaPlayer::~MediaPlayer() {
    if (video_) video_->finish();
    output_->stop();
}

double MediaPlayer::currentTime() const {
    if (!playing_) return anchorTime_;
    return std::min(anchorTime_ + (clock_.now() - anchorClock_) * double(defaultRate_), duration_);
}

void MediaPlayer::play() {
    if (playing_ || defaultRate_ <= 0) return;
    anchorClock_ = clock_.now();
    playing_ = true;
    restartSound();
    feedSound();
}

void MediaPlayer::pause() {
    if (!playing_) return;
    anchorTime_ = currentTime();
    playing_ = false;
    output_->stop();
    reader_.reset();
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

void MediaPlayer::setVolume(float volume) { output_->setVolume(volume); }

void MediaPlayer::restartSound() {
    output_->stop();
    reader_.reset();
    queued_ = 0;
    soundStart_ = currentTime();
    // Sound at another speed would need stretching; the preview plays it only at rate 1.
    if (sound_.tracks.empty() || defaultRate_ != 1) return;
    reader_ = std::make_unique<AudioMixReader>(mixFrom(sound_, soundStart_), kRate, kChannels);
    output_->start(kRate, kChannels);
}

void MediaPlayer::feedSound() {
    if (!reader_) return;
    const double until = std::min(currentTime() + kAhead, duration_) - soundStart_;
    const int64_t wanted = int64_t(std::llround(until * kRate)) - queued_;
    if (wanted <= 0) return;
    samples_.clear();
    auto got = reader_->read(samples_, size_t(wanted));
    if (!got || *got == 0) {
        reader_.reset();  // the sound has ended, or cannot be read: the pictures go on
        return;
    }
    output_->write(samples_);
    queued_ += int64_t(*got);
}

void MediaPlayer::pump() {
    if (!playing_) return;
    feedSound();
    if (currentTime() >= duration_) {
        anchorTime_ = duration_;
        playing_ = false;
        output_->stop();
        reader_.reset();
        if (onEnd) onEnd();
    }
}

std::shared_ptr<Surface> MediaPlayer::newFrame(double itemTime) {
    if (!media_) return nullptr;
    // The reader goes forward only: going back opens a new one from there.
    if (!video_ || itemTime < videoReached_) {
        if (video_) video_->finish();
        video_.reset();
        auto source = media_->makeSource(itemTime, std::max(duration_ - itemTime, 0.0), pool_);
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

SurfaceResult MediaPlayer::frameAt(double seconds) {
    if (!media_) return fail(ExportError::reader("no pictures in a sound mix"));
    auto source = media_->makeSource(seconds, 0.05, pool_);
    if (!source) return fail(source.error());
    auto frame = (*source)->frame(0);
    (*source)->finish();
    return frame;
}

}  // namespace ostrel

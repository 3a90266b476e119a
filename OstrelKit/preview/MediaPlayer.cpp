#include "OstrelKit/preview/MediaPlayer.h"

#include <algorithm>
#include <cmath>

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

MediaPlayer::MediaPlayer(Scheduler& clock, std::optional<MediaInput> media, AudioMix sound, double duration,
                         std::unique_ptr<AudioOutput> output, PlayerStart start)
    : clock_(clock),
      media_(std::move(media)),
      sound_(std::move(sound)),
      duration_(std::max(duration, 0.0)),
      output_(output ? std::move(output) : std::make_unique<NullAudioOutput>()) {
    if (!media_ || !start.pictures) return;
    if (start.pool) pool_ = std::move(start.pool);
    video_ = std::move(start.pictures);
    videoStart_ = start.at;
    videoReached_ = start.at;
    videoAhead_ = true;
}

PlayerStart MediaPlayer::openPictures(const MediaInput& media, double at) {
    PlayerStart start;
    start.at = std::clamp(std::isfinite(at) ? at : 0.0, 0.0, std::max(media.duration, 0.0));
    if (media.isStill()) return start;
    start.pool = std::make_shared<SurfacePool>();
    auto source = media.makeSource(start.at, std::max(media.duration - start.at, 0.0), start.pool);
    // A failed open is left to the first frame, which reports it as it always did.
    if (source) start.pictures = std::move(*source);
    return start;
}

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
    tempo_.reset();
    stretched_.clear();
    stretchedAt_ = 0;
    mixEnded_ = false;
    if (sound_.tracks.empty() || !(defaultRate_ > 0)) return;
    // Rate 1 plays the mix as it is; any other rate stretches it with the pitch kept.
    if (defaultRate_ != 1) {
        tempo_ = SampleTempo::open(defaultRate_, kRate, kChannels);
        if (!tempo_) return;  // played silently: the pictures go on
    }
    reader_ = std::make_unique<AudioMixReader>(mixFrom(sound_, soundStart_), kRate, kChannels);
    output_->start(kRate, kChannels);
}

void MediaPlayer::feedSound() {
    if (!reader_) return;
    // The output plays in clock time, the mix in item time: `rate` item seconds a second.
    const double rate = defaultRate_;
    const double until = (std::min(currentTime() + kAhead * rate, duration_) - soundStart_) / rate;
    const int64_t wanted = int64_t(std::llround(until * kRate)) - queued_;
    if (wanted <= 0) return;
    samples_.clear();
    auto got = tempo_ ? readStretched(size_t(wanted)) : reader_->read(samples_, size_t(wanted));
    if (!got || *got == 0) {
        reader_.reset();  // the sound has ended, or cannot be read: the pictures go on
        return;
    }
    output_->write(samples_);
    queued_ += int64_t(*got);
}

Result<size_t, ExportError> MediaPlayer::readStretched(size_t frames) {
    constexpr size_t kBlock = 1024;  // mixed frames handed to the filter at a time
    // The filter keeps back part of its last window when it ends: a tenth of a
    // second of silence after the mix pushes the mix's own end out.
    constexpr size_t kTail = kRate / 10;
    const size_t ch = kChannels;
    while (stretched_.size() / ch - stretchedAt_ < frames && !mixEnded_) {
        mixed_.clear();
        auto got = reader_->read(mixed_, kBlock);
        if (!got) return fail(got.error());
        mixEnded_ = *got == 0;
        if (mixEnded_) mixed_.assign(kTail * ch, 0.0f);
        if (!tempo_->stretch(mixed_, mixEnded_, stretched_))
            return fail(ExportError::reader("cannot change the speed of the sound"));
    }
    const size_t n = std::min(frames, stretched_.size() / ch - stretchedAt_);
    appendPcm16(std::span(stretched_).subspan(stretchedAt_ * ch, n * ch), samples_);
    stretchedAt_ += n;
    if (stretchedAt_ * ch == stretched_.size()) {
        stretched_.clear();
        stretchedAt_ = 0;
    }
    return n;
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
    const bool aheadTooFar = videoAhead_ && itemTime > videoStart_ + kStartReach;
    videoAhead_ = false;
    if (!video_ || itemTime < videoReached_ || aheadTooFar) {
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

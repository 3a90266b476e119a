#include "OstrelKit/preview/SoundFeed.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "OstrelKit/media/AudioMixReader.h"
#include "OstrelKit/media/AudioTempo.h"

namespace ostrel {

namespace {

constexpr size_t kFeedBlock = 1024;  // mixed frames decoded at a time

// The mix as the output hears it: read as it is at speed 1, else through the
// tempo filter. Lives on the decoder's thread.
class StretchedMix {
public:
    StretchedMix(AudioMix mix, double speed, int rate, int channels)
        : reader_(std::move(mix), rate, channels), channels_(size_t(channels)), rate_(size_t(rate)) {
        if (speed != 1) {
            tempo_ = SampleTempo::open(speed, rate, channels);
            failed_ = !tempo_;  // heard as silence: the pictures go on
        }
    }

    // Appends up to `frames` frames; 0 at the end or when the mix cannot be read.
    size_t read(std::vector<int16_t>& out, size_t frames) {
        if (failed_) return 0;
        if (!tempo_) {
            auto got = reader_.read(out, frames);
            return got ? *got : 0;
        }
        // The filter keeps back part of its last window when it ends: a tenth
        // of a second of silence after the mix pushes the mix's own end out.
        const size_t tail = rate_ / 10;
        while (stretched_.size() / channels_ - stretchedAt_ < frames && !mixEnded_) {
            mixed_.clear();
            auto got = reader_.read(mixed_, kFeedBlock);
            if (!got) return 0;
            mixEnded_ = *got == 0;
            if (mixEnded_) mixed_.assign(tail * channels_, 0.0f);
            if (!tempo_->stretch(mixed_, mixEnded_, stretched_)) return 0;
        }
        const size_t n = std::min(frames, stretched_.size() / channels_ - stretchedAt_);
        appendPcm16(std::span(stretched_).subspan(stretchedAt_ * channels_, n * channels_), out);
        stretchedAt_ += n;
        if (stretchedAt_ * channels_ == stretched_.size()) {
            stretched_.clear();
            stretchedAt_ = 0;
        }
        return n;
    }

private:
    AudioMixReader reader_;
    size_t channels_, rate_;
    std::unique_ptr<SampleTempo> tempo_;
    bool failed_ = false;
    std::vector<float> mixed_, stretched_;
    size_t stretchedAt_ = 0;  // frames of stretched_ handed out
    bool mixEnded_ = false;
};

}  // namespace

SoundFeed::SoundFeed(AudioMix mix, double speed, int rate, int channels, int64_t frames)
    : rate_(std::max(rate, 1)),
      channels_(std::clamp(channels, 1, 8)),
      ring_(size_t(std::ceil(kAhead * rate_)) * size_t(channels_)),
      mix_(std::move(mix)),
      speed_(speed),
      limit_(std::max<int64_t>(frames, 0)),
      decoder_([this](std::stop_token stop) { decode(stop); }) {}

SoundFeed::~SoundFeed() {
    decoder_.request_stop();  // wakes the decoder where it waits for room
    decoder_.join();
}

void SoundFeed::decode(std::stop_token stop) {
    // Opening the files and reading them happen here, never on the thread that pulls.
    StretchedMix mix(std::move(mix_), speed_, rate_, channels_);
    std::vector<int16_t> block;
    const size_t ch = size_t(channels_);
    int64_t made = 0;
    while (!stop.stop_requested()) {
        block.clear();
        const size_t got = mix.read(block, size_t(std::min<int64_t>(int64_t(kFeedBlock), limit_ - made)));
        made += int64_t(got);
        size_t done = 0;
        while (done < got * ch) {
            std::unique_lock hold(lock_);
            if (!changed_.wait(hold, stop, [&] { return size_ < ring_.size(); })) return;
            const size_t n = std::min(got * ch - done, ring_.size() - size_);
            for (size_t i = 0; i < n; ++i) ring_[(head_ + size_ + i) % ring_.size()] = block[done + i];
            size_ += n;
            done += n;
            changed_.notify_all();
        }
        if (got == 0) break;
    }
    std::lock_guard hold(lock_);
    decoded_ = true;
    changed_.notify_all();
}

size_t SoundFeed::take(std::span<int16_t> out) {
    const size_t ch = size_t(channels_);
    const size_t frames = std::min(out.size() / ch, size_ / ch);
    for (size_t i = 0; i < frames * ch; ++i) out[i] = ring_[(head_ + i) % ring_.size()];
    head_ = (head_ + frames * ch) % ring_.size();
    size_ -= frames * ch;
    pulled_ += int64_t(frames);
    changed_.notify_all();
    return frames;
}

size_t SoundFeed::pull(std::span<int16_t> out) {
    std::lock_guard hold(lock_);
    return take(out);
}

size_t SoundFeed::pullWaiting(std::span<int16_t> out, std::chrono::milliseconds limit) {
    std::unique_lock hold(lock_);
    const size_t wanted = std::min(out.size() / size_t(channels_) * size_t(channels_), ring_.size());
    changed_.wait_for(hold, limit, [&] { return size_ >= wanted || decoded_; });
    return take(out);
}

int64_t SoundFeed::framesReady() const {
    std::lock_guard hold(lock_);
    return int64_t(size_ / size_t(channels_));
}

bool SoundFeed::ended() const {
    std::lock_guard hold(lock_);
    return decoded_ && size_ == 0;
}

}  // namespace ostrel

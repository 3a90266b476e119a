#pragma once
// The sound of one stretch of playback: a mix decoded ahead on a thread of
// the feed's own into a ring of interleaved 16-bit samples, which the sound
// output pulls from at the device's pace. The frames it has handed out are
// the player's clock, so pictures follow what the device asked for. Made and
// dropped on the interface thread; pulled on the output's thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "OstrelKit/timeline/AudioMix.h"

namespace ostrel {

class SoundFeed {
public:
    // Seconds of sound the decoder keeps ready ahead of the output.
    static constexpr double kAhead = 1.0;

    // Plays `mix` from its start for `frames` output frames at most; a speed
    // other than 1 goes through the tempo filter with the pitch kept. The
    // decoder starts at once.
    SoundFeed(AudioMix mix, double speed, int rate, int channels, int64_t frames);
    // Stops the decoder and joins its thread.
    ~SoundFeed();
    SoundFeed(const SoundFeed&) = delete;
    SoundFeed& operator=(const SoundFeed&) = delete;

    int rate() const { return rate_; }
    int channels() const { return channels_; }

    // Copies the whole frames ready now, up to what `out` holds, and answers
    // how many; never waits for the decoder. Any thread.
    size_t pull(std::span<int16_t> out);
    // The same, waiting up to `limit` for the frames asked or the end.
    size_t pullWaiting(std::span<int16_t> out, std::chrono::milliseconds limit);

    // Frames handed out so far: the sound clock, in output frames.
    int64_t framesPulled() const { return pulled_.load(); }
    // Frames decoded and not yet pulled.
    int64_t framesReady() const;
    // The decoder has reached the end of the mix (or could not read it) and
    // every frame it made was pulled.
    bool ended() const;

private:
    void decode(std::stop_token stop);
    size_t take(std::span<int16_t> out);

    const int rate_;
    const int channels_;
    mutable std::mutex lock_;
    std::condition_variable_any changed_;
    std::vector<int16_t> ring_;  // capacity kAhead seconds
    size_t head_ = 0;            // first ready sample
    size_t size_ = 0;            // ready samples
    bool decoded_ = false;       // the decoder made its last frame
    std::atomic<int64_t> pulled_{0};
    AudioMix mix_;  // the decoder's alone once it runs
    double speed_;
    int64_t limit_;
    std::jthread decoder_;  // last: started once everything above is ready
};

}  // namespace ostrel

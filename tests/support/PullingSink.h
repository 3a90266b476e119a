#pragma once
// A sound output that pulls like a device: one slice of its feed every
// period of a stepped scheduler, noting each slice (when, how much asked,
// how much got) and keeping every sample. Time is the scheduler's; the feed
// still decodes on its own thread, so a pull waits (with a generous limit)
// for the frames it asks for, as a device finds a decoder that stays ahead.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "OstrelKit/preview/AudioOutput.h"
#include "VirtualScheduler.h"

namespace fakes {

class PullingSink : public ostrel::AudioOutput {
public:
    struct Pull {
        double at;          // scheduler time
        size_t asked, got;  // frames
    };
    // What the sink heard since its last start.
    struct Heard {
        std::vector<int16_t> samples;
        std::vector<Pull> pulls;
        int rate = 0, channels = 0, starts = 0, stops = 0;
        float volume = 1;
        bool holding = false;  // the device takes nothing at its turns (a stalled sound server)
        double seconds() const { return channels && rate ? double(samples.size()) / channels / rate : 0; }
        std::vector<float> levels() const {
            std::vector<float> out(samples.size());
            for (size_t i = 0; i < samples.size(); ++i) out[i] = float(samples[i]) / 32768.0f;
            return out;
        }
    };

    PullingSink(VirtualScheduler& clock, std::shared_ptr<Heard> heard, double period = 0.01)
        : clock_(clock), heard_(std::move(heard)), period_(period) {}
    ~PullingSink() override { timer_.cancel(); }

    bool start(std::shared_ptr<ostrel::SoundFeed> feed) override {
        timer_.cancel();
        feed_ = std::move(feed);
        heard_->samples.clear();
        heard_->pulls.clear();
        heard_->rate = feed_->rate();
        heard_->channels = feed_->channels();
        heard_->starts++;
        schedule();
        return true;
    }
    void stop() override {
        timer_.cancel();
        feed_.reset();
        heard_->stops++;
    }
    void setVolume(float volume) override { heard_->volume = volume; }

private:
    void schedule() {
        timer_ = clock_.after(period_, [this] { pull(); });
    }
    void pull() {
        if (!feed_) return;
        if (heard_->holding) return schedule();
        const size_t frames = size_t(period_ * feed_->rate() + 0.5);
        slice_.assign(frames * size_t(feed_->channels()), 0);
        const size_t got = feed_->pullWaiting(slice_, std::chrono::seconds(20));
        heard_->pulls.push_back({clock_.now(), frames, got});
        heard_->samples.insert(heard_->samples.end(), slice_.begin(),
                               slice_.begin() + ptrdiff_t(got * size_t(feed_->channels())));
        if (got == 0 && feed_->ended()) return;  // played out: the device goes idle
        schedule();
    }

    VirtualScheduler& clock_;
    std::shared_ptr<Heard> heard_;
    double period_;
    std::shared_ptr<ostrel::SoundFeed> feed_;
    std::vector<int16_t> slice_;
    ostrel::TimerHandle timer_;
};

}  // namespace fakes

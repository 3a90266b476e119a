#include "OstrelKit/preview/PlaybackQuality.h"

#include <algorithm>

namespace ostrel {

void PlaybackQuality::setDeepest(size_t level) {
    deepest_ = std::min(level, kLevels.size() - 1);
    if (level_ > deepest_) level_ = deepest_;
    wantsDeeper_ = false;
}

size_t PlaybackQuality::levelFitting(double seconds, double period) const {
    // By the levels' costs: a frame of `seconds` here, drawn at each deeper level.
    for (size_t l = level_ + 1; l < deepest_; ++l)
        if (seconds * kLevels[l].cost / kLevels[level_].cost < 0.8 * period) return l;
    return deepest_;
}

void PlaybackQuality::drawn(double seconds, double period) {
    if (sinceUp_ >= 0) ++sinceUp_;
    if (seconds > 1.5 * period) {
        fast_ = 0;
        // The lighter of the run's frames: one hitch does not take it deeper.
        slowLeast_ = slow_ == 0 ? seconds : std::min(slowLeast_, seconds);
        if (++slow_ >= kSlowRun && level_ == deepest_) wantsDeeper_ = true;
        if (slow_ >= kSlowRun && level_ < deepest_) {
            // Overran straight after stepping up: that level waits longer next time.
            if (sinceUp_ >= 0 && sinceUp_ <= 2 * kSlowRun)
                fastNeeded_[level_] = std::min(2 * fastNeeded_[level_], kLongestFastRun);
            level_ = levelFitting(slowLeast_, period);
            slow_ = 0;
            sinceUp_ = -1;
        }
        return;
    }
    slow_ = 0;
    // Up a step only when the frame would still take under 80% of the
    // refresh there, by the levels' costs.
    const double up = level_ > 0 ? seconds * kLevels[level_ - 1].cost / kLevels[level_].cost : 0;
    if (level_ > 0 && up < 0.8 * period) {
        if (++fast_ >= fastNeeded_[level_ - 1]) {
            --level_;
            fast_ = 0;
            sinceUp_ = 0;
        }
    } else {
        fast_ = 0;
    }
}

}  // namespace ostrel

#include "OstrelKit/preview/PlaybackQuality.h"

#include <algorithm>

namespace ostrel {

void PlaybackQuality::setDeepest(size_t level) {
    deepest_ = std::min(level, kLevels.size() - 1);
    if (level_ > deepest_) level_ = deepest_;
    wantsDeeper_ = false;
}

size_t PlaybackQuality::deepestByRefresh() const { return std::min(deepest_, kDeepestByRefresh); }

size_t PlaybackQuality::levelFitting(double seconds, double period) const {
    // By the levels' costs: a frame of `seconds` here, drawn at each deeper level.
    const size_t deepest = deepestByRefresh();
    for (size_t l = level_ + 1; l < deepest; ++l)
        if (seconds * kLevels[l].cost / kLevels[level_].cost < 0.8 * period) return l;
    return deepest;
}

void PlaybackQuality::stepDown(size_t to, int upRun) {
    // Missed straight after stepping up: that level waits longer next time.
    if (sinceUp_ >= 0 && sinceUp_ <= upRun) fastNeeded_[level_] = std::min(2 * fastNeeded_[level_], kLongestFastRun);
    level_ = to;
    slow_ = 0;
    fast_ = 0;
    sinceUp_ = -1;
    budgetFrames_ = 0;
    budgetSeconds_ = 0;
}

void PlaybackQuality::weighBudget(double seconds, double period) {
    const size_t below = level_ + 1;
    // A frame within the refresh's rule ends the run: no budget is missed
    // while frames come that fast.
    if (below >= kLevels.size() || kLevels[below].budget <= 0 || seconds <= 1.5 * period) {
        budgetFrames_ = 0;
        budgetSeconds_ = 0;
        return;
    }
    budgetSeconds_ += seconds;
    if (++budgetFrames_ < kBudgetRun) return;
    // The run's pictures a second, not its slowest frame: playing near the
    // budget with a few hitches among the frames keeps this level.
    const bool missed = budgetSeconds_ > budgetFrames_ / kLevels[below].budget;
    budgetFrames_ = 0;
    budgetSeconds_ = 0;
    if (!missed) return;
    if (below > deepest_)
        wantsDeeper_ = true;
    else
        stepDown(below, kBudgetRun);
}

void PlaybackQuality::drawn(double seconds, double period) {
    if (sinceUp_ >= 0) ++sinceUp_;
    const size_t weighed = level_;
    weighBudget(seconds, period);
    if (level_ != weighed) return;
    // A rung entered by its budget goes no deeper by the refresh, and is
    // left by its budget's period rather than the refresh's.
    const double budget = kLevels[level_].budget;
    if (budget <= 0 && seconds > 1.5 * period) {
        fast_ = 0;
        // The lighter of the run's frames: one hitch does not take it deeper.
        slowLeast_ = slow_ == 0 ? seconds : std::min(slowLeast_, seconds);
        ++slow_;
        // Past the refresh's levels, only a missed budget asks for more.
        if (slow_ >= kSlowRun && level_ == deepest_ && level_ < kDeepestByRefresh) wantsDeeper_ = true;
        if (slow_ >= kSlowRun && level_ < deepestByRefresh()) stepDown(levelFitting(slowLeast_, period), 2 * kSlowRun);
        return;
    }
    slow_ = 0;
    // Up a step only when the frame would still take under 80% of the
    // refresh (or of the budget's period) there, by the levels' costs.
    const double room = budget > 0 ? 1 / budget : period;
    const double up = level_ > 0 ? seconds * kLevels[level_ - 1].cost / kLevels[level_].cost : 0;
    if (level_ > 0 && up < 0.8 * room) {
        if (++fast_ >= fastNeeded_[level_ - 1]) {
            --level_;
            fast_ = 0;
            sinceUp_ = 0;
            budgetFrames_ = 0;
            budgetSeconds_ = 0;
        }
    } else {
        fast_ = 0;
    }
}

}  // namespace ostrel

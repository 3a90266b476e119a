#include "NimbaloApp/editing/suggestions/SuggestedZooms.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "NimbaloApp/editing/selection/TapSearch.h"

namespace nimbalo::SuggestedZooms {

namespace {

// The camera moves' windows, merged and in time order, so each candidate
// costs a binary search rather than a pass over every move.
class ShotWindows {
public:
    explicit ShotWindows(const Input& in) {
        spans_.reserve(in.shots.size());
        for (const auto& shot : in.shots)
            spans_.push_back(
                {in.trimStart + shot.start - kShotMargin, in.trimStart + shot.start + shot.duration + kShotMargin});
        std::sort(spans_.begin(), spans_.end());
        size_t kept = 0;
        for (const auto& span : spans_) {
            if (kept > 0 && span.first <= spans_[kept - 1].second)
                spans_[kept - 1].second = std::max(spans_[kept - 1].second, span.second);
            else
                spans_[kept++] = span;
        }
        spans_.resize(kept);
    }
    // Inside a window, its ends included.
    bool contain(double t) const {
        auto after = std::upper_bound(spans_.begin(), spans_.end(), t,
                                      [](double v, const std::pair<double, double>& s) { return v < s.first; });
        return after != spans_.begin() && t <= std::prev(after)->second;
    }

private:
    std::vector<std::pair<double, double>> spans_;
};

struct Skips {
    const Input& in;
    ShotWindows windows{in};

    bool dismissed(double t) const {
        const auto k = key(t);
        return k && in.dismissed.count(*k) > 0;
    }
    bool skipped(double t) const { return dismissed(t) || windows.contain(t); }
};

std::vector<double> taps(const Input& in) {
    const Skips skips{in};
    std::vector<double> out;
    for (const auto& track : in.touches.tracks) {
        if (ostrel::isDrag(track)) continue;
        const auto t = TapSearch::edited(ostrel::beginTime(track), in.edits);
        if (!t) continue;
        if (*t < in.trimStart + kTapAfterStart || *t > in.trimEnd - kTapBeforeEnd) continue;
        if (skips.skipped(*t)) continue;
        // Only the last kept one counts: taps are taken in their stored order.
        if (!out.empty() && *t - out.back() < kTapSpacing) continue;
        out.push_back(*t);
    }
    return out;
}

std::vector<double> screenChanges(const Input& in) {
    std::vector<const ScreenActivity*> order;
    order.reserve(in.activities.size());
    for (const auto& a : in.activities) order.push_back(&a);
    std::stable_sort(order.begin(), order.end(), [](const ScreenActivity* a, const ScreenActivity* b) {
        if (a->kind != b->kind) return a->kind < b->kind;
        return a->start < b->start;
    });
    const Skips skips{in};
    std::vector<double> out;
    for (const ScreenActivity* a : order) {
        const auto t = TapSearch::edited(a->start, in.edits);
        if (!t) continue;
        if (*t < in.trimStart + kChangeAfterStart || *t > in.trimEnd - kChangeBeforeEnd) continue;
        if (skips.skipped(*t)) continue;
        const bool crowded =
            std::any_of(out.begin(), out.end(), [&](double other) { return std::fabs(other - *t) < kChangeSpacing; });
        if (crowded) continue;
        out.push_back(*t);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<double> compute(const Input& in) { return in.touches.isEmpty() ? screenChanges(in) : taps(in); }

std::optional<int64_t> key(double t) {
    const double hundredths = t * 100;
    if (!std::isfinite(hundredths) || std::fabs(hundredths) > 9e18) return std::nullopt;
    return int64_t(std::llround(hundredths));
}

}  // namespace nimbalo::SuggestedZooms

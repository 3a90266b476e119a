#include "NimbaloApp/editing/selection/TapSearch.h"

#include <cmath>

namespace nimbalo::TapSearch {

std::optional<double> edited(double source, const std::optional<ostrel::EditList>& edits) {
    if (!edits) return source;
    return edits->editedTime(source);
}

std::optional<size_t> tap(const ostrel::TouchSet& touches, const std::optional<ostrel::EditList>& edits, double t) {
    for (size_t i = 0; i < touches.tracks.size(); ++i) {
        const auto at = edited(ostrel::beginTime(touches.tracks[i]), edits);
        if (at && std::abs(*at - t) < kTolerance) return i;
    }
    return std::nullopt;
}

std::optional<size_t> activity(const std::vector<ScreenActivity>& activities,
                               const std::optional<ostrel::EditList>& edits, double t) {
    for (size_t i = 0; i < activities.size(); ++i) {
        const auto at = edited(activities[i].start, edits);
        if (at && std::abs(*at - t) < kTolerance) return i;
    }
    return std::nullopt;
}

}  // namespace nimbalo::TapSearch

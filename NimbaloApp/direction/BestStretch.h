#pragma once
// The stretch of the trimmed recording where the most happens, and the
// closing card turned into an end card: shapes the make-video run gives a
// video inside its own undo step.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/recording/RecordingPorts.h"

namespace nimbalo {

class AppModel;

struct Stretch {
    double from = 0;  // seconds from the trim start
    double to = 0;
    bool operator==(const Stretch&) const = default;
};

// The window of `length` over event times (seconds from the trim start) on a
// quarter-second grid counting the most events, its first 0.4 s and last
// 2 s left out of the count; ties go to the earliest. None when the span is
// not at least half a second longer than `length`.
std::optional<Stretch> bestStretchOf(double span, double length, const std::vector<double>& events);

// The same over the model's trimmed recording, its touches and `activities`
// (recording seconds, mapped through the cut; those cut out are skipped).
std::optional<Stretch> bestStretch(const AppModel& model, const std::vector<ScreenActivity>& activities,
                                   double length);

// Makes the closing card an end card with the app's name, a one-line `line`
// and an optional button text; a card without a logo takes `brandLogo`.
void endOnCard(AppModel& model, const std::optional<std::filesystem::path>& brandLogo, const std::string& name,
               const std::string& line, const std::optional<std::string>& button);

}  // namespace nimbalo

#pragma once
// Where a camera zoom would help, worked out afresh on every read and never
// stored: the recorded taps (drags never) or, when the recording has no
// touches at all, the screen changes that activity detection found, spots
// first. Times are edited timeline seconds, the trim start included.
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace nimbalo::SuggestedZooms {

// How close to a camera move a suggestion may come (seconds either side).
inline constexpr double kShotMargin = 0.8;
// Taps: kept from this far after the trim start to this far before its end, this far apart.
inline constexpr double kTapAfterStart = 0.3;
inline constexpr double kTapBeforeEnd = 0.5;
inline constexpr double kTapSpacing = 2.0;
// Screen changes likewise.
inline constexpr double kChangeAfterStart = 1.2;
inline constexpr double kChangeBeforeEnd = 1.0;
inline constexpr double kChangeSpacing = 4.0;

// What the suggestions are worked out from; read in place, never copied.
struct Input {
    double trimStart = 0;
    double trimEnd = 0;
    const std::vector<ostrel::CameraShot>& shots;   // start and duration are counted from the trim start
    const ostrel::TouchSet& touches;                // recording seconds
    const std::vector<ScreenActivity>& activities;  // recording seconds
    const std::optional<ostrel::EditList>& edits;   // none: recording seconds are edited seconds
    const std::set<int64_t>& dismissed;
};

// The suggestions: taps in their stored order, or screen changes sorted by time.
std::vector<double> compute(const Input& in);
// The key a dismissed time is kept by: hundredths of a second, halves away
// from zero; none for a time that is not finite.
std::optional<int64_t> key(double t);

}  // namespace nimbalo::SuggestedZooms

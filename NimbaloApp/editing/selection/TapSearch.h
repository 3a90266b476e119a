#pragma once
// Finding the recorded tap or screen activity that begins at an edited time:
// a recording time maps to the output time line through the cut, and a time
// in a cut-out part matches nothing.
#include <cstddef>
#include <optional>
#include <vector>

#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace nimbalo::TapSearch {

// How close an edited begin must lie to the wanted time.
inline constexpr double kTolerance = 0.02;

// The recording time `source` on the edited time line; none when cut out.
std::optional<double> edited(double source, const std::optional<ostrel::EditList>& edits);
// The first touch track beginning within the tolerance of edited time `t`.
std::optional<size_t> tap(const ostrel::TouchSet& touches, const std::optional<ostrel::EditList>& edits, double t);
// The first screen activity starting within the tolerance of edited time `t`.
std::optional<size_t> activity(const std::vector<ScreenActivity>& activities,
                               const std::optional<ostrel::EditList>& edits, double t);

}  // namespace nimbalo::TapSearch

#pragma once
// The settled screen after a scroll: the moments to look at, newest first,
// and how long the newest picture had already been showing.
#include <optional>
#include <vector>

#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "OstrelKit/analysis/CloseUps.h"
#include "OstrelKit/timeline/EditList.h"

namespace nimbalo::Sections {

struct Candidates {
    std::vector<double> sources;  // recording seconds, newest first
    std::vector<double> times;    // the same on the timeline
};
// end + 0.2 - d for d = 0, 0.3 ... 1.8, those after start + 0.3; none when
// none remains or one is cut out.
std::optional<Candidates> candidates(const ScreenActivity& scroll, const ostrel::EditList& edits);

// From when the newest map's screen showed: the oldest source time reached
// through unbroken matches; none without a newest map.
std::optional<double> settled(const std::vector<double>& sources,
                              const std::vector<std::optional<ostrel::Review::DetailMap>>& maps);

}  // namespace nimbalo::Sections

#pragma once
// The window's director planning, its review checking and its polish's
// device trials on the workers, each through a renderer of its own set up as
// the export draws the project. For windows over the real preview; without
// it they ask the preview on the interface thread.
#include <optional>

#include "NimbaloApp/direction/ProjectReview.h"

namespace nimbalo {

class Features;

void planOnWorkers(Features& features);
// The review's probe over a renderer of its own, set up from the project as
// it is now; none without a recording.
std::optional<ProjectReview::Probe> ownReviewProbe(Features& features);

}  // namespace nimbalo

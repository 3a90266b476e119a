#pragma once
// Where the blade cuts: the time under a point of the blade's surface,
// kept within the timeline. x is content x (time 0 at 0), in points.
#include "NimbaloApp/timeline/TimelineScale.h"

namespace nimbalo {

// x × duration / width, at or below `lower` becoming `lower`, then above
// `upper` becoming `upper`; a non-finite x cuts at `lower`.
double bladeTime(const TimelineScale& scale, double x);

}  // namespace nimbalo

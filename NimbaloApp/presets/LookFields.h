#pragma once
// What of a style makes up a look: shape, light, ripples, the device and its
// placement, environment, post effects, pattern, background treatment, clay
// and glow. Camera, stage, scrolling and motion stay with the project.
#include "NimbaloApp/model/Look.h"
#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

// Overwrites the look fields of `into` with those of `from`.
void copyLook(ostrel::Style& into, const ostrel::Style& from);

}  // namespace nimbalo

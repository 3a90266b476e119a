#pragma once
// When the foldable's cover screen faces the camera: the stretches of
// timeline time in which the phone is shut, read from its resting fold and
// its fold markers. Overlapping stretches come out merged.
#include <utility>
#include <vector>

#include "OstrelKit/timeline/DeviceMarkers.h"

namespace nimbalo {

using CoverSpan = std::pair<double, double>;  // closed, start <= end

// `foldDeg` is the style's resting hinge angle; markers count only while
// the rotation lane is on (`markersOn`); `end` is the preview's duration.
std::vector<CoverSpan> coverInView(float foldDeg, std::vector<ostrel::DeviceFold> markers, bool markersOn, double end);

}  // namespace nimbalo

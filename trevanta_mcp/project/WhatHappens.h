#pragma once
// The analysis tool's answer pieces: what happens in a recording, for an
// agent that plans a video without watching it.
#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

#include "OstrelKit/analysis/IdleDetection.h"
#include "OstrelKit/analysis/RecordingMap.h"
#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace mcp {

using Value = nlohmann::json;

// The map as the "what_happens" object: seven keys, lists in the map's order.
Value whatHappens(const ostrel::RecordingMap& map);

// [x, y, width, height] of the rectangle turned to its minimum corner, each
// rounded half away from zero to three decimals; none for no rectangle.
std::optional<Value> areaList(const std::optional<ostrel::Rect>& rect);

// The "taps" list when the map was made.
Value mapTaps(const std::vector<ostrel::RecordingMap::Tap>& taps);
// The "taps" list from touch detection alone, numbers as they are.
Value touchTaps(const std::vector<ostrel::TouchTrack>& tracks);
Value privateRegions(const std::vector<ostrel::Censor>& regions);
Value pauses(const std::vector<ostrel::Pause>& found);

}  // namespace mcp

#pragma once
// A project as one object an agent reads before it edits or reviews, and
// what a single moment of its video shows.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/project/ProjectFile.h"
#include "OstrelKit/timeline/CardTiming.h"
#include "trevanta_mcp/project/OpenedProject.h"

namespace mcp {

// Everything the project holds, times in seconds of the video from its in point.
Value describeProject(const OpenedProject& opened);

// "intro card", "video" or "outro card": where time `t` of the video falls
// in the finished video with its cards.
std::string part(double t, const ostrel::CardTiming& timing);

// The titles and the caption on screen at time `t` of the video; empty when
// nothing shows.
Value showing(const ostrel::ProjectFile& file, double t);

// Each point as a rounded [x, y] pair.
Value corners(const std::vector<ostrel::Point>& points);

}  // namespace mcp

#pragma once
// One-line descriptions of a window's project for scripted runs' check
// lines, so two runs compare line by line: the project (length, clips,
// moves, titles, trim), how cuts, titles and camera moves sit on the music's
// beats, and where the device body lies in the frame. Each reads the window
// afresh and changes nothing.
#include <string>

#include "OstrelKit/platform/Geometry.h"

namespace nimbalo {
struct Features;
}

namespace nimbalo::ShotScript {

// "x 0.100–0.500 y 0.200–0.250": the rectangle's left, right, top and bottom.
std::string rectText(const ostrel::Rect& rect);

std::string describe(Features& window);
std::string beatReport(Features& window);
// The bounding box of the device body in the first sample at or after `t`.
std::string outline(Features& window, double t);

}  // namespace nimbalo::ShotScript

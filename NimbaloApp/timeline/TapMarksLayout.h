#pragma once
// The tap marks under the video row: one orange capsule per recorded tap or
// drag, placed 4 points before its time, with its words; and the jump a
// click on one makes (the skim ends in place, the preview pauses and seeks
// 0.3 s before the touch, and the tap is selected).
#include <string>
#include <vector>

#include "NimbaloApp/timeline/TimelineScale.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace nimbalo {

struct Features;
class AxisPreview;

namespace tapmarks {

constexpr double kHeight = 8;
constexpr double kHitInset = 3;
constexpr double kBelow = 4;

struct Mark {
    double begin = 0;
    double x = 0;  // from the row's left, 4 points before the touch
    double width = 0;
    std::string text;  // "Tap at 0:03.20" / "Drag at …"
    bool selected = false;
};

std::vector<Mark> marks(Features& f, const TimelineScale& s, double lead);
// "… Click to jump there."
std::string tooltip(const Mark& mark);
void jump(Features& f, AxisPreview& preview, double begin);

}  // namespace tapmarks

}  // namespace nimbalo

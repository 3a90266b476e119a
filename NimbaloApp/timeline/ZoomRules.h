#pragma once
// The zoom group's slider: its knob and drag, its spoken value and its
// accessibility steps, over the timeline's zoom limits (model/TimelineZoom.h).
#include <string>

#include "NimbaloApp/model/TimelineZoom.h"

namespace nimbalo::zoomrules {

constexpr double kSliderWidth = 84;
constexpr double kKnob = 12;

// The knob's share of the track, 0 at the least zoom and 1 at the most.
double fraction(double zoom);
// The knob's left edge in a slider `width` wide.
double knobX(double zoom, double width = kSliderWidth, double knob = kKnob);
// The zoom a drag with the pointer at `x` sets; past either end, the least or the most.
double dragged(double x, double width = kSliderWidth, double knob = kKnob);
// "100 percent", "250 percent".
std::string spoken(double zoom);
// An accessibility step: one zoom step up or down, within the limits.
double stepped(double zoom, bool increment);

}  // namespace nimbalo::zoomrules

#pragma once
// The zoom group's rules: when zooming out, in and fitting are possible,
// the slider's knob and drag, and its spoken value. The zoom runs 1...12.
#include <string>

namespace nimbalo::zoomrules {

constexpr double kOutFactor = 0.6666666666666666;
constexpr double kInFactor = 1.5;
constexpr double kSliderWidth = 84;
constexpr double kKnob = 12;

bool canZoomOut(double zoom);  // also "Fit"
bool canZoomIn(double zoom);
// The knob's share of the track, 0 at zoom 1 and 1 at 12.
double fraction(double zoom);
// The knob's left edge in a slider `width` wide.
double knobX(double zoom, double width = kSliderWidth, double knob = kKnob);
// The zoom a drag with the pointer at `x` sets; past either end, 1 or 12.
double dragged(double x, double width = kSliderWidth, double knob = kKnob);
// "100 percent", "250 percent".
std::string spoken(double zoom);
// An accessibility step: ×1.5 up, ×2/3 down, within 1...12.
double stepped(double zoom, bool increment);

}  // namespace nimbalo::zoomrules

#include "NimbaloApp/timeline/ZoomRules.h"

#include <algorithm>
#include <cmath>

namespace nimbalo::zoomrules {

using namespace timelinezoom;

double fraction(double zoom) { return std::clamp((zoom - kLeast) / (kMost - kLeast), 0.0, 1.0); }

double knobX(double zoom, double width, double knob) { return fraction(zoom) * (width - knob); }

double dragged(double x, double width, double knob) {
    const double g = (x - knob / 2) / (width - knob);
    return g >= 0 ? kLeast + (kMost - kLeast) * std::min(g, 1.0) : kLeast;
}

std::string spoken(double zoom) { return std::to_string(std::lround(zoom * 100)) + " percent"; }

double stepped(double zoom, bool increment) {
    return std::clamp(zoom * (increment ? kInFactor : kOutFactor), kLeast, kMost);
}

}  // namespace nimbalo::zoomrules

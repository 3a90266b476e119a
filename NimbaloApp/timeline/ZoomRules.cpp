#include "NimbaloApp/timeline/ZoomRules.h"

#include <algorithm>
#include <cmath>

namespace nimbalo::zoomrules {

bool canZoomOut(double zoom) { return !(zoom <= 1.01); }
bool canZoomIn(double zoom) { return zoom < 12; }

double fraction(double zoom) { return std::clamp((zoom - 1) / 11, 0.0, 1.0); }

double knobX(double zoom, double width, double knob) { return fraction(zoom) * (width - knob); }

double dragged(double x, double width, double knob) {
    const double g = (x - knob / 2) / (width - knob);
    return g >= 0 ? 1 + 11 * std::min(g, 1.0) : 1;
}

std::string spoken(double zoom) { return std::to_string(std::lround(zoom * 100)) + " percent"; }

double stepped(double zoom, bool increment) {
    return std::clamp(zoom * (increment ? kInFactor : kOutFactor), 1.0, 12.0);
}

}  // namespace nimbalo::zoomrules

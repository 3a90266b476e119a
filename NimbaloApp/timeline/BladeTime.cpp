#include "NimbaloApp/timeline/BladeTime.h"

#include <cmath>

namespace nimbalo {

double bladeTime(const TimelineScale& scale, double x) {
    double t = x * scale.duration / scale.width;
    if (!std::isfinite(t) && !(t > 0)) return scale.lower;
    if (t <= scale.lower) t = scale.lower;
    if (t > scale.upper) t = scale.upper;
    return t;
}

}  // namespace nimbalo

#include "NimbaloApp/inspector/SliderGeometry.h"

#include <algorithm>

#include "base/Num.h"

namespace nimbalo::SliderGeometry {

namespace {
double track(double width) { return std::max(0.0, width - 2 * kInset); }
}  // namespace

double xOf(float value, ValueRange range, double width) {
    if (!(range.lower < range.upper)) return kInset;
    const double f = base::num::clamp((double(value) - range.lower) / (double(range.upper) - range.lower), 0.0, 1.0);
    return f * track(width) + kInset;
}

float valueAt(double x, ValueRange range, double width) {
    const double t = track(width);
    const double f = t > 0 ? base::num::clamp((x - kInset) / t, 0.0, 1.0) : 0.0;
    return range.clamp(float(range.lower + (double(range.upper) - range.lower) * f));
}

std::optional<double> markX(std::optional<float> defaultValue, ValueRange range, double width) {
    if (!defaultValue || !(range.lower < range.upper)) return std::nullopt;
    if (!(range.lower <= *defaultValue && *defaultValue <= range.upper)) return std::nullopt;
    return (double(*defaultValue) - range.lower) / (double(range.upper) - range.lower) * (width - 2 * kInset) + kInset;
}

}  // namespace nimbalo::SliderGeometry

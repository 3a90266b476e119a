#pragma once
// Where a value slider draws its knob and its default mark: along the track
// inset 8 points at each end, the distance the knob's centre keeps from the
// slider's ends.
#include <optional>

#include "NimbaloApp/inspector/SliderFormat.h"

namespace nimbalo::SliderGeometry {

inline constexpr double kInset = 8;

// The centre across a slider `width` wide of a value in `range` (clamped to
// the track).
double xOf(float value, ValueRange range, double width);
// The value under a point `x` across the slider, clamped into the range.
float valueAt(double x, ValueRange range, double width);
// The default mark's centre across, or none when there is no default, it
// lies outside the range or the range is empty or inverted.
std::optional<double> markX(std::optional<float> defaultValue, ValueRange range, double width);

}  // namespace nimbalo::SliderGeometry

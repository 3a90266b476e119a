#pragma once
// The angle dial's arithmetic: 0 points up and angles grow clockwise; a
// pointer sets the direction from the centre, in -180...180, snapped to the
// straight angles within 4 degrees and clamped into the dial's range.
#include <QPointF>
#include <QSizeF>
#include <string>

#include "NimbaloApp/inspector/SliderFormat.h"

namespace nimbalo::DialGeometry {

inline constexpr double kSnap = 4;
inline constexpr double kKnobInset = 9;  // the needle ends this far inside the rim

float angleAt(QPointF location, QSizeF size, ValueRange range);
// "Reset to 0°": 0 clamped into the range.
float resetValue(ValueRange range);
// The needle's outer end, where the knob sits.
QPointF needleEnd(float degrees, QSizeF size);
// The readout in the middle: "-90°".
std::string readout(float degrees);
// "45 degrees".
std::string accessibleValue(float degrees);

}  // namespace nimbalo::DialGeometry

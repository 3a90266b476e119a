#include "NimbaloApp/inspector/DialGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nimbalo::DialGeometry {

namespace {
constexpr double kDegrees = 180 / std::numbers::pi;
constexpr double kStraightAngles[] = {-180, -135, -90, -45, 0, 45, 90, 135, 180};

std::string wholeAngle(float degrees) {
    const auto n = wholeNumber(degrees);
    return n ? std::to_string(*n) : std::string("0");
}
}  // namespace

float angleAt(QPointF location, QSizeF size, ValueRange range) {
    const double cx = size.width() / 2, cy = size.height() / 2;
    double a = std::atan2(location.y() - cy, location.x() - cx) * kDegrees + 90;
    if (a > 180) a -= 360;
    for (const double g : kStraightAngles) {
        if (std::fabs(a - g) < kSnap) a = g;
    }
    return range.clamp(float(a));
}

float resetValue(ValueRange range) { return range.clamp(0); }

QPointF needleEnd(float degrees, QSizeF size) {
    const double phi = (double(degrees) - 90) / kDegrees;
    const double r = std::min(size.width(), size.height()) / 2;
    return {size.width() / 2 + (r - kKnobInset) * std::cos(phi), size.height() / 2 + (r - kKnobInset) * std::sin(phi)};
}

std::string readout(float degrees) { return wholeAngle(degrees) + "\u00b0"; }

std::string accessibleValue(float degrees) { return wholeAngle(degrees) + " degrees"; }

}  // namespace nimbalo::DialGeometry

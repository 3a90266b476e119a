#include "NimbaloApp/inspector/SphereMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nimbalo::BallGeometry {

namespace {

constexpr double kRadians = std::numbers::pi / 180;

template <class DirectionAt>
Runs curve(int from, int to, DirectionAt at, double yaw, double pitch, const Disc& disc) {
    Runs runs;
    bool previousFront = false;
    for (int t = from; t <= to; t += 4) {
        const Direction d = turned(at(t * kRadians), yaw, pitch);
        const bool front = onFront(d);
        if (front) {
            if (!previousFront) runs.emplace_back();
            runs.back().push_back(project(d, disc));
        }
        previousFront = front;
    }
    return runs;
}

std::string wholeDegrees(float v) {
    const auto n = wholeNumber(v);
    return n ? std::to_string(*n) : std::string("0");
}

}  // namespace

double side(double rowWidth) { return std::max(0.0, std::min(kMaxSide, rowWidth)); }

Disc disc(QSizeF size) {
    return {QPointF(size.width() / 2, size.height() / 2), std::min(size.width(), size.height()) / 2 - 1};
}

Direction turned(Direction d, double yawDegrees, double pitchDegrees) {
    const double psi = yawDegrees * kRadians, theta = pitchDegrees * kRadians;
    const double x1 = d.x * std::cos(psi) + d.z * std::sin(psi);
    const double z1 = d.z * std::cos(psi) - d.x * std::sin(psi);
    const double y1 = d.y;
    const double y2 = y1 * std::cos(theta) + z1 * std::sin(theta);
    const double z2 = z1 * std::cos(theta) - y1 * std::sin(theta);
    return {x1, y2, z2};
}

bool onFront(const Direction& turned) { return turned.z >= kFrontLimit; }

QPointF project(const Direction& turned, const Disc& disc) {
    return {disc.centre.x() + disc.radius * turned.x, disc.centre.y() - disc.radius * turned.y};
}

Runs meridian(double yawDegrees, double pitchDegrees, const Disc& disc) {
    return curve(-90, 90, [](double t) { return Direction{0, std::sin(t), std::cos(t)}; }, yawDegrees, pitchDegrees,
                 disc);
}

Runs equator(double yawDegrees, double pitchDegrees, const Disc& disc) {
    return curve(-180, 180, [](double t) { return Direction{std::sin(t), 0, std::cos(t)}; }, yawDegrees, pitchDegrees,
                 disc);
}

Dot dot(double yawDegrees, double pitchDegrees, const Disc& disc) {
    const double psi = yawDegrees * kRadians, theta = pitchDegrees * kRadians;
    const QPointF at(disc.centre.x() + disc.radius * std::sin(psi),
                     disc.centre.y() - disc.radius * std::cos(psi) * std::sin(theta));
    return {at, std::cos(psi) * std::cos(theta) >= 0 ? 1.0 : kBackOpacity};
}

std::pair<float, float> dragged(std::pair<float, float> start, ValueRange yawRange, ValueRange pitchRange, QPointF moved,
                                double radius, bool fine) {
    const double factor = fine ? 0.1 : 1.0;
    const double diameter = 2 * radius;
    if (!(diameter > 0)) return {yawRange.clamp(start.first), pitchRange.clamp(start.second)};
    const double yaw = start.first + factor * yawRange.span() * (moved.x() / diameter);
    const double pitch = start.second - factor * pitchRange.span() * (moved.y() / diameter);
    return {yawRange.clamp(float(yaw)), pitchRange.clamp(float(pitch))};
}

std::string accessibleValue(float yaw, float pitch) {
    return "Turned " + wholeDegrees(yaw) + " degrees, tilted " + wholeDegrees(pitch) + " degrees";
}

}  // namespace nimbalo::BallGeometry

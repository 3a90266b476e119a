#pragma once
// The rotation ball's arithmetic: how yaw and pitch turn a direction on the
// unit ball (x right, y up, z towards the viewer; turned about the vertical
// axis first, then tilted), the meridian and equator as they show from the
// front, the dot where the ball's front points, and the angles a drag sets.
#include <QPointF>
#include <QSizeF>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/inspector/SliderFormat.h"

namespace nimbalo::BallGeometry {

inline constexpr double kMaxSide = 112;
inline constexpr double kFrontLimit = -0.001;
inline constexpr double kBackOpacity = 0.35;

struct Direction {
    double x = 0, y = 0, z = 1;
};

struct Disc {
    QPointF centre;
    double radius = 0;
};

// The square the ball takes in a row `rowWidth` wide.
double side(double rowWidth);
// Centre and radius (half the shorter side less 1 point) of a ball of `size`.
Disc disc(QSizeF size);
Direction turned(Direction d, double yawDegrees, double pitchDegrees);
bool onFront(const Direction& turned);
QPointF project(const Direction& turned, const Disc& disc);

// A curve as it shows: runs of front points joined by straight lines, a new
// run after every stretch on the back.
using Runs = std::vector<std::vector<QPointF>>;
// (0, sin t, cos t) for t from -90 to 90 degrees in steps of 4.
Runs meridian(double yawDegrees, double pitchDegrees, const Disc& disc);
// (sin t, 0, cos t) for t from -180 to 180 degrees in steps of 4.
Runs equator(double yawDegrees, double pitchDegrees, const Disc& disc);

struct Dot {
    QPointF centre;
    double opacity = 1;  // 0.35 while the front faces away
};
Dot dot(double yawDegrees, double pitchDegrees, const Disc& disc);

// The angles a drag sets: from the start values, a move across the
// diameter sweeping a whole range (a tenth when `fine`), dragging up
// raising the pitch; each clamped into its range.
std::pair<float, float> dragged(std::pair<float, float> start, ValueRange yawRange, ValueRange pitchRange, QPointF moved,
                                double radius, bool fine);

// "Turned 90 degrees, tilted 0 degrees".
std::string accessibleValue(float yaw, float pitch);

}  // namespace nimbalo::BallGeometry

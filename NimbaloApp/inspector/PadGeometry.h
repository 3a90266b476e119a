#pragma once
// The XY pad's arithmetic: its size, where its centre lines and dot are
// drawn, and the values a pointer at a point sets (clamped to the pad,
// snapped to each centre line within 5 points, each axis on its own).
// x runs from the pad's left edge to its right, y from its top (the lower
// bound) to its bottom.
#include <QPointF>
#include <QSizeF>
#include <optional>
#include <string>
#include <utility>

#include "NimbaloApp/inspector/SliderFormat.h"

namespace nimbalo::PadGeometry {

inline constexpr double kMaxWidth = 150;
inline constexpr double kMaxHeight = 112;
inline constexpr double kSnap = 5;
inline constexpr double kDotMargin = 7;

struct Axes {
    ValueRange x;
    ValueRange y;
    // Where the centre lines are, in value units; none: the middle of each range.
    std::optional<std::pair<float, float>> centre;
};

// The largest rectangle of `aspect` (width over height) within 150 by 112
// points and `rowWidth`.
QSizeF fit(double aspect, double rowWidth);
// The centre lines' crossing on a pad of `size`.
QPointF centrePoint(const Axes& axes, QSizeF size);
// The values a pointer at `location` sets: across, then down.
std::pair<float, float> valueAt(QPointF location, const Axes& axes, QSizeF size);
// The dot's centre for the values, kept 7 points inside the pad's edges.
QPointF dot(float x, float y, const Axes& axes, QSizeF size);
// "50% across, 13% down": the dot's fractions of the ranges in whole percent.
std::string accessibleValue(float x, float y, const Axes& axes);

}  // namespace nimbalo::PadGeometry

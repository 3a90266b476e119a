#pragma once
// Where the trim's In and Out marks and the shade over the trimmed-off rows
// stand, without drawing them. Marks are placed in content x (time 0 at 0):
// the In mark's left edge on the trim start, the Out mark's right edge on
// the trim end.
#include <QRectF>

#include "NimbaloApp/timeline/TimelineScale.h"

namespace nimbalo::TrimLayout {

inline constexpr double kMarkWidth = 8;
inline constexpr double kMarkHeight = 22;
inline constexpr double kMarkTop = 3;
inline constexpr double kHitGrow = 4;
inline constexpr double kBarWidth = 2.5;
inline constexpr double kFootHeight = 3;
inline constexpr double kShadeOpacity = 0.28;

// Left edge of a mark: the In mark (`start`) at the trim start, the Out mark 8 points before the trim end.
double markX(const TimelineScale& scale, bool start, double trimStart, double trimEnd);
// A mark's bracket, and where the mark takes hits (the bracket with its top space, grown by 4).
QRectF markRect(double x);
QRectF hitRect(double x);
// The bracket's upright bar and its foot in the mark's rectangle; the In
// mark's bar stands at its left, the Out mark's at its right.
QRectF bar(const QRectF& r, bool start);
QRectF foot(const QRectF& r);
// The time a mark is dragged to: content x as time, kept within lower...upper.
double dragTime(const TimelineScale& scale, double x);
// The shade before the trim start and after the trim end, below the ruler,
// in content x; empty rectangles where nothing is trimmed off.
QRectF shadeBefore(const TimelineScale& scale, double trimStart, double height);
QRectF shadeAfter(const TimelineScale& scale, double trimEnd, double height);

}  // namespace nimbalo::TrimLayout

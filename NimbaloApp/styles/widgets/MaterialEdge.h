#pragma once
// The edge of a floating panel drawn over the window: a 1-px border of white
// at 12 % inside its outline and a soft shadow of black at 35 % (radius 14,
// 6 px down), the painted stand-in for a platform material's own edge.
#include <QPainterPath>

class QPainter;

namespace nimbalo::MaterialEdge {

inline constexpr int kShadowRadius = 14;
inline constexpr int kShadowDrop = 6;

// Call before filling the panel: the shadow around `shape`.
void paintShadow(QPainter& painter, const QPainterPath& shape);
// Call after filling it: the border inside `shape`.
void paintBorder(QPainter& painter, const QPainterPath& shape);

}  // namespace nimbalo::MaterialEdge

#pragma once
// The easing curve editor's maths apart from drawing: the curve box in the
// panel, where a curve point lies, the numbers shown for a binding, what a
// handle drag writes and the accessibility value. Plain functions, any thread.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <string>
#include <vector>

namespace nimbalo::CurveHandles {

// The rectangle at (12, 12) of size (w − 24, h − 24).
QRectF box(const QSizeF& panel);
// (0, 0) at the box's bottom-left corner, (1, 1) at its top-right.
QPointF point(const QRectF& box, double x, double y);
// The binding's numbers when it holds exactly four, else 0.42, 0, 0.58, 1.
std::array<float, 4> shown(const std::vector<float>& curve);
// The four numbers after handle `handle` (0 or 1) is dragged to `pointer`:
// x within 0...1, y within −0.5...1.5, both on hundredths.
std::vector<float> dragged(const std::vector<float>& curve, int handle, const QPointF& pointer, const QRectF& box);
// "cubic bezier 0.42, 0.00, 0.58, 1.00"; a missing number reads 0.
std::string accessibleValue(const std::vector<float>& curve);

}  // namespace nimbalo::CurveHandles

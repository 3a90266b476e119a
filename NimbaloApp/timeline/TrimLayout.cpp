#include "NimbaloApp/timeline/TrimLayout.h"

#include <cmath>

#include "NimbaloApp/timeline/RulerLayout.h"

namespace nimbalo::TrimLayout {

double markX(const TimelineScale& scale, bool start, double trimStart, double trimEnd) {
    return start ? scale.x(trimStart) : scale.x(trimEnd) - kMarkWidth;
}

QRectF markRect(double x) { return QRectF(x, kMarkTop, kMarkWidth, kMarkHeight); }

QRectF hitRect(double x) {
    return QRectF(x, 0, kMarkWidth, kMarkTop + kMarkHeight).adjusted(-kHitGrow, -kHitGrow, kHitGrow, kHitGrow);
}

QRectF bar(const QRectF& r, bool start) {
    return QRectF(start ? r.left() : r.right() - kBarWidth, r.top(), kBarWidth, r.height());
}

QRectF foot(const QRectF& r) { return QRectF(r.left(), r.bottom() - kFootHeight, r.width(), kFootHeight); }

double dragTime(const TimelineScale& scale, double x) { return scale.clamped(scale.time(x)); }

QRectF shadeBefore(const TimelineScale& scale, double trimStart, double height) {
    const double h = std::fmax(height - RulerLayout::kHeight, 0.0);
    return QRectF(0, RulerLayout::kHeight, std::fmax(scale.x(trimStart), 0.0), h);
}

QRectF shadeAfter(const TimelineScale& scale, double trimEnd, double height) {
    const double h = std::fmax(height - RulerLayout::kHeight, 0.0);
    const double x = scale.x(trimEnd);
    return QRectF(x, RulerLayout::kHeight, std::fmax(scale.width - x, 0.0), h);
}

}  // namespace nimbalo::TrimLayout

#include "NimbaloApp/inspector/PadGeometry.h"

#include <algorithm>
#include <cmath>

#include "base/Num.h"

namespace nimbalo::PadGeometry {

namespace {

double fractionOf(float v, ValueRange r) { return (double(v) - r.lower) / (double(r.upper) - r.lower); }

double centreFraction(const Axes& axes, bool across) {
    const ValueRange& r = across ? axes.x : axes.y;
    if (!axes.centre) return 0.5;
    return fractionOf(across ? axes.centre->first : axes.centre->second, r);
}

// A pointer coordinate held to the side, snapped to the centre line.
double snapped(double p, double side, double centre) {
    p = base::num::clamp(p, 0.0, side);
    return std::fabs(p - centre) < kSnap ? centre : p;
}

float valueOn(double p, double side, ValueRange r) {
    const double f = side > 0 ? p / side : 0;
    return r.clamp(float(r.lower + (double(r.upper) - r.lower) * f));
}

// At least the margin, then at most the side less the margin.
double inside(double p, double side) { return std::fmin(std::fmax(p, kDotMargin), side - kDotMargin); }

}  // namespace

QSizeF fit(double aspect, double rowWidth) {
    if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 1;
    const double width = std::max(0.0, std::min(kMaxWidth, rowWidth));
    const double height = std::min(kMaxHeight, width / aspect);
    return {height * aspect, height};
}

QPointF centrePoint(const Axes& axes, QSizeF size) {
    return {size.width() * centreFraction(axes, true), size.height() * centreFraction(axes, false)};
}

std::pair<float, float> valueAt(QPointF location, const Axes& axes, QSizeF size) {
    const QPointF c = centrePoint(axes, size);
    const double px = snapped(location.x(), size.width(), c.x());
    const double py = snapped(location.y(), size.height(), c.y());
    return {valueOn(px, size.width(), axes.x), valueOn(py, size.height(), axes.y)};
}

QPointF dot(float x, float y, const Axes& axes, QSizeF size) {
    return {inside(fractionOf(x, axes.x) * size.width(), size.width()),
            inside(fractionOf(y, axes.y) * size.height(), size.height())};
}

std::string accessibleValue(float x, float y, const Axes& axes) {
    auto percent = [](double f) {
        const auto n = wholeNumber(f * 100);
        return n ? std::to_string(*n) : std::string("0");
    };
    return percent(fractionOf(x, axes.x)) + "% across, " + percent(fractionOf(y, axes.y)) + "% down";
}

}  // namespace nimbalo::PadGeometry

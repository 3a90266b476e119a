#include "NimbaloApp/canvas/StageGeometry.h"

#include <algorithm>
#include <cmath>

namespace nimbalo::StageGeometry {

namespace {

// Past this the spring is within a thousandth of its rest.
constexpr double kSettleSeconds = 1.2;
// The reference square a shape in mid-morph is measured in.
constexpr double kReference = 1000;

QRectF lerp(const QRectF& a, const QRectF& b, double p) {
    return {a.x() + (b.x() - a.x()) * p, a.y() + (b.y() - a.y()) * p, a.width() + (b.width() - a.width()) * p,
            a.height() + (b.height() - a.height()) * p};
}

}  // namespace

QSize renderSize(ostrel::OutputAspect aspect) {
    const auto size = ostrel::size(aspect, ostrel::OutputPreset::hd1080);
    const double w = double(size.width), h = double(size.height);
    const double s = std::min(1280 / std::max(w, h), 1.0);
    // Even sides, halves rounded away from zero, as the preview makes them.
    return {int(2 * std::round(s * w / 2)), int(2 * std::round(s * h / 2))};
}

QRectF fit(QSizeF area, QSizeF shape, double padding) {
    const double w = area.width() - 2 * padding, h = area.height() - 2 * padding;
    if (!(w > 0) || !(h > 0) || !(shape.width() > 0) || !(shape.height() > 0)) return {};
    const double scale = std::min(w / shape.width(), h / shape.height());
    const QSizeF fitted(shape.width() * scale, shape.height() * scale);
    return {padding + (w - fitted.width()) / 2, padding + (h - fitted.height()) / 2, fitted.width(),
            fitted.height()};
}

double springProgress(double t) {
    if (!(t > 0)) return 0;
    const double omega = 2 * M_PI / kResponse;
    const double decay = kDamping * omega;
    const double damped = omega * std::sqrt(1 - kDamping * kDamping);
    return 1 - std::exp(-decay * t) * (std::cos(damped * t) + decay / damped * std::sin(damped * t));
}

void Morph::jump(QSizeF shape) {
    from_ = to_ = shape;
    easing_ = false;
}

void Morph::morph(QSizeF shape, double now) {
    if (shape == to_ && !easing_) return;
    from_ = rect({kReference, kReference}, now).size();
    to_ = shape;
    start_ = now;
    easing_ = true;
}

QRectF Morph::rect(QSizeF area, double now) const {
    const QRectF end = fit(area, to_);
    if (!moving(now)) return end;
    return lerp(fit(area, from_), end, springProgress(now - start_));
}

bool Morph::moving(double now) const { return easing_ && now - start_ < kSettleSeconds; }

}  // namespace nimbalo::StageGeometry

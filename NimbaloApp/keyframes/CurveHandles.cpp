#include "NimbaloApp/keyframes/CurveHandles.h"

#include "OstrelKit/platform/NumText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nimbalo::CurveHandles {

namespace {
float curveHundredths(double v) { return float(std::round(v * 100.0) / 100.0); }
}  // namespace

QRectF box(const QSizeF& panel) { return {12, 12, panel.width() - 24, panel.height() - 24}; }

QPointF point(const QRectF& b, double x, double y) { return {b.left() + x * b.width(), b.bottom() - y * b.height()}; }

std::array<float, 4> shown(const std::vector<float>& curve) {
    if (curve.size() == 4) return {curve[0], curve[1], curve[2], curve[3]};
    return {0.42f, 0, 0.58f, 1};
}

std::vector<float> dragged(const std::vector<float>& curve, int handle, const QPointF& pointer, const QRectF& b) {
    double x = (pointer.x() - b.left()) / std::max(b.width(), 0.000001);
    double y = (b.bottom() - pointer.y()) / std::max(b.height(), 0.000001);
    const float hx = x <= 0 ? 0.0f : curveHundredths(std::min(x, 1.0));
    const float hy = y <= -0.5 ? -0.5f : curveHundredths(std::min(y, 1.5));
    const auto s = shown(curve);
    std::vector<float> out(s.begin(), s.end());
    const size_t i = size_t(std::clamp(handle, 0, 1)) * 2;
    out[i] = hx;
    out[i + 1] = hy;
    return out;
}

std::string accessibleValue(const std::vector<float>& curve) {
    double n[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < 4 && i < curve.size(); ++i) n[i] = curve[i];
    using ostrel::NumText::fixed;
    return "cubic bezier " + fixed(n[0], 2) + ", " + fixed(n[1], 2) + ", " + fixed(n[2], 2) + ", " + fixed(n[3], 2);
}

}  // namespace nimbalo::CurveHandles

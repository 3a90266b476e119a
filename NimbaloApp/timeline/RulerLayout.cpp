#include "NimbaloApp/timeline/RulerLayout.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "OstrelKit/platform/NumText.h"

namespace nimbalo::RulerLayout {

namespace {

constexpr double kLabelPoints = 58;
constexpr double kHalfSecondPoints = 76;
constexpr double kEdge = 14;
constexpr double kLabelShift = 10;

std::string twoDigits(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

double labelStep(double p) {
    if (0.5 * p >= kHalfSecondPoints) return 0.5;
    for (double s : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0})
        if (s * p >= kLabelPoints) return s;
    return 300;
}

int intervals(double step) {
    static constexpr std::array<std::pair<double, int>, 7> kCounts{
        {{0.5, 5}, {5, 5}, {10, 5}, {15, 3}, {30, 6}, {60, 6}, {300, 5}}};
    for (const auto& [s, n] : kCounts)
        if (s == step) return n;
    return 4;
}

std::string label(double t, double step) {
    const double whole = std::floor(std::fmax(t, 0.0));
    const auto minutes = int64_t(whole) / 60;
    const double seconds = t - 60.0 * double(minutes);
    if (step < 1) {
        std::string s = ostrel::NumText::fixed(seconds, 1);
        while (s.size() < 4) s.insert(s.begin(), '0');
        return std::to_string(minutes) + ":" + s;
    }
    return std::to_string(minutes) + ":" + twoDigits(std::lround(seconds));
}

std::vector<Tick> ticks(const TimelineScale& scale) {
    const double p = scale.pointsPerSecond();
    const double step = labelStep(p);
    const int n = intervals(step);
    const double span = scale.upper - scale.lower;
    const double surface = scale.surfaceWidth();
    std::vector<Tick> out;
    out.reserve(size_t(std::fmax(span / (step / n), 0.0)) + 2);
    for (int64_t i = 0;; ++i) {
        const double m = double(i) * step / n;
        if (m > span + 0.0001) break;
        Tick tick;
        tick.x = m * p;
        tick.major = i % n == 0;
        tick.height = tick.major ? 6 : 3;
        if (tick.major) {
            tick.label = label(m, step);
            if (tick.x < kEdge) {
                tick.anchor = Anchor::leading;
                tick.anchorX = tick.x + kLabelShift;
            } else if (tick.x > surface - kEdge) {
                tick.anchor = Anchor::trailing;
                tick.anchorX = tick.x - kLabelShift;
            } else {
                tick.anchorX = tick.x;
            }
        }
        out.push_back(std::move(tick));
    }
    return out;
}

double seekTime(const TimelineScale& scale, double x) { return scale.clamped(scale.surfaceTime(x)); }

}  // namespace nimbalo::RulerLayout

namespace nimbalo::PlayheadLayout {

double columnX(const TimelineScale& scale, double time) { return scale.surfaceX(time) - kColumnWidth / 2; }

QRectF backdrop(double height) {
    const double h = std::fmax(height - kLineTop, 0.0);
    return h > 0 ? QRectF((kColumnWidth - kBackdropWidth) / 2, kLineTop, kBackdropWidth, h) : QRectF();
}

QRectF line(double height) {
    const double h = std::fmax(height - kLineTop, 0.0);
    return h > 0 ? QRectF((kColumnWidth - kLineWidth) / 2, kLineTop, kLineWidth, h) : QRectF();
}

QRectF head() { return QRectF((kColumnWidth - kHeadWidth) / 2, kHeadTop, kHeadWidth, kHeadHeight); }

QRectF headHit() { return head().adjusted(-kHitGrow, -kHitGrow, kHitGrow, kHitGrow); }

QPainterPath headOutline(const QRectF& r) {
    const double h = r.height();
    QPainterPath path;
    path.moveTo(r.left() + 2.5, r.top());
    path.lineTo(r.right() - 2.5, r.top());
    path.quadTo(QPointF(r.right(), r.top()), QPointF(r.right(), r.top() + 2.5));
    path.lineTo(r.right(), r.bottom() - 0.36 * h);
    path.lineTo(r.center().x(), r.bottom());
    path.lineTo(r.left(), r.bottom() - 0.36 * h);
    path.lineTo(r.left(), r.top() + 2.5);
    path.quadTo(QPointF(r.left(), r.top()), QPointF(r.left() + 2.5, r.top()));
    path.closeSubpath();
    return path;
}

}  // namespace nimbalo::PlayheadLayout

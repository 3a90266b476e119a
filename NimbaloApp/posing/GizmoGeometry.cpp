#include "NimbaloApp/posing/GizmoGeometry.h"

#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace nimbalo {

namespace {

double gizmoLength(QPointF v) { return std::hypot(v.x(), v.y()); }
double gizmoDot(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }

}  // namespace

double toSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    double len2 = gizmoDot(ab, ab);
    if (len2 <= 0.001) len2 = 0.001;
    const double t = std::clamp(gizmoDot(p - a, ab) / len2, 0.0, 1.0);
    return gizmoLength(p - (a + ab * t));
}

std::optional<GizmoGeometry> GizmoGeometry::from(QPointF centre, QPointF rightEdge) {
    const QPointF d = rightEdge - centre;
    const double len = gizmoLength(d);
    if (!(len > 4)) return std::nullopt;
    GizmoGeometry g;
    g.centre = centre;
    g.across = d / len;
    g.down = QPointF(-d.y() / len, d.x() / len);
    g.radius = std::clamp(0.95 * len, 46.0, 160.0);
    return g;
}

std::optional<GizmoGeometry> GizmoGeometry::from(PosingPoints& points, const std::optional<ostrel::Uuid>& track,
                                                 QSizeF size) {
    auto ask = [&](double x, double y) {
        return track ? points.extraFramePoint(*track, x, y) : points.framePoint(x, y);
    };
    const auto c = ask(0.5, 0.5);
    if (!c) return std::nullopt;
    const auto r = ask(1.0, 0.5);
    if (!r) return std::nullopt;
    const auto scaled = [&](QPointF p) { return QPointF(p.x() * size.width(), p.y() * size.height()); };
    return from(scaled(*c), scaled(*r));
}

std::vector<QPointF> GizmoGeometry::ellipse(double a, double b, int samples) const {
    std::vector<QPointF> out;
    out.reserve(size_t(samples) + 1);
    for (int i = 0; i <= samples; ++i) {
        const double angle = 2 * std::numbers::pi * i / samples;
        out.push_back(centre + across * (a * std::cos(angle)) + down * (b * std::sin(angle)));
    }
    return out;
}

std::vector<std::pair<GizmoHandle, std::vector<QPointF>>> GizmoGeometry::rings(const GizmoRuvi& pose) const {
    constexpr double kRadians = std::numbers::pi / 180;
    const double r = radius;
    const double c = 0.84 * r;
    const double pitch = double(pose.pitch) * kRadians;
    const double yaw = double(pose.yaw) * kRadians;
    return {{GizmoHandle::roll, ellipse(r, r, 96)},
            {GizmoHandle::turn, ellipse(c, std::max(std::abs(std::sin(pitch)), 0.22) * c, 96)},
            {GizmoHandle::tilt, ellipse(std::max(std::abs(std::sin(yaw)), 0.22) * c, c, 96)}};
}

std::optional<GizmoHandle> GizmoGeometry::handle(QPointF p, const GizmoRuvi& pose) const {
    const double r = radius;
    if (toSegment(p, centre + across * (1.02 * r), acrossTip()) < 10) return GizmoHandle::moveX;
    if (toSegment(p, centre - down * (1.02 * r), upTip()) < 10) return GizmoHandle::moveY;
    if (gizmoLength(p - centre) < 11) return GizmoHandle::move;
    std::optional<GizmoHandle> best;
    double bestDistance = 8;
    for (const auto& [h, points] : rings(pose)) {
        double nearest = std::numeric_limits<double>::infinity();
        for (const QPointF& q : points) nearest = std::min(nearest, gizmoLength(p - q));
        if (nearest < bestDistance) {
            best = h;
            bestDistance = nearest;
        }
    }
    if (best) return best;
    if (gizmoLength(p - centre) < r) return GizmoHandle::free;
    return std::nullopt;
}

QPainterPath GizmoGeometry::hitShape() const {
    // A union, so parts drawn in opposite directions never cancel.
    QPainterPath shape;
    const double r = radius + 9;
    shape.addEllipse(centre, r, r);
    for (const QPointF& tip : {acrossTip(), upTip()}) {
        QPainterPath dot;
        dot.addEllipse(tip, 12, 12);
        shape = shape.united(dot);
        const QPointF d = tip - centre;
        const double len = gizmoLength(d);
        QPainterPath band;
        band.addRect(QRectF(-len / 2, -10, len, 20));
        QTransform turn;
        turn.translate((centre.x() + tip.x()) / 2, (centre.y() + tip.y()) / 2);
        turn.rotateRadians(std::atan2(d.y(), d.x()));
        shape = shape.united(turn.map(band));
    }
    return shape;
}

}  // namespace nimbalo

#include "NimbaloApp/posing/widgets/GizmoPaint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QGuiApplication>
#include <cmath>

#include "NimbaloApp/kit/FloatingGlass.h"
#include "NimbaloApp/views/GizmoColor.h"

namespace nimbalo::GizmoPaint {

namespace {

QColor gizmoColour(const KitRgb& c, double opacity) {
    QColor q = QColor::fromRgbF(float(c.red), float(c.green), float(c.blue));
    q.setAlphaF(float(opacity));
    return q;
}

const QColor kGizmoShadow(0, 0, 0, int(std::lround(0.35 * 255)));

void gizmoStroke(QPainter& p, const QPolygonF& line, const QColor& colour, double width) {
    p.setPen(QPen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
}

void gizmoArrow(QPainter& p, const GizmoGeometry& g, QPointF tip, const KitRgb& colour, bool activeArrow, double opacity) {
    const double h = activeArrow ? 15 : 12;
    const QPointF d = tip - g.centre;
    const double len = std::hypot(d.x(), d.y());
    if (len <= 0) return;
    const QPointF unit = d / len;
    const QPointF base = tip - unit * h;
    const QPolygonF shaft{g.centre + d * 0.1, base};
    gizmoStroke(p, shaft, kGizmoShadow, activeArrow ? 5.5 : 4.5);
    gizmoStroke(p, shaft, gizmoColour(colour, opacity), activeArrow ? 4 : 3);
    const QPointF side(-unit.y() * h / 2, unit.x() * h / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(gizmoColour(colour, opacity));
    p.drawPolygon(QPolygonF{tip, base + side, base - side});
}

}  // namespace

void draw(QPainter& p, const GizmoGeometry& g, const GizmoRuvi& pose, std::optional<GizmoHandle> active) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double disc = !active ? 0.06 : (*active == GizmoHandle::free ? 0.16 : 0.03);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(1, 1, 1, float(disc)));
    p.drawEllipse(g.centre, g.radius, g.radius);

    for (const auto& [handle, points] : g.rings(pose)) {
        const bool isActive = active == handle;
        const double w = isActive ? 4 : 2.5;
        const double opacity = !active ? 0.95 : (isActive ? 1.0 : 0.35);
        const KitRgb& colour = handle == GizmoHandle::tilt ? GizmoColor::x
                               : handle == GizmoHandle::turn ? GizmoColor::y
                                                             : GizmoColor::z;
        const QPolygonF line(QList<QPointF>(points.begin(), points.end()));
        gizmoStroke(p, line, kGizmoShadow, w + 1.5);
        gizmoStroke(p, line, gizmoColour(colour, opacity), w);
    }
    const auto arrowOpacity = [&](GizmoHandle own) {
        return !active || *active == own || *active == GizmoHandle::move ? 1.0 : 0.35;
    };
    gizmoArrow(p, g, g.acrossTip(), GizmoColor::x, active == GizmoHandle::moveX, arrowOpacity(GizmoHandle::moveX));
    gizmoArrow(p, g, g.upTip(), GizmoColor::y, active == GizmoHandle::moveY, arrowOpacity(GizmoHandle::moveY));

    const double dot = active == GizmoHandle::move ? 9 : 7;
    p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.9f), 1.5));
    p.setBrush(gizmoColour(GizmoColor::centre, 1));
    p.drawEllipse(g.centre, dot, dot);
    p.restore();
}

void readout(QPainter& p, QPointF centre, const QString& text, bool keyframing) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPointSizeF(11.5);
    font.setWeight(QFont::DemiBold);
    const QFontMetricsF metrics(font);
    const double diamond = keyframing ? 8 : 0;
    const double gap = keyframing ? 5 : 0;
    const double w = metrics.horizontalAdvance(text) + diamond + gap + 18;
    const double h = metrics.height() + 8;
    const QRectF box(centre.x() - w / 2, centre.y() - h / 2, w, h);
    FloatingGlass::paintCapsule(p, box);
    double x = box.left() + 9;
    if (keyframing) {
        const QPointF c(x + diamond / 2, centre.y());
        p.setPen(Qt::NoPen);
        p.setBrush(QGuiApplication::palette().color(QPalette::Highlight));
        p.drawPolygon(QPolygonF{c + QPointF(0, -4), c + QPointF(4, 0), c + QPointF(0, 4), c + QPointF(-4, 0)});
        x += diamond + gap;
    }
    p.setFont(font);
    p.setPen(FloatingGlass::text());
    p.drawText(QRectF(x, box.top(), w, h), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.restore();
}

}  // namespace nimbalo::GizmoPaint

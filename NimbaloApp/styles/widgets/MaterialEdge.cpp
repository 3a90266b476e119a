#include "NimbaloApp/styles/widgets/MaterialEdge.h"

#include <QPainter>
#include <QPen>

namespace nimbalo::MaterialEdge {

void paintShadow(QPainter& painter, const QPainterPath& shape) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.translate(0, kShadowDrop);
    // Rings of falling opacity outward stand in for a blur of the outline.
    constexpr double total = 0.35;
    for (int i = kShadowRadius; i >= 1; --i) {
        const double t = 1.0 - double(i) / (kShadowRadius + 1);
        QColor ink(0, 0, 0);
        ink.setAlphaF(float(total * t * t / kShadowRadius * 3));
        painter.setPen(QPen(ink, 2.0 * i, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(shape);
    }
    painter.restore();
}

void paintBorder(QPainter& painter, const QPainterPath& shape) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(shape);
    QColor edge(255, 255, 255);
    edge.setAlphaF(0.12f);
    // Twice the width, clipped to the inside: 1 px drawn inside the outline.
    painter.setPen(QPen(edge, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.restore();
}

}  // namespace nimbalo::MaterialEdge

#include "NimbaloApp/kit/FloatingGlass.h"

#include <QPainter>
#include <QPainterPath>

namespace nimbalo::FloatingGlass {

QColor text() { return QColor(255, 255, 255, 235); }
QColor secondaryText() { return QColor(235, 235, 245, 150); }

void paintCapsule(QPainter& painter, const QRectF& rect, bool highlighted) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = rect.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(rect, radius, radius);
    painter.fillPath(capsule, highlighted ? QColor(66, 66, 72, 224) : QColor(46, 46, 50, 204));
    painter.restore();
}

}  // namespace nimbalo::FloatingGlass

#include "NimbaloApp/canvas/widgets/StartScreenPaint.h"

#include <QPainter>
#include <QPixmap>

#include "NimbaloApp/canvas/widgets/CanvasLook.h"

namespace nimbalo::StartScreenPaint {

QIcon dot(const QColor& colour, double diameter, int box) {
    QPixmap pm(box * 2, box * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF((box - diameter) / 2, (box - diameter) / 2, diameter, diameter));
    p.end();
    return QIcon(pm);
}

QPainterPath rounded(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void materialPanel(QPainter& painter, const QRectF& rect, double radius, bool shadow) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadow: black at 35 %, radius 14, 6 down, as rings fading outwards.
    constexpr int kRings = 8;
    for (int i = shadow ? kRings : 0; i > 0; --i) {
        const double grow = 14.0 * i / kRings;
        painter.fillPath(rounded(rect.translated(0, 6).adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2), radius + grow / 2),
                         QColor(0, 0, 0, int(255 * 0.35 / kRings)));
    }
    painter.fillPath(rounded(rect, radius), QColor::fromRgbF(0.17f, 0.17f, 0.18f));
    painter.strokePath(CanvasLook::innerRounded(rect, radius, 1), QPen(QColor(255, 255, 255, int(255 * 0.12)), 1));
    painter.restore();
}

QColor green() { return QColor(48, 209, 88); }
QColor red() { return QColor(255, 69, 58); }
QColor orange() { return QColor(255, 159, 10); }

}  // namespace nimbalo::StartScreenPaint

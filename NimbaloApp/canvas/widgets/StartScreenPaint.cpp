#include "NimbaloApp/canvas/widgets/StartScreenPaint.h"

#include <QPainter>
#include <QPixmap>

#include "NimbaloApp/canvas/widgets/CanvasLook.h"
#include "NimbaloApp/kit/Icons.h"

namespace nimbalo::StartScreenPaint {

namespace {

void drawOwnSymbol(QPainter& p, const QRectF& box, std::string_view name, const QColor& c) {
    const double s = std::min(box.width(), box.height());
    const QRectF b(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    QPen pen(c, std::max(1.0, s / 16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (name == "plus.rectangle.on.rectangle") {
        const QRectF back(b.left() + s * 0.22, b.top() + s * 0.14, s * 0.7, s * 0.56);
        const QRectF front(b.left() + s * 0.08, b.top() + s * 0.3, s * 0.7, s * 0.56);
        QPainterPath behind = rounded(back, s * 0.08).subtracted(rounded(front.adjusted(-s * 0.06, -s * 0.06, s * 0.06, s * 0.06), s * 0.1));
        p.drawPath(behind);
        p.drawPath(rounded(front, s * 0.08));
        const QPointF m = front.center();
        p.drawLine(QPointF(m.x() - s * 0.13, m.y()), QPointF(m.x() + s * 0.13, m.y()));
        p.drawLine(QPointF(m.x(), m.y() - s * 0.13), QPointF(m.x(), m.y() + s * 0.13));
    } else if (name == "laptopcomputer") {
        p.drawPath(rounded(QRectF(b.left() + s * 0.16, b.top() + s * 0.22, s * 0.68, s * 0.46), s * 0.05));
        p.drawLine(QPointF(b.left() + s * 0.04, b.top() + s * 0.78), QPointF(b.right() - s * 0.04, b.top() + s * 0.78));
    } else if (name == "iphone") {
        p.drawPath(rounded(QRectF(b.left() + s * 0.3, b.top() + s * 0.08, s * 0.4, s * 0.84), s * 0.08));
        p.drawLine(QPointF(b.center().x() - s * 0.06, b.top() + s * 0.16), QPointF(b.center().x() + s * 0.06, b.top() + s * 0.16));
    } else if (name == "arrow.down.circle.fill") {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(b.adjusted(s * 0.04, s * 0.04, -s * 0.04, -s * 0.04));
        QPen arrow(Qt::white, s / 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(arrow);
        const QPointF top(b.center().x(), b.top() + s * 0.26), bottom(b.center().x(), b.top() + s * 0.72);
        p.drawLine(top, bottom);
        p.drawLine(bottom, QPointF(bottom.x() - s * 0.18, bottom.y() - s * 0.18));
        p.drawLine(bottom, QPointF(bottom.x() + s * 0.18, bottom.y() - s * 0.18));
    }
}

}  // namespace

void symbol(QPainter& painter, const QRectF& box, std::string_view name, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (Icons::has(name))
        Icons::paint(painter, box, name, colour);
    else
        drawOwnSymbol(painter, box, name, colour);
    painter.restore();
}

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

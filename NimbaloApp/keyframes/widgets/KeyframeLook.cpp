#include "NimbaloApp/keyframes/widgets/KeyframeLook.h"

#include <QPainterPath>
#include <QPalette>

namespace nimbalo::KeyframeLook {

QColor primary(const QWidget* w) {
    return w ? w->palette().color(QPalette::Active, QPalette::WindowText) : QColor(Qt::black);
}

QColor faded(QColor c, double opacity) {
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}

QColor secondary(const QWidget* w) { return faded(primary(w), 0.55); }

QColor accent(const QWidget* w) {
    return w ? w->palette().color(QPalette::Active, QPalette::Highlight) : QColor(0, 122, 255);
}

QColor channel(const ChannelColor& c) { return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue)); }

QFont font(const QWidget* w, double size, QFont::Weight weight) {
    QFont f = w ? w->font() : QFont();
    f.setPixelSize(std::max(1, int(size + 0.5)));
    f.setWeight(weight);
    return f;
}

QFont digits(const QWidget* w, double size) {
    QFont f = font(w, size);
    f.setFamilies({QStringLiteral("DejaVu Sans"), f.family()});
    return f;
}

void symbol(QPainter& p, const QString& name, const QRectF& r, const QColor& color, double lineWidth) {
    // Drawn on a 16 × 16 grid scaled into the square.
    QPainterPath path;
    bool filled = false;
    if (name == "chevron.left") {
        path.moveTo(10, 3);
        path.lineTo(5, 8);
        path.lineTo(10, 13);
    } else if (name == "chevron.right") {
        path.moveTo(6, 3);
        path.lineTo(11, 8);
        path.lineTo(6, 13);
    } else if (name == "diamond" || name == "diamond.fill") {
        path.moveTo(8, 1.5);
        path.lineTo(14.5, 8);
        path.lineTo(8, 14.5);
        path.lineTo(1.5, 8);
        path.closeSubpath();
        filled = name == "diamond.fill";
    } else if (name == "trash") {
        path.moveTo(2.5, 4);
        path.lineTo(13.5, 4);
        path.moveTo(6, 4);
        path.lineTo(6, 2);
        path.lineTo(10, 2);
        path.lineTo(10, 4);
        path.moveTo(4, 4);
        path.lineTo(4.8, 14);
        path.lineTo(11.2, 14);
        path.lineTo(12, 4);
        path.moveTo(6.8, 6.5);
        path.lineTo(7, 11.5);
        path.moveTo(9.2, 6.5);
        path.lineTo(9, 11.5);
    } else if (name == "link") {
        path.addRoundedRect(QRectF(1.5, 5, 7.5, 6), 3, 3);
        path.addRoundedRect(QRectF(7, 5, 7.5, 6), 3, 3);
    } else if (name == "list.bullet.indent") {
        for (double y : {3.5, 8.0, 12.5}) {
            const double x = y == 8.0 ? 5.5 : 2;
            path.addEllipse(QPointF(x, y), 0.8, 0.8);
            path.moveTo(x + 3, y);
            path.lineTo(14, y);
        }
    } else if (name == "arrow.up.left.and.arrow.down.right") {
        path.moveTo(2.5, 7);
        path.lineTo(2.5, 2.5);
        path.lineTo(7, 2.5);
        path.moveTo(2.5, 2.5);
        path.lineTo(7, 7);
        path.moveTo(13.5, 9);
        path.lineTo(13.5, 13.5);
        path.lineTo(9, 13.5);
        path.moveTo(13.5, 13.5);
        path.lineTo(9, 9);
    } else {
        path.addEllipse(QPointF(8, 8), 2, 2);
        filled = true;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.topLeft());
    const double s = std::min(r.width(), r.height()) / 16.0;
    p.translate((r.width() - 16 * s) / 2, (r.height() - 16 * s) / 2);
    p.scale(s, s);
    QPen pen(color, lineWidth / s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(filled ? QBrush(color) : Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

}  // namespace nimbalo::KeyframeLook

#include "NimbaloApp/kit/widgets/SymbolSets.h"

#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QString>

#include <algorithm>

namespace nimbalo::SymbolSets {

namespace {

QPainterPath roundedPath(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

}  // namespace

bool numberKit(QPainter& p, const QRectF& square, std::string_view name, const QColor& ink, double width) {
    const double unit = std::min(square.width(), square.height()) / 24;
    const QPointF origin = square.center() - QPointF(12 * unit, 12 * unit);
    auto at = [&](double x, double y) { return origin + QPointF(x * unit, y * unit); };
    const double stroke = width * unit;
    QPainterPath path;
    bool filled = false;
    if (name == "arrow.counterclockwise") {
        // Most of a circle, open at the top left, with its head at the top.
        path.arcMoveTo(QRectF(at(4, 4), at(20, 20)), 110);
        path.arcTo(QRectF(at(4, 4), at(20, 20)), 110, 290);
        QPainterPath head;
        head.moveTo(at(5.2, 3.6));
        head.lineTo(at(9.6, 5.3));
        head.lineTo(at(6.0, 8.6));
        head.closeSubpath();
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ink, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setBrush(ink);
        p.drawPath(head);
        p.restore();
        return true;
    } else if (name == "bold" || name == "italic" || name == "textformat.characters" || name == "textformat.size") {
        QFont f("DejaVu Sans");
        f.setPixelSize(std::max(1, int(19 * unit)));
        f.setBold(name == "bold");
        f.setItalic(name == "italic");
        const QString text = name == "bold"              ? "B"
                             : name == "italic"          ? "I"
                             : name == "textformat.size" ? "A"
                                                         : "A\u2194";
        if (name == "textformat.characters") f.setPixelSize(std::max(1, int(14 * unit)));
        p.save();
        p.setFont(f);
        p.setPen(ink);
        p.drawText(square, Qt::AlignCenter, text);
        p.restore();
        return true;
    } else if (name == "rotate.right") {
        path.arcMoveTo(QRectF(at(4, 5), at(20, 21)), 200);
        path.arcTo(QRectF(at(4, 5), at(20, 21)), 200, -250);
        path.moveTo(at(13, 2));
        path.lineTo(at(17, 5.6));
        path.lineTo(at(13, 9));
    } else if (name == "arrow.up.and.down.text.horizontal") {
        path.moveTo(at(6, 3));
        path.lineTo(at(6, 21));
        path.moveTo(at(3, 6));
        path.lineTo(at(6, 3));
        path.lineTo(at(9, 6));
        path.moveTo(at(3, 18));
        path.lineTo(at(6, 21));
        path.lineTo(at(9, 18));
        path.moveTo(at(12, 8));
        path.lineTo(at(21, 8));
        path.moveTo(at(12, 16));
        path.lineTo(at(21, 16));
    } else if (name == "tortoise") {
        path.moveTo(at(3, 16));
        path.cubicTo(at(3, 10), at(7.5, 7), at(12, 7));
        path.cubicTo(at(16.5, 7), at(20, 10), at(20, 16));
        path.closeSubpath();
        path.addEllipse(QRectF(at(19.5, 10.5), at(23, 14)));
        path.addRect(QRectF(at(5, 16), at(7.5, 19.5)));
        path.addRect(QRectF(at(15.5, 16), at(18, 19.5)));
        filled = true;
    } else if (name == "hare") {
        path.moveTo(at(2, 19));
        path.cubicTo(at(2, 13), at(6, 11), at(11, 11));
        path.cubicTo(at(15, 11), at(17, 12), at(18.5, 14));
        path.cubicTo(at(21, 14), at(22.5, 15.5), at(22, 17.5));
        path.lineTo(at(17, 19));
        path.closeSubpath();
        path.addEllipse(QRectF(at(15.5, 3), at(18, 13)));
        path.addEllipse(QRectF(at(18.5, 4), at(21, 13.5)));
        filled = true;
    } else {
        return false;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
    } else {
        p.setPen(QPen(ink, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
    }
    p.drawPath(path);
    p.restore();
    return true;
}

bool startScreen(QPainter& p, const QRectF& box, std::string_view name, const QColor& ink) {
    const double s = std::min(box.width(), box.height());
    const QRectF b(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    QPen pen(ink, std::max(1.0, s / 16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (name == "plus.rectangle.on.rectangle") {
        const QRectF back(b.left() + s * 0.22, b.top() + s * 0.14, s * 0.7, s * 0.56);
        const QRectF front(b.left() + s * 0.08, b.top() + s * 0.3, s * 0.7, s * 0.56);
        QPainterPath behind =
            roundedPath(back, s * 0.08)
                .subtracted(roundedPath(front.adjusted(-s * 0.06, -s * 0.06, s * 0.06, s * 0.06), s * 0.1));
        p.drawPath(behind);
        p.drawPath(roundedPath(front, s * 0.08));
        const QPointF m = front.center();
        p.drawLine(QPointF(m.x() - s * 0.13, m.y()), QPointF(m.x() + s * 0.13, m.y()));
        p.drawLine(QPointF(m.x(), m.y() - s * 0.13), QPointF(m.x(), m.y() + s * 0.13));
    } else if (name == "laptopcomputer") {
        p.drawPath(roundedPath(QRectF(b.left() + s * 0.16, b.top() + s * 0.22, s * 0.68, s * 0.46), s * 0.05));
        p.drawLine(QPointF(b.left() + s * 0.04, b.top() + s * 0.78), QPointF(b.right() - s * 0.04, b.top() + s * 0.78));
    } else if (name == "iphone") {
        p.drawPath(roundedPath(QRectF(b.left() + s * 0.3, b.top() + s * 0.08, s * 0.4, s * 0.84), s * 0.08));
        p.drawLine(QPointF(b.center().x() - s * 0.06, b.top() + s * 0.16),
                   QPointF(b.center().x() + s * 0.06, b.top() + s * 0.16));
    } else if (name == "arrow.down.circle.fill") {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(b.adjusted(s * 0.04, s * 0.04, -s * 0.04, -s * 0.04));
        QPen arrow(Qt::white, s / 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(arrow);
        const QPointF top(b.center().x(), b.top() + s * 0.26), bottom(b.center().x(), b.top() + s * 0.72);
        p.drawLine(top, bottom);
        p.drawLine(bottom, QPointF(bottom.x() - s * 0.18, bottom.y() - s * 0.18));
        p.drawLine(bottom, QPointF(bottom.x() + s * 0.18, bottom.y() - s * 0.18));
    } else {
        return false;
    }
    return true;
}

}  // namespace nimbalo::SymbolSets

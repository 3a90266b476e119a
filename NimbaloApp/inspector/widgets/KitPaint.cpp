#include "NimbaloApp/inspector/widgets/KitPaint.h"

#include <QPainterPath>
#include <QPen>

#include <algorithm>

#include "NimbaloApp/kit/Icons.h"

namespace nimbalo::KitPaint {

namespace {

// Drawings on a 24-unit grid for the symbols the desktop map lacks; false
// when the name is none of them.
bool kitDrawing(QPainter& p, const QRectF& box, std::string_view name, const QColor& ink, QFont::Weight weight) {
    const double unit = std::min(box.width(), box.height()) / 24;
    const QPointF origin = box.center() - QPointF(12 * unit, 12 * unit);
    auto at = [&](double x, double y) { return origin + QPointF(x * unit, y * unit); };
    const double stroke = (weight >= QFont::DemiBold ? 2.4 : 1.8) * unit;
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
        const QString text = name == "bold" ? "B" : name == "italic" ? "I" : name == "textformat.size" ? "A" : "A\u2194";
        if (name == "textformat.characters") f.setPixelSize(std::max(1, int(14 * unit)));
        p.save();
        p.setFont(f);
        p.setPen(ink);
        p.drawText(box, Qt::AlignCenter, text);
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

}  // namespace

QFont numberFont(double points, QFont::Weight weight) {
    // DejaVu Sans draws every digit one width; Qt here offers no switch to
    // the interface font's own equal-width digits.
    QFont f("DejaVu Sans");
    f.setPixelSize(std::max(1, int(points + 0.5)));
    f.setWeight(weight);
    return f;
}

void symbol(QPainter& p, const QRectF& box, std::string_view name, double points, const QColor& ink,
            QFont::Weight weight) {
    const QRectF square(box.center() - QPointF(points / 2, points / 2), QSizeF(points, points));
    if (Icons::has(name)) {
        Icons::paint(p, square, name, ink);
        return;
    }
    if (kitDrawing(p, square, name, ink, weight)) return;
    Icons::paint(p, square, name, ink);  // the desktop theme's icon, if any
}

void accentDot(QPainter& p, QPointF centre, double diameter, const QColor& accent, double opacity, bool shadow) {
    const double r = diameter / 2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(p.opacity() * opacity);
    p.setPen(Qt::NoPen);
    if (shadow) {
        // A blur of 2 points, drawn as rings fading outwards.
        for (int k = 2; k >= 0; --k) {
            p.setBrush(QColor(0, 0, 0, int(255 * 0.3 / (k + 1.5))));
            p.drawEllipse(centre + QPointF(0, 1), r + k * 0.7, r + k * 0.7);
        }
    }
    p.setBrush(accent);
    p.drawEllipse(centre, r, r);
    const double ring = 1.5;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.85f), ring));
    p.drawEllipse(centre, r - ring / 2, r - ring / 2);
    p.restore();
}

}  // namespace nimbalo::KitPaint

#include "NimbaloApp/kit/widgets/KitLook.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <string>

#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/widgets/SymbolSets.h"

namespace nimbalo {

namespace KitLook {

// The active group's colours: a disabled block fades as a whole instead.
QColor primary(const QWidget* w) {
    return w ? w->palette().color(QPalette::Active, QPalette::WindowText) : QColor(Qt::black);
}

QColor faded(QColor c, double opacity) {
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}

QColor secondary(const QWidget* w) { return faded(primary(w), 0.55); }
QColor tertiary(const QWidget* w) { return faded(primary(w), 0.3); }

QColor accent(const QWidget* w) {
    return w ? w->palette().color(QPalette::Active, QPalette::Highlight) : QColor(0, 122, 255);
}

QColor destructive() { return QColor(255, 59, 48); }

void setSize(QFont& f, const QWidget* w, double size) {
    const double dpi = w ? w->logicalDpiY() : 96;
    f.setPointSizeF(size * 72 / (dpi > 0 ? dpi : 96));
}

QFont font(const QWidget* w, double size, QFont::Weight weight, FontUnit unit) {
    QFont f = w ? w->font() : QFont();
    if (unit == FontUnit::pixels)
        f.setPixelSize(std::max(1, int(size + 0.5)));
    else
        setSize(f, w, size);
    f.setWeight(weight);
    return f;
}

QFont digits(const QWidget* w, double size) {
    QFont f = font(w, size, QFont::Normal, FontUnit::pixels);
    f.setFamilies({QStringLiteral("DejaVu Sans"), f.family()});
    return f;
}

void fillRounded(QPainter& p, const QRectF& r, double radius, const QColor& fill) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

void fillCapsule(QPainter& p, const QRectF& r, const QColor& fill) {
    if (fill.alpha() == 0) return;
    fillRounded(p, r, std::min(r.width(), r.height()) / 2, fill);
}

void strokeInside(QPainter& p, const QRectF& r, double radius, const QColor& color, double width) {
    if (color.alpha() == 0 || width <= 0) return;
    const QRectF inner = r.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(inner, std::max(0.0, radius - width / 2), std::max(0.0, radius - width / 2));
    p.restore();
}

namespace {

// The drawings the bundled symbols replace unless the pen asks for the kit's own lines.
bool bundledStandsIn(const QString& name) {
    return name == "chevron.left" || name == "diamond" || name == "diamond.fill" || name == "link" ||
           name == "list.bullet.indent" || name == "arrow.up.left.and.arrow.down.right";
}

// Symbols are drawn on a 16 x 16 grid scaled into their square.
QPainterPath lookSymbolPath(const QString& name, bool ownLines, bool& filled, bool& known) {
    QPainterPath path;
    filled = false;
    known = true;
    if (name == "chevron.left") {
        path.moveTo(10, 3);
        path.lineTo(5, 8);
        path.lineTo(10, 13);
    } else if (name == "diamond" || name == "diamond.fill") {
        path.moveTo(8, 1.5);
        path.lineTo(14.5, 8);
        path.lineTo(8, 14.5);
        path.lineTo(1.5, 8);
        path.closeSubpath();
        filled = name == "diamond.fill";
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
    } else if (name == "chevron.right") {
        path.moveTo(6, 3);
        path.lineTo(11, 8);
        path.lineTo(6, 13);
    } else if (name == "chevron.down") {
        path.moveTo(3, 6);
        path.lineTo(8, 11);
        path.lineTo(13, 6);
    } else if (name == "trash") {
        // The editor's own set raises the handle and leans the ribs inwards.
        const double handle = ownLines ? 2 : 2.5, leftRib = ownLines ? 7 : 6.8, rightRib = ownLines ? 9 : 9.2;
        path.moveTo(2.5, 4);
        path.lineTo(13.5, 4);
        path.moveTo(6, 4);
        path.lineTo(6, handle);
        path.lineTo(10, handle);
        path.lineTo(10, 4);
        path.moveTo(4, 4);
        path.lineTo(4.8, 14);
        path.lineTo(11.2, 14);
        path.lineTo(12, 4);
        path.moveTo(6.8, 6.5);
        path.lineTo(leftRib, 11.5);
        path.moveTo(9.2, 6.5);
        path.lineTo(rightRib, 11.5);
    } else if (name.startsWith("align.vertical.")) {
        const double y = name.endsWith("top") ? 2 : name.endsWith("bottom") ? 14 : 8;
        path.moveTo(1.5, y);
        path.lineTo(14.5, y);
        const double h = 6, top = name.endsWith("top") ? 3.5 : name.endsWith("bottom") ? 12.5 - h : 8 - h / 2;
        path.addRoundedRect(QRectF(3.5, top, 3.5, h), 0.8, 0.8);
        path.addRoundedRect(QRectF(9, top + 1, 3.5, h - 2), 0.8, 0.8);
    } else if (name == "photo" || name == "photo.on.rectangle") {
        path.addRoundedRect(QRectF(1.5, 3, 13, 10), 1.5, 1.5);
        path.moveTo(3, 11.5);
        path.lineTo(6.5, 7.5);
        path.lineTo(9, 10);
        path.lineTo(10.5, 8.5);
        path.lineTo(13, 11.5);
        path.addEllipse(QPointF(10.8, 5.8), 1, 1);
    } else if (name == "film") {
        path.addRoundedRect(QRectF(2, 2, 12, 12), 1.5, 1.5);
        path.moveTo(4.5, 2);
        path.lineTo(4.5, 14);
        path.moveTo(11.5, 2);
        path.lineTo(11.5, 14);
    } else if (name == "plus") {
        path.moveTo(8, 3);
        path.lineTo(8, 13);
        path.moveTo(3, 8);
        path.lineTo(13, 8);
    } else if (name == "arrow.down.doc" || name == "square.and.arrow.down") {
        path.moveTo(8, 2);
        path.lineTo(8, 10);
        path.moveTo(5, 7);
        path.lineTo(8, 10);
        path.lineTo(11, 7);
        path.moveTo(3, 10);
        path.lineTo(3, 14);
        path.lineTo(13, 14);
        path.lineTo(13, 10);
    } else {
        known = false;
        filled = true;
        path.addEllipse(QPointF(8, 8), 2.5, 2.5);
    }
    return path;
}

// The bundled symbol first, then the set's drawing into `box`.
bool drawFromSet(QPainter& p, const std::string& name, const QRectF& box, const QColor& color, const SymbolPen& pen) {
    switch (pen.drawings) {
    case SymbolDrawings::numberKit:
        if (Icons::has(name)) {
            Icons::paint(p, box, name, color);
            return true;
        }
        if (SymbolSets::numberKit(p, box, name, color)) return true;
        Icons::paint(p, box, name, color);  // the desktop theme's icon, if any
        return false;
    case SymbolDrawings::startScreen:
        if (!Icons::has(name)) return false;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        Icons::paint(p, box, name, color);
        p.restore();
        return true;
    case SymbolDrawings::laneLabel: return SymbolSets::laneLabel(p, box, name, color);
    case SymbolDrawings::none:
        if (!Icons::has(name)) return false;
        Icons::paint(p, box, name, color);
        return true;
    case SymbolDrawings::kit: break;
    }
    return false;
}

}  // namespace

SymbolPen numberKitPen(double points) { return SymbolPen{.drawings = SymbolDrawings::numberKit, .points = points}; }

bool drawSymbol(QPainter& p, const QString& name, const QRectF& box, const QColor& color, const SymbolPen& pen) {
    const QRectF r =
        pen.points > 0 ? QRectF(box.center() - QPointF(pen.points / 2, pen.points / 2), QSizeF(pen.points, pen.points))
                       : box;
    const std::string shared = name.toStdString();
    if (pen.drawings != SymbolDrawings::kit) return drawFromSet(p, shared, r, color, pen);
    if (pen.bundledFirst && Icons::has(shared)) {
        Icons::paint(p, r, shared, color);
        return true;
    }
    bool filled = false, known = false;
    const QPainterPath path = lookSymbolPath(name, pen.ownLines, filled, known);
    const double side = std::min(r.width(), r.height());
    const bool standIn = !known || (!pen.ownLines && bundledStandsIn(name));
    if (standIn && Icons::has(shared)) {
        // The app's own symbol set draws what this small set lacks.
        p.save();
        p.translate(r.center());
        p.rotate(pen.turn);
        Icons::paint(p, QRectF(-side / 2, -side / 2, side, side), shared, color);
        p.restore();
        return true;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.center());
    p.rotate(pen.turn);
    p.scale(side / 16, side / 16);
    p.translate(-8, -8);
    QPen line(color, pen.inPixels ? pen.width * 16 / side : pen.width);
    line.setCapStyle(Qt::RoundCap);
    line.setJoinStyle(Qt::RoundJoin);
    line.setCosmetic(false);
    if (filled) {
        p.setPen(pen.outlineFilled ? line : QPen(Qt::NoPen));
        p.setBrush(color);
    } else {
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
    }
    p.drawPath(path);
    p.restore();
    return known;
}

bool drawSymbol(QPainter& p, const QString& name, const QRectF& r, const QColor& color, double turn) {
    return drawSymbol(p, name, r, color, SymbolPen{.turn = turn});
}

QString elided(const QString& text, const QFont& font, double width) {
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, std::max(0.0, width));
}

double fittingSize(const QWidget* w, const QString& text, QFont font, double size, double width) {
    setSize(font, w, size);
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    if (natural <= width || natural <= 0) return size;
    return std::max(size * 0.8, size * width / natural);
}

}  // namespace KitLook

}  // namespace nimbalo

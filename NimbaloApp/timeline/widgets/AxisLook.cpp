#include "NimbaloApp/timeline/widgets/AxisLook.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/timeline/SuggestionLayout.h"

namespace nimbalo::AxisLook {

namespace {

// The bundled symbols alone: the look draws its own where they lack one.
constexpr KitLook::SymbolPen kBundledOnly{.drawings = KitLook::SymbolDrawings::none};

QPainterPath fourPointStar(QPointF c, double r) {
    QPainterPath star;
    const double w = r * 0.28;
    star.moveTo(c.x(), c.y() - r);
    star.quadTo(c.x() + w * 0.4, c.y() - w * 0.4, c.x() + r, c.y());
    star.quadTo(c.x() + w * 0.4, c.y() + w * 0.4, c.x(), c.y() + r);
    star.quadTo(c.x() - w * 0.4, c.y() + w * 0.4, c.x() - r, c.y());
    star.quadTo(c.x() - w * 0.4, c.y() - w * 0.4, c.x(), c.y() - r);
    star.closeSubpath();
    return star;
}

}  // namespace

QColor primary(const QPalette& palette) { return palette.color(QPalette::WindowText); }

QColor secondary(const QPalette& palette, double opacity) {
    QColor c = palette.color(QPalette::WindowText);
    c.setAlphaF(float(0.55 * opacity));
    return c;
}

QColor accent(const QPalette& palette) { return palette.color(QPalette::Highlight); }

QColor yellow() { return QColor::fromRgbF(1.0f, 0.8f, 0.0f); }

QColor tint(double opacity) {
    const auto& t = SuggestionLayout::kTint;
    return QColor::fromRgbF(float(t[0]), float(t[1]), float(t[2]), float(opacity));
}

QFont digitsFont(double pixels, QFont::Weight weight) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(pixels + 0.5));
    font.setWeight(weight);
    return font;
}

void sparkles(QPainter& painter, const QRectF& box, const QColor& colour) {
    if (KitLook::drawSymbol(painter, "sparkles", box, colour, kBundledOnly)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const double s = std::min(box.width(), box.height());
    painter.drawPath(fourPointStar(box.center() + QPointF(-s * 0.12, s * 0.1), s * 0.38));
    painter.drawPath(fourPointStar(box.topLeft() + QPointF(box.width() * 0.8, box.height() * 0.22), s * 0.2));
    painter.restore();
}

void xmark(QPainter& painter, const QRectF& box, const QColor& colour) {
    if (KitLook::drawSymbol(painter, "xmark", box, colour, kBundledOnly)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, std::max(1.4, box.width() * 0.16), Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    const QRectF r = box.adjusted(box.width() * 0.2, box.height() * 0.2, -box.width() * 0.2, -box.height() * 0.2);
    painter.drawLine(r.topLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomLeft());
    painter.restore();
}

void checkmark(QPainter& painter, const QRectF& box, const QColor& colour) {
    if (KitLook::drawSymbol(painter, "checkmark", box, colour, kBundledOnly)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, std::max(1.4, box.width() * 0.16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    const double w = box.width(), h = box.height();
    QPainterPath tick;
    tick.moveTo(box.left() + w * 0.2, box.top() + h * 0.52);
    tick.lineTo(box.left() + w * 0.42, box.top() + h * 0.74);
    tick.lineTo(box.left() + w * 0.8, box.top() + h * 0.28);
    painter.drawPath(tick);
    painter.restore();
}

}  // namespace nimbalo::AxisLook

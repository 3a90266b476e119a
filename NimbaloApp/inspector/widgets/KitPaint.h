#pragma once
// What the number kit's controls draw with beyond the shared look
// (kit/widgets/KitLook.h, whose fonts in whole pixels they use): digits of
// equal width, and the system symbols of the kit (the desktop's symbol map
// first, then the few drawings the kit needs that it lacks).
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <string_view>

namespace nimbalo::KitPaint {

// A font whose digits all have one width, so a changing number stays still.
QFont numberFont(double points, QFont::Weight weight = QFont::Normal);

// Draws the symbol `name` centred in `box` at about `points` high.
void symbol(QPainter& p, const QRectF& box, std::string_view name, double points, const QColor& colour,
            QFont::Weight weight = QFont::Normal);

// A circle filled with the accent, a white ring inside its edge and, when
// `shadow`, a soft shadow 1 point below: the dot of the pad and the ball.
void accentDot(QPainter& p, QPointF centre, double diameter, const QColor& accent, double opacity, bool shadow);

}  // namespace nimbalo::KitPaint

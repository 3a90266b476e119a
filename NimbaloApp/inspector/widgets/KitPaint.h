#pragma once
// What the number kit's controls draw with beyond the shared look
// (kit/widgets/KitLook.h, whose fonts in whole pixels they use): digits of
// equal width and the accent dot; its symbols are the shared look's
// (KitLook::numberKitPen).
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>

namespace nimbalo::KitPaint {

// A font whose digits all have one width, so a changing number stays still.
QFont numberFont(double points, QFont::Weight weight = QFont::Normal);

// A circle filled with the accent, a white ring inside its edge and, when
// `shadow`, a soft shadow 1 point below: the dot of the pad and the ball.
void accentDot(QPainter& p, QPointF centre, double diameter, const QColor& accent, double opacity, bool shadow);

}  // namespace nimbalo::KitPaint

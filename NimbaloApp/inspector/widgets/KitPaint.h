#pragma once
// What the number kit's controls draw with beyond the inspector's shared
// look: fonts sized in the layout's points (one point one logical pixel, as
// every metric of the kit), digits of equal width, the gizmo colours, and
// the system symbols of the kit (the desktop's symbol map first, then the
// few drawings the kit needs that it lacks).
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QWidget>
#include <string_view>

#include "NimbaloApp/views/GizmoColor.h"

namespace nimbalo::KitPaint {

// The interface font at `points` (logical pixels).
QFont font(const QWidget* w, double points, QFont::Weight weight = QFont::Normal);
// A font whose digits all have one width, so a changing number stays still.
QFont numberFont(double points, QFont::Weight weight = QFont::Normal);
QColor colour(const KitRgb& rgb);

// Draws the symbol `name` centred in `box` at about `points` high.
void symbol(QPainter& p, const QRectF& box, std::string_view name, double points, const QColor& colour,
            QFont::Weight weight = QFont::Normal);

// A rounded rectangle filled with `fill`.
void fillRounded(QPainter& p, const QRectF& r, double radius, const QColor& fill);
// A circle filled with the accent, a white ring inside its edge and, when
// `shadow`, a soft shadow 1 point below: the dot of the pad and the ball.
void accentDot(QPainter& p, QPointF centre, double diameter, const QColor& accent, double opacity, bool shadow);

}  // namespace nimbalo::KitPaint

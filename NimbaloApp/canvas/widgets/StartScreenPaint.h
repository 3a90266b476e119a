#pragma once
// The drawings the start screen and the record button share: the pen of
// their symbols, the coloured dots of the record button,
// and the painted panel with its material edge that stands in for glass.
#include <QColor>
#include <QIcon>
#include <QPainterPath>
#include <QRectF>

#include "NimbaloApp/kit/widgets/KitLook.h"

class QPainter;

namespace nimbalo::StartScreenPaint {

// The pen of the screen's symbols: the icon table's drawing when it has one,
// else a line drawing of the kit's start screen set, fitted into the box.
inline constexpr KitLook::SymbolPen kSymbolPen{.drawings = KitLook::SymbolDrawings::startScreen};
// A filled dot of `diameter` points centred in an icon `box` points square.
QIcon dot(const QColor& colour, double diameter, int box = 12);
// A rounded rectangle (continuous corners approximated) of `radius`.
QPainterPath rounded(const QRectF& rect, double radius);
// A floating panel: dark fill, then the material edge (a white line at 12 %
// inside the shape and a soft shadow 6 down, unless the panel's widget has
// no room around it for one).
void materialPanel(QPainter& painter, const QRectF& rect, double radius, bool shadow = true);

QColor green();
QColor red();
QColor orange();

}  // namespace nimbalo::StartScreenPaint

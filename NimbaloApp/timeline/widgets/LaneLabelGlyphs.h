#pragma once
// The label column's symbols: the icon set's drawing or theme icon where it
// has one, else a small line drawing of our own on a 24-unit grid, so that
// every row's label shows its icon.
#include <QColor>
#include <QRectF>
#include <string_view>

class QPainter;

namespace nimbalo {

// Whether a drawing of our own stands in for the symbol.
bool hasLabelGlyph(std::string_view symbol);
// Draws the symbol fitted into `box`; an unknown symbol draws nothing.
void paintLabelSymbol(QPainter& p, const QRectF& box, std::string_view symbol, const QColor& colour);

}  // namespace nimbalo

#include <QIcon>

namespace nimbalo {

// The symbol as an icon, drawn by paintLabelSymbol; `colour` invalid: the
// palette's text colour.
QIcon symbolIcon(std::string_view symbol, const QColor& colour = QColor(), int size = 32);

}  // namespace nimbalo

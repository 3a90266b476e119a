#pragma once
// The one map from the SF Symbols names the editor keeps as data ("photo",
// "square.and.arrow.up") to what Linux draws: our own line drawings on a
// 24-unit grid, bundled in the program, else the desktop theme's icon of the
// matching freedesktop name. Qt Gui only, so every widget folder uses it.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace nimbalo::Icons {

// Whether a drawing is bundled for the symbol.
bool has(std::string_view symbol);
// The bundled symbols, for tests and pickers.
std::vector<std::string> bundled();
// The freedesktop icon name standing in for a symbol without a drawing; empty when none.
std::string themeName(std::string_view symbol);

// Draws the symbol fitted into `box` in `colour`; a symbol with neither a
// drawing nor a theme icon draws nothing.
void paint(QPainter& painter, const QRectF& box, std::string_view symbol, const QColor& colour);
QPixmap pixmap(std::string_view symbol, int size, const QColor& colour, qreal devicePixelRatio = 1);
// An icon of any size in the application palette's text colour (dimmed when
// disabled), or in `colour` when given.
QIcon icon(std::string_view symbol, const QColor& colour = QColor());
// An icon drawn by `paint` at any size, in `colour` or, when that is unset, the
// palette's text colour at the moment it is painted (dimmed when disabled).
using IconPainter = std::function<void(QPainter&, const QRectF&, const QColor&)>;
QIcon drawnIcon(IconPainter paint, const QColor& colour = QColor());

}  // namespace nimbalo::Icons

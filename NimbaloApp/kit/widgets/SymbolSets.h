#pragma once
// The symbol drawings of the kit's pens beside its own 16-unit set (see
// KitLook::SymbolPen), for what the bundled symbols lack: the number kit's
// and the lane labels', on 24-unit grids.
#include <QColor>
#include <QPainter>
#include <QRectF>

#include <string_view>

namespace nimbalo::SymbolSets {

// Draws the number kit's drawing of `name` (its bold and italic letters)
// into `square`; false when it has none.
bool numberKit(QPainter& p, const QRectF& square, std::string_view name, const QColor& ink);
// Whether the lane labels' set has a drawing of its own for `name`.
bool hasLaneGlyph(std::string_view name);
// Draws `name` fitted into `box` as the lane labels do: the bundled
// drawing at the box's pixel size, else the set's own on its 24-unit grid,
// else the desktop theme's icon; false when neither the bundled symbols nor
// the set have one. The pictures are kept: rows draw the same few symbols
// hundreds of times a frame.
bool laneLabel(QPainter& p, const QRectF& box, std::string_view name, const QColor& ink);

}  // namespace nimbalo::SymbolSets

#pragma once
// The label column's symbols: the icon set's drawing or theme icon where it
// has one, else a small line drawing of the kit's lane set on a 24-unit
// grid, so that every row's label shows its icon.
#include <QColor>
#include <QIcon>

#include <string_view>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

// The pen the rows draw their symbols with, fitted into the box; an
// unknown symbol draws nothing.
inline constexpr KitLook::SymbolPen kLabelSymbolPen{.drawings = KitLook::SymbolDrawings::laneLabel};

// The symbol as an icon, drawn with kLabelSymbolPen; `colour` invalid: the
// palette's text colour.
QIcon symbolIcon(std::string_view symbol, const QColor& colour = QColor(), int size = 32);

}  // namespace nimbalo

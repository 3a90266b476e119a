#pragma once
// The symbols of the panel's tab bar and footer: the desktop's symbol map
// first, then line drawings of the few it lacks (globe, film, speech
// bubbles, the looks grid, the blur and sound marks), then the inspector's
// shared drawings, a dot at worst, so no segment is ever blank.
#include <QColor>
#include <QPainter>
#include <QRectF>
#include <string_view>

namespace nimbalo::PanelSymbols {

// Draws `name` centred in `box`, about `points` high.
void paint(QPainter& p, const QRectF& box, std::string_view name, double points, const QColor& ink);

}  // namespace nimbalo::PanelSymbols

#pragma once
// The tile pictures of the background block that are drawn rather than
// loaded: a pattern in miniature and a blend mode over a pale ramp. They
// paint with a QPainter on any paint device (a tile, an image in tests).
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include "OstrelBindings/StyleEnums.h"

namespace nimbalo {

namespace PatternArt {

// A pattern laid out on a w by h canvas from its top left: what is stroked
// (at `width`), what is filled in the ink, and what is filled fainter.
struct Drawing {
    QPainterPath stroke;
    double width = 0;
    QPainterPath fill;
    QPainterPath faint;
};
Drawing drawing(ostrel::BackgroundPattern pattern, double w, double h);

// Draws into `area`, already inset by its tile; `ink` is the label colour
// (drawn at 75 %, the checks at 40 %).
void paint(QPainter& painter, const QRectF& area, ostrel::BackgroundPattern pattern, const QColor& ink);

}  // namespace PatternArt

namespace BlendModeArt {

// A white ramp from 0.88 (top left) to 0.2 (bottom right) with `tint`
// blended over it in `mode`.
void paint(QPainter& painter, const QRectF& area, ostrel::BackgroundBlend mode, const QColor& tint);

}  // namespace BlendModeArt

}  // namespace nimbalo

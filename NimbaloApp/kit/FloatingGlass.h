#pragma once
// The one look of the small controls that float over the canvas (the style
// chip, the live-preview badge, the canvas's read-outs): a translucent dark
// capsule painted behind them, drawn dark whatever the desktop's colours.
// No shadow, border or padding: callers pad their content themselves.
#include <QColor>
#include <QRectF>

class QPainter;

namespace nimbalo::FloatingGlass {

// The text and symbol colours on the capsule: light, and light but dimmed.
QColor text();
QColor secondaryText();

// Fills `rect` with the capsule; an interactive control brightens it under the pointer.
void paintCapsule(QPainter& painter, const QRectF& rect, bool highlighted = false);

}  // namespace nimbalo::FloatingGlass

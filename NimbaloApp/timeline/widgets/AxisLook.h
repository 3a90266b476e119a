#pragma once
// The colours, fonts and small glyphs the time axis's views share. Digits
// of equal width come from DejaVu Sans (the fonts the application loads
// keep it), so times that run never change a text's width.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRectF>

class QPainter;

namespace nimbalo::AxisLook {

QColor primary(const QPalette& palette);
// The secondary label colour, times `opacity`.
QColor secondary(const QPalette& palette, double opacity = 1);
QColor accent(const QPalette& palette);
// The trim marks' yellow.
QColor yellow();
// The suggestions' tint, times `opacity`.
QColor tint(double opacity = 1);
// A font with digits of equal width, `pixels` high.
QFont digitsFont(double pixels, QFont::Weight weight = QFont::Normal);

// The small symbols of the suggestions, drawn into `box` in `colour`.
void sparkles(QPainter& painter, const QRectF& box, const QColor& colour);
void xmark(QPainter& painter, const QRectF& box, const QColor& colour);
void checkmark(QPainter& painter, const QRectF& box, const QColor& colour);

}  // namespace nimbalo::AxisLook

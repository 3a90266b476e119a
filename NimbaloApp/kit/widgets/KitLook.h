#pragma once
// The inspector's shared look: its label colours (primary, secondary,
// tertiary) taken from the widget's palette, the accent, the destructive red,
// the interface font at a size and weight, capsules, and the few symbols its
// blocks draw themselves.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace nimbalo {

namespace KitLook {

QColor primary(const QWidget* w);
QColor secondary(const QWidget* w);
QColor tertiary(const QWidget* w);
// `c` at `opacity` of its own alpha.
QColor faded(QColor c, double opacity);
QColor accent(const QWidget* w);
QColor destructive();

// The interface font at `size` points of the layout (logical pixels, as the
// rest of the inspector's measures).
QFont font(const QWidget* w, double size, QFont::Weight weight = QFont::Normal);
// Sets `f` to `size` points of the layout.
void setSize(QFont& f, const QWidget* w, double size);

// A rounded rectangle whose ends are half circles.
void fillCapsule(QPainter& p, const QRectF& r, const QColor& fill);
// A stroke of `width` drawn inside `r`'s rounded edge.
void strokeInside(QPainter& p, const QRectF& r, double radius, const QColor& color, double width);

// Draws a symbol by its system name into `r` (chevrons, the trash can,
// vertical alignments, a photo, a film, a plus; others as a dot), turned
// `turn` degrees about its centre. False when the name is unknown.
bool drawSymbol(QPainter& p, const QString& name, const QRectF& r, const QColor& color, double turn = 0);

// `text` elided at the right to fit `width` in `font`.
QString elided(const QString& text, const QFont& font, double width);
// The size, between `size` and 80 % of it, at which `text` fits `width`.
double fittingSize(const QWidget* w, const QString& text, QFont font, double size, double width);

}  // namespace KitLook

}  // namespace nimbalo

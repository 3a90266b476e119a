#pragma once
// The keyframe editor's look, matching the inspector's: label colours from
// the palette (primary, secondary at 55 %), the accent, the interface font at
// a size in layout points, channel colours, and the few symbols the editor
// draws itself.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "NimbaloApp/views/keyframes/ChannelSpec.h"

namespace nimbalo::KeyframeLook {

QColor primary(const QWidget* w);
QColor secondary(const QWidget* w);
QColor accent(const QWidget* w);
// `c` at `opacity` of its own alpha.
QColor faded(QColor c, double opacity);
QColor channel(const ChannelColor& c);
QFont font(const QWidget* w, double size, QFont::Weight weight = QFont::Normal);
// A font whose digits all have one width.
QFont digits(const QWidget* w, double size);

// Draws a symbol by its system name into the square `r`: chevron.left,
// chevron.right, diamond, diamond.fill, trash, link, list.bullet.indent,
// arrow.up.left.and.arrow.down.right.
void symbol(QPainter& p, const QString& name, const QRectF& r, const QColor& color, double lineWidth = 1.4);

}  // namespace nimbalo::KeyframeLook

#pragma once
// The one slider's picture, shared by the inspector's value slider, the
// keyframe editor's seconds and the timeline's zoom: a bar rounded at half its
// height, filled from its left up to the knob, under a white round knob. Each
// control keeps its colours, sizes and edges through the arguments.
#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>

namespace nimbalo::SliderPaint {

// The bar in `track`, its first `filledWidth` in `fill`.
void bar(QPainter& p, const QRectF& bar, double filledWidth, const QColor& track, const QColor& fill);

// How the knob is drawn: its edge (none: no edge) and a shadow half a point
// below and around it (transparent: none).
struct Knob {
    double radius = 7;
    QPen edge = QPen(Qt::NoPen);
    QColor shadow = QColor(Qt::transparent);
};

void knob(QPainter& p, QPointF centre, const Knob& look);

}  // namespace nimbalo::SliderPaint

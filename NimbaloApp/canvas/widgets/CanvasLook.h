#pragma once
// The canvas's colours and the few shapes its overlays share. The canvas is
// dark whatever the desktop's colours: an opaque grey of white level 0.13.
#include <QColor>
#include <QPainterPath>
#include <QRectF>

namespace nimbalo::CanvasLook {

inline QColor surface() { return QColor::fromRgbF(0.13f, 0.13f, 0.13f); }
// The accent of selections, guides and zoom areas; the pink of blur areas.
inline QColor accent() { return QColor(10, 132, 255); }
inline QColor pink() { return QColor(255, 55, 95); }

inline QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(float(alpha));
    return c;
}

// A rounded rectangle whose stroke of `width` lies inside `rect`.
inline QPainterPath innerRounded(const QRectF& rect, double radius, double width) {
    QPainterPath path;
    const double half = width / 2;
    path.addRoundedRect(rect.adjusted(half, half, -half, -half), radius - half, radius - half);
    return path;
}

}  // namespace nimbalo::CanvasLook

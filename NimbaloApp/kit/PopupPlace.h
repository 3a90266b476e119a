#pragma once
// Where a popup list opens beside the button that opens it: under the
// button, centred on it, unless it would run past the screen's bottom edge;
// then above it, when there is more room there. Either way it stays inside
// the screen's usable area, and is cut to its height when taller.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace nimbalo::PopupPlace {

// `anchor` and `screen` in global coordinates; the popup's frame.
QRect beside(const QRect& anchor, QSize popup, const QRect& screen);

}  // namespace nimbalo::PopupPlace

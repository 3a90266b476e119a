#pragma once
// The stand-in picture of a desk until its rendered picture exists: the
// wall over the desk, two bands of flat colour, on any paint device.
#include <QColor>
#include <QPainter>
#include <QRectF>

#include "OstrelBindings/StyleEnums.h"

namespace nimbalo::StageArt {

// The desk band's height in points; the wall takes the rest.
inline constexpr double kDeskHeight = 22;

QColor wall(ostrel::Stage stage);
QColor desk(ostrel::Stage stage);
void paint(QPainter& painter, const QRectF& area, ostrel::Stage stage);

}  // namespace nimbalo::StageArt

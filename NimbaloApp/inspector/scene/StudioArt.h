#pragma once
// The picture of a studio light until its rendered picture exists, and its
// badge on the rendered one: a dark (or, for `bright`, grey) backdrop, the
// light's shapes in white, soft-edged ones blurred, and a faint floor line
// at 78 % of the height. Paints on any paint device.
#include <QPainter>
#include <QRectF>

#include "OstrelBindings/StyleEnums.h"

namespace nimbalo::StudioArt {

// The backdrop's white level.
float backdrop(ostrel::Studio studio);
void paint(QPainter& painter, const QRectF& area, ostrel::Studio studio);

}  // namespace nimbalo::StudioArt

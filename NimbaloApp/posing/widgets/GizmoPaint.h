#pragma once
// Drawing the device gizmo: the disc, the three rings, the two arrows, the
// centre dot, and the angle readout on its glass capsule.
#include <QString>
#include <optional>

#include "NimbaloApp/posing/GizmoGeometry.h"

class QPainter;

namespace nimbalo::GizmoPaint {

void draw(QPainter& painter, const GizmoGeometry& g, const GizmoRuvi& pose, std::optional<GizmoHandle> active);
// The readout centred on `centre`; a diamond before the text while keyframing.
void readout(QPainter& painter, QPointF centre, const QString& text, bool keyframing);

}  // namespace nimbalo::GizmoPaint

#pragma once
// The device gizmo's shapes: where its rings, arrows and centre dot stand
// round a device's screen on the canvas, which handle lies under a point
// and the shape that takes the pointer. Pure functions of the geometry, in
// canvas points (origin top left, y down).
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <optional>
#include <utility>
#include <vector>

#include "NimbaloApp/posing/PosingPoints.h"

namespace nimbalo {

// tilt, turn, roll and free turn the device; the other three move it.
enum class GizmoHandle { tilt, turn, roll, free, moveX, moveY, move };

inline bool turns(GizmoHandle h) { return h == GizmoHandle::tilt || h == GizmoHandle::turn || h == GizmoHandle::roll || h == GizmoHandle::free; }

// The angles the gizmo shows and edits, in degrees.
struct GizmoRuvi {
    float pitch = 0;  // -90...90
    float yaw = 0;    // -180...180
    float roll = 0;   // -180...180
    bool operator==(const GizmoRuvi&) const = default;
};

struct GizmoGeometry {
    QPointF centre;
    QPointF across{1, 0};  // unit vector to the middle of the screen's right edge
    QPointF down{0, 1};    // across turned a quarter clockwise on screen
    double radius = 46;    // the roll ring's

    // From the screen's centre and the middle of its right edge, in canvas
    // points; none when the two lie 4 points apart or less.
    static std::optional<GizmoGeometry> from(QPointF centre, QPointF rightEdge);
    // From the preview's answers for the main device (no track) or an extra
    // device, scaled by the canvas size; none when either point is missing.
    static std::optional<GizmoGeometry> from(PosingPoints& points, const std::optional<ostrel::Uuid>& track,
                                             QSizeF size);

    // n + 1 points of the ellipse with semi-axes a along `across` and b along `down`.
    std::vector<QPointF> ellipse(double a, double b, int samples) const;
    // roll, turn, tilt, in that order, 97 points each.
    std::vector<std::pair<GizmoHandle, std::vector<QPointF>>> rings(const GizmoRuvi& pose) const;
    std::optional<GizmoHandle> handle(QPointF at, const GizmoRuvi& pose) const;
    QPainterPath hitShape() const;

    QPointF acrossTip() const { return centre + across * (1.4 * radius); }
    QPointF upTip() const { return centre - down * (1.4 * radius); }
};

// The distance from p to the segment a–b.
double toSegment(QPointF p, QPointF a, QPointF b);

}  // namespace nimbalo

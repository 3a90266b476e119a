#include "NimbaloApp/posing/GizmoDrag.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "OstrelKit/platform/NumText.h"

namespace nimbalo {

namespace {

double dragDot(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }

// std::round takes halves away from zero, as the snapping wants.
float onGrid(float value, double step) { return float(std::round(double(value) / step) * step); }

}  // namespace

GizmoRuvi GizmoDrag::limited(GizmoRuvi p) {
    p.pitch = std::clamp(p.pitch, -90.0f, 90.0f);
    p.yaw = std::clamp(p.yaw, -180.0f, 180.0f);
    p.roll = std::clamp(p.roll, -180.0f, 180.0f);
    return p;
}

std::optional<GizmoHandle> GizmoDrag::heldHandle() const {
    if (!held_) return std::nullopt;
    return held_->handle;
}

void GizmoDrag::change(QPointF from, QPointF at, const GizmoRuvi& ruvi, const GizmoGeometry& geometry, bool shift) {
    if (!held_) {
        const auto h = geometry.handle(from, ruvi);
        if (!h) return;
        held_ = Held{*h, ruvi, from, geometry};
        call(edits_.began);
    }
    const Held& held = *held_;
    const GizmoGeometry& g = held.geometry;
    QPointF t = at - held.from;
    if (!turns(held.handle)) {
        if (held.handle == GizmoHandle::moveX) t = g.across * dragDot(t, g.across);
        if (held.handle == GizmoHandle::moveY) t = g.down * dragDot(t, g.down);
        if (edits_.moved) edits_.moved(t);
        return;
    }
    const double k = 57.29578 / g.radius;
    const GizmoRuvi s = held.start;
    GizmoRuvi p = s;
    if (held.handle == GizmoHandle::tilt || held.handle == GizmoHandle::free)
        p.pitch = float(double(s.pitch) - k * dragDot(t, g.down));
    if (held.handle == GizmoHandle::turn || held.handle == GizmoHandle::free)
        p.yaw = float(double(s.yaw) + k * dragDot(t, g.across));
    if (held.handle == GizmoHandle::roll) {
        const QPointF a = held.from - g.centre;
        const QPointF b = at - g.centre;
        double delta = std::atan2(b.y(), b.x()) - std::atan2(a.y(), a.x());
        if (delta > std::numbers::pi) delta -= 2 * std::numbers::pi;
        if (delta < -std::numbers::pi) delta += 2 * std::numbers::pi;
        p.roll = float(double(s.roll) + delta * 180 / std::numbers::pi);
    }
    const double step = shift ? 15 : 0.5;
    if (held.handle == GizmoHandle::roll) {
        p.roll = onGrid(p.roll, step);
    } else {
        p.pitch = onGrid(p.pitch, step);
        p.yaw = onGrid(p.yaw, step);
    }
    p = limited(p);
    if (p != ruvi) changed(p);
}

void GizmoDrag::end() {
    if (held_) call(edits_.ended);
    held_.reset();
}

void GizmoDrag::straighten(QPointF at, const GizmoRuvi& ruvi, const GizmoGeometry& geometry) {
    const auto h = geometry.handle(at, ruvi);
    if (!h || !turns(*h)) return;
    GizmoRuvi p = ruvi;
    if (*h == GizmoHandle::tilt || *h == GizmoHandle::free) p.pitch = 0;
    if (*h == GizmoHandle::turn || *h == GizmoHandle::free) p.yaw = 0;
    if (*h == GizmoHandle::roll) p.roll = 0;
    if (p == ruvi) return;
    call(edits_.began);
    changed(p);
    call(edits_.ended);
}

void GizmoDrag::act(GizmoAction action, const GizmoRuvi& ruvi) {
    GizmoRuvi p = ruvi;
    switch (action) {
    case GizmoAction::turnLeft: p.yaw -= 5; break;
    case GizmoAction::turnRight: p.yaw += 5; break;
    case GizmoAction::tiltUp: p.pitch += 5; break;
    case GizmoAction::tiltDown: p.pitch -= 5; break;
    case GizmoAction::rollLeft: p.roll -= 5; break;
    case GizmoAction::rollRight: p.roll += 5; break;
    }
    call(edits_.began);
    changed(limited(p));
    call(edits_.ended);
}

bool GizmoDrag::hover(QPointF at, const GizmoRuvi& ruvi, const GizmoGeometry& geometry) {
    const auto h = geometry.handle(at, ruvi);
    if (h == hovered_) return false;
    hovered_ = h;
    return true;
}

std::optional<QString> GizmoDrag::readout(const GizmoRuvi& ruvi) const {
    if (!held_) return std::nullopt;
    switch (held_->handle) {
    case GizmoHandle::tilt: return "Tilt " + deg(ruvi.pitch);
    case GizmoHandle::turn: return "Turn " + deg(ruvi.yaw);
    case GizmoHandle::roll: return "Roll " + deg(ruvi.roll);
    case GizmoHandle::free: return "Turn " + deg(ruvi.yaw) + QStringLiteral(" \u00b7 Tilt ") + deg(ruvi.pitch);
    default: return std::nullopt;
    }
}

QString GizmoDrag::deg(float value) {
    if (std::isfinite(value) && value == std::trunc(value)) return QString::number(int(value)) + QStringLiteral("\u00b0");
    return QString::fromStdString(ostrel::NumText::fixed(double(value), 1)) + QStringLiteral("\u00b0");
}

QPointF GizmoDrag::readoutCentre(const GizmoGeometry& g) {
    return QPointF(g.centre.x(), std::max(g.centre.y() - g.radius - 24, 16.0));
}

QString GizmoDrag::help(GizmoHandle handle) {
    const QString rings = QStringLiteral(" the device \u00b7 Shift snaps to 15\u00b0 \u00b7 double-click to straighten");
    switch (handle) {
    case GizmoHandle::tilt: return "Drag to tilt" + rings;
    case GizmoHandle::turn: return "Drag to turn" + rings;
    case GizmoHandle::roll: return "Drag to roll" + rings;
    case GizmoHandle::free:
        return QStringLiteral(
            "Drag to turn the device freely \u00b7 Shift snaps to 15\u00b0 \u00b7 double-click to face it forward");
    case GizmoHandle::moveX:
    case GizmoHandle::moveY: return QStringLiteral("Drag to move the device along the arrow");
    case GizmoHandle::move: return QStringLiteral("Drag to move the device");
    }
    return {};
}

Qt::CursorShape GizmoDrag::cursor(std::optional<GizmoHandle> handle) {
    if (!handle) return Qt::ArrowCursor;
    switch (*handle) {
    case GizmoHandle::moveX: return Qt::SizeHorCursor;
    case GizmoHandle::moveY: return Qt::SizeVerCursor;
    case GizmoHandle::move: return Qt::OpenHandCursor;
    default: return Qt::PointingHandCursor;
    }
}

QString GizmoDrag::actionName(GizmoAction action) {
    switch (action) {
    case GizmoAction::turnLeft: return QStringLiteral("Turn Left");
    case GizmoAction::turnRight: return QStringLiteral("Turn Right");
    case GizmoAction::tiltUp: return QStringLiteral("Tilt Up");
    case GizmoAction::tiltDown: return QStringLiteral("Tilt Down");
    case GizmoAction::rollLeft: return QStringLiteral("Roll Left");
    case GizmoAction::rollRight: return QStringLiteral("Roll Right");
    }
    return {};
}

}  // namespace nimbalo

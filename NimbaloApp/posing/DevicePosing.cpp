#include "NimbaloApp/posing/DevicePosing.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/editing/devices/DeviceTransformEdits.h"
#include "NimbaloApp/model/Defaults.h"

namespace nimbalo {

namespace {

using PosedPlacement = ostrel::PrimaryPlacement;
using PosedStyle = ostrel::Style;

constexpr float kThird = 1.0f / 6.0f;

// 0, then a third when strictly nearer: ties keep the earlier target.
float nearestTarget(float v) {
    float best = 0;
    for (float target : {-kThird, kThird})
        if (std::abs(v - target) < std::abs(v - best)) best = target;
    return best;
}

bool newSnap(std::optional<float> now, std::optional<float> before) { return now && (!before || *before != *now); }

}  // namespace

bool DevicePosing::multi() const { return !deviceTracks(model_.extraTracks()).empty(); }

GizmoRuvi DevicePosing::ruvi() const {
    const ostrel::Style& s = model_.style();
    return GizmoRuvi{s.devicePitchDeg, s.deviceYawDeg, s.deviceRollDeg};
}

void DevicePosing::movePrimary(QPointF t, QSizeF size, std::optional<bool> turning) {
    const double w = size.width(), h = size.height();
    if (!(w > 0) || !(h > 0)) return;
    if (!drag_) {
        model_.transport().pause();
        seams_.record(model_);
        const bool rotating = turning ? *turning : seams_.option();
        const ostrel::Style& s = model_.style();
        Drag d;
        if (multi()) {
            d.startX = model_.primaryPlacement().posX;
            d.startY = model_.primaryPlacement().posY;
        } else {
            d.startX = s.deviceX;
            d.startY = s.deviceY;
        }
        d.startYaw = s.deviceYawDeg;
        d.startPitch = s.devicePitchDeg;
        d.rotating = rotating;
        drag_ = d;
    }
    const float dx = float(t.x() / w);
    const float dy = float(t.y() / h);
    Drag& d = *drag_;
    if (d.rotating) {
        DeviceTransformEdits::setStyleValue(model_, &PosedStyle::deviceYawDeg,
                                            std::clamp(d.startYaw + 120 * dx, -180.0f, 180.0f));
        DeviceTransformEdits::setStyleValue(model_, &PosedStyle::devicePitchDeg,
                                            std::clamp(d.startPitch - 90 * dy, -90.0f, 90.0f));
        return;
    }
    if (multi()) {
        moveMulti(d, dx, dy);
    } else {
        moveSingle(d, dx, dy, w, h);
    }
}

void DevicePosing::moveMulti(Drag& d, float dx, float dy) {
    const float x = d.startX + 1.6f * dx;
    const float y = d.startY + 1.6f * dy;
    const std::optional<float> snapX = std::abs(x) < 0.03f ? std::optional<float>(0.0f) : std::nullopt;
    const std::optional<float> snapY = std::abs(y) < 0.03f ? std::optional<float>(0.0f) : std::nullopt;
    if (newSnap(snapX, d.snapX) || newSnap(snapY, d.snapY)) seams_.tick();
    d.snapX = snapX;
    d.snapY = snapY;
    DeviceTransformEdits::setPlacementValue(model_, &PosedPlacement::posX, std::clamp(snapX.value_or(x), -1.4f, 1.4f));
    DeviceTransformEdits::setPlacementValue(model_, &PosedPlacement::posY, std::clamp(snapY.value_or(y), -1.0f, 1.0f));
}

void DevicePosing::moveSingle(Drag& d, float dx, float dy, double w, double h) {
    const float x = d.startX + dx;
    const float y = d.startY + dy;
    const float tx = nearestTarget(x), ty = nearestTarget(y);
    const std::optional<float> snapX = std::abs(x - tx) < float(6 / w) ? std::optional<float>(tx) : std::nullopt;
    const std::optional<float> snapY = std::abs(y - ty) < float(6 / h) ? std::optional<float>(ty) : std::nullopt;
    if (newSnap(snapX, d.snapX) || newSnap(snapY, d.snapY)) seams_.tick();
    d.snapX = snapX;
    d.snapY = snapY;
    DeviceTransformEdits::setStyleValue(model_, &PosedStyle::deviceX, std::clamp(snapX.value_or(x), -0.5f, 0.5f));
    DeviceTransformEdits::setStyleValue(model_, &PosedStyle::deviceY, std::clamp(snapY.value_or(y), -0.5f, 0.5f));
}

void DevicePosing::nudge(float dx, float dy) {
    if (multi()) {
        DeviceTransformEdits::setPlacementValue(model_, &PosedPlacement::posX,
                                                std::clamp(model_.primaryPlacement().posX + 2 * dx, -1.4f, 1.4f));
        DeviceTransformEdits::setPlacementValue(model_, &PosedPlacement::posY,
                                                std::clamp(model_.primaryPlacement().posY + 2 * dy, -1.0f, 1.0f));
        return;
    }
    DeviceTransformEdits::setStyleValue(model_, &PosedStyle::deviceX,
                                        std::clamp(model_.style().deviceX + dx, -0.5f, 0.5f));
    DeviceTransformEdits::setStyleValue(model_, &PosedStyle::deviceY,
                                        std::clamp(model_.style().deviceY + dy, -0.5f, 0.5f));
}

void DevicePosing::dragChanged(QPointF t, QSizeF size) {
    setCanvasDragging(model_, true);
    movePrimary(t, size, std::nullopt);
}

void DevicePosing::dragEnded() {
    drag_.reset();
    setCanvasDragging(model_, false);
}

void DevicePosing::click() {
    if (!multi()) return;
    model_.select(std::nullopt);
    if (model_.window().inspectorTab() != InspectorTab::item) model_.window().setInspectorTab(InspectorTab::item);
}

GizmoEdits DevicePosing::gizmoEdits(std::function<QSizeF()> size) {
    GizmoEdits e;
    e.began = [this] {
        model_.transport().pause();
        setCanvasDragging(model_, true);
        gizmoHeld_ = true;
        gizmoChanged_ = false;
    };
    e.changed = [this](const GizmoRuvi& p) {
        if (!gizmoChanged_) {
            seams_.record(model_);
            gizmoChanged_ = true;
        }
        DeviceTransformEdits::setStyleValue(model_, &PosedStyle::devicePitchDeg, p.pitch);
        DeviceTransformEdits::setStyleValue(model_, &PosedStyle::deviceYawDeg, p.yaw);
        DeviceTransformEdits::setStyleValue(model_, &PosedStyle::deviceRollDeg, p.roll);
    };
    e.moved = [this, size = std::move(size)](QPointF t) { movePrimary(t, size(), false); };
    e.ended = [this] {
        drag_.reset();
        gizmoHeld_ = false;
        setCanvasDragging(model_, false);
    };
    return e;
}

void DevicePosing::setHovering(bool on) {
    hovering_ = on;
    holdGizmo();
}

void DevicePosing::setGizmoHovering(bool on) {
    if (on == gizmoHovering_) return;
    gizmoHovering_ = on;
    holdGizmo();
}

void DevicePosing::holdGizmo() {
    linger_.cancel();
    lingering_ = true;
    linger_ = model_.later(kLinger, [this] {
        lingering_ = false;
        if (changed_) changed_();
    });
}

bool DevicePosing::pinned() const {
    const Defaults* d = model_.defaults();
    if (!d) return false;
    const auto v = d->object(kPinnedSetting);
    return v && v->typeId() == QMetaType::Bool && v->toBool();
}

bool DevicePosing::gizmoVisible() const {
    if (posingLocked(model_)) return false;
    return pinned() || hovering_ || gizmoHovering_ || gizmoHeld_ || lingering_ || drag_.has_value();
}

DevicePosing::OutlineLook DevicePosing::outlineLook() const {
    const bool running = drag_.has_value();
    if (multi() && !model_.selection()) return {true, hovering_ ? 0.9 : (running ? 0.9 : 0.45), 1.5};
    return {false, hovering_ || running ? 0.55 : 0.0, 1.0};
}

std::optional<double> DevicePosing::guideX(QSizeF size) const {
    if (!drag_ || drag_->rotating || !drag_->snapX) return std::nullopt;
    return (double(*drag_->snapX) + 0.5) * size.width();
}

std::optional<double> DevicePosing::guideY(QSizeF size) const {
    if (!drag_ || drag_->rotating || !drag_->snapY) return std::nullopt;
    return (double(*drag_->snapY) + 0.5) * size.height();
}

QString DevicePosing::help() const {
    return multi() ? QStringLiteral("Drag to place Device 1 \u00b7 use the rings to turn it")
                   : QStringLiteral("Drag to place the device \u00b7 use the rings to turn it");
}

QString DevicePosing::accessibleName() const { return multi() ? QStringLiteral("Device 1") : QStringLiteral("Device"); }

std::optional<std::array<QPointF, 4>> DevicePosing::outline(PosingPoints& points, QSizeF size) {
    std::array<QPointF, 4> out;
    const std::array<QPointF, 4> unit{QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)};
    for (size_t i = 0; i < 4; ++i) {
        const auto p = points.framePoint(unit[i].x(), unit[i].y());
        if (!p) return std::nullopt;
        out[i] = QPointF(p->x() * size.width(), p->y() * size.height());
    }
    return out;
}

}  // namespace nimbalo

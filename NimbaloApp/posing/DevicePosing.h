#pragma once
// The main device posed on the canvas, apart from drawing: a drag moves it
// with snapping to the centre and the thirds (or, in a scene with extra
// devices, moves its placement in the layout), an Option-drag turns it, the
// gizmo's edits turn or move it, and the gizmo lingers a moment after the
// pointer leaves. Every edit goes straight into the model.
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "NimbaloApp/posing/GizmoDrag.h"
#include "NimbaloApp/posing/PosingSeams.h"

namespace nimbalo {

class DevicePosing {
public:
    struct Drag {
        float startX = 0, startY = 0;  // style offsets, or the layout placement with extra devices
        float startYaw = 0, startPitch = 0;
        bool rotating = false;
        std::optional<float> snapX, snapY;
    };
    // How the device's outline is stroked.
    struct OutlineLook {
        bool accent = false;  // else white
        double opacity = 0;
        double width = 1;
    };
    static constexpr double kLinger = 0.45;
    static inline const char* const kPinnedSetting = "showDeviceHandles";

    DevicePosing(AppModel& model, PosingSeams seams) : model_(model), seams_(std::move(seams)) {}
    ~DevicePosing() { linger_.cancel(); }
    DevicePosing(const DevicePosing&) = delete;
    DevicePosing& operator=(const DevicePosing&) = delete;

    // Runs when a state the drawing reads changes by itself (the linger ends).
    void onChange(std::function<void()> changed) { changed_ = std::move(changed); }

    // Whether the scene has extra devices (not counting the face cam).
    bool multi() const;
    GizmoRuvi ruvi() const;

    // One step of a drag with its translation since it began over a canvas
    // of `size`; `turning` none: the Option key decides at the first step.
    void movePrimary(QPointF translation, QSizeF size, std::optional<bool> turning);
    // The accessibility actions' step: a fraction of the frame with one device.
    void nudge(float dx, float dy);
    // A drag of the outline changes and ends.
    void dragChanged(QPointF translation, QSizeF size);
    void dragEnded();
    // A click on the outline: with extra devices the main device becomes the inspected item.
    void click();

    // The gizmo's edits, moves applied over a canvas of `size()`.
    GizmoEdits gizmoEdits(std::function<QSizeF()> size);

    // Pointer and display state.
    void setHovering(bool on);
    void setGizmoHovering(bool on);
    void holdGizmo();
    bool gizmoVisible() const;
    bool hovering() const { return hovering_; }
    bool gizmoHeld() const { return gizmoHeld_; }
    bool pinned() const;
    const std::optional<Drag>& drag() const { return drag_; }

    OutlineLook outlineLook() const;
    // The guides' places on a canvas of `size`, shown while a moving drag snaps.
    std::optional<double> guideX(QSizeF size) const;
    std::optional<double> guideY(QSizeF size) const;
    QString help() const;
    QString accessibleName() const;

    // The four corners of the main device's screen on a canvas of `size`.
    static std::optional<std::array<QPointF, 4>> outline(PosingPoints& points, QSizeF size);

private:
    AppModel& model_;
    PosingSeams seams_;
    std::function<void()> changed_;
    std::optional<Drag> drag_;
    bool hovering_ = false;
    bool gizmoHovering_ = false;
    bool gizmoHeld_ = false;
    bool gizmoChanged_ = false;
    bool lingering_ = false;
    TaskHandle linger_;

    void moveMulti(Drag& d, float dx, float dy);
    void moveSingle(Drag& d, float dx, float dy, double w, double h);
};

}  // namespace nimbalo

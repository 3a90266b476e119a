#pragma once
// What the device gizmo does with the pointer, apart from drawing: the
// handle under the hover, a drag turned into a pose or a move (with Shift
// snapping and the limits), straightening on double-click, the six named
// actions, and the texts of its tooltip and readout. The gizmo owns no pose:
// each edit reports began, changes or moves, and ended to its owner.
#include <QString>
#include <Qt>
#include <functional>
#include <optional>

#include "NimbaloApp/posing/GizmoGeometry.h"

namespace nimbalo {

struct GizmoEdits {
    std::function<void()> began;
    std::function<void(const GizmoRuvi&)> changed;  // the whole new pose, rounded and held within the limits
    std::function<void(QPointF)> moved;             // the translation since the edit began, in canvas points
    std::function<void()> ended;
};

enum class GizmoAction { turnLeft, turnRight, tiltUp, tiltDown, rollLeft, rollRight };

class GizmoDrag {
public:
    explicit GizmoDrag(GizmoEdits edits) : edits_(std::move(edits)) {}

    // One change of a drag that started at `from` and is now at `at`;
    // `shift` is read at each change.
    void change(QPointF from, QPointF at, const GizmoRuvi& ruvi, const GizmoGeometry& geometry, bool shift);
    void end();
    // A double-click: the ring under `at` back to 0.
    void straighten(QPointF at, const GizmoRuvi& ruvi, const GizmoGeometry& geometry);
    void act(GizmoAction action, const GizmoRuvi& ruvi);

    // The pointer over the hit shape: whether the handle under it changed.
    bool hover(QPointF at, const GizmoRuvi& ruvi, const GizmoGeometry& geometry);
    void leave() { hovered_.reset(); }

    std::optional<GizmoHandle> hovered() const { return hovered_; }
    std::optional<GizmoHandle> heldHandle() const;
    // The held handle while a drag runs, else the hovered one.
    std::optional<GizmoHandle> active() const { return held_ ? heldHandle() : hovered_; }
    // The readout while a drag on a ring or the free area runs.
    std::optional<QString> readout(const GizmoRuvi& ruvi) const;

    static QString help(GizmoHandle handle);
    static Qt::CursorShape cursor(std::optional<GizmoHandle> handle);
    static QString actionName(GizmoAction action);
    // 15°, -30°, 12.5°
    static QString deg(float value);
    // Where the readout's centre stands.
    static QPointF readoutCentre(const GizmoGeometry& geometry);
    // The pose held within -90...90 pitch and -180...180 yaw and roll.
    static GizmoRuvi limited(GizmoRuvi pose);

private:
    struct Held {
        GizmoHandle handle;
        GizmoRuvi start;
        QPointF from;
        GizmoGeometry geometry;
    };
    GizmoEdits edits_;
    std::optional<Held> held_;
    std::optional<GizmoHandle> hovered_;

    void call(const std::function<void()>& f) const {
        if (f) f();
    }
    void changed(const GizmoRuvi& pose) const {
        if (edits_.changed) edits_.changed(pose);
    }
};

}  // namespace nimbalo

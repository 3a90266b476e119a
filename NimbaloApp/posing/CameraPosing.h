#pragma once
// Posing the keyframe at the playhead of the selected keyframed shot, apart
// from drawing: a drag turns it, an Option-drag looks across a camera shot
// or moves a device shot, a Shift-drag or a twist rolls a device shot, a
// pinch zooms or scales, named actions nudge it, and the gizmo turns and
// moves a device shot. Every change takes one path: the keyframe within a
// frame of the playhead (added when none), changed, held within the shot's
// limits, the moved channels keyed, the shot settled and stored. The model's
// watch makes each gesture one undo step.
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

#include "NimbaloApp/posing/GizmoDrag.h"
#include "NimbaloApp/posing/PosingPoints.h"
#include "NimbaloApp/posing/PosingSeams.h"
#include "OstrelKit/timeline/CameraShot.h"

namespace nimbalo {

class CameraPosing {
public:
    using Key = ostrel::CameraKeyframe;
    // Changes the keyframe at the playhead; the second is the gesture's start keyframe.
    using Edit = std::function<void(Key& key, const Key& start)>;
    enum class Nudge { turnLeft, turnRight, tiltUp, tiltDown, zoomIn, zoomOut };

    CameraPosing(AppModel& model, PosingSeams seams, PosingPoints& points)
        : model_(model), seams_(std::move(seams)), points_(points) {}

    // The keyframe after a drag of dx canvas widths and dy heights from `k`;
    // not held within the limits.
    static Key dragged(const Key& k, float dx, float dy, float aspect, bool panning, bool rolling, bool device,
                       float unit);
    // The keyframe held within a device shot's limits, or a camera shot's.
    static Key clamped(Key k, bool device);
    static QString actionName(Nudge n);

    std::optional<size_t> shotIndex() const;
    bool isDevice() const;
    // The playhead as a fraction of the shot.
    double shotTime(const ostrel::CameraShot& shot, bool clampToShot) const;
    // The first keyframe, in stored order, within a frame of the playhead.
    std::optional<size_t> keyIndex(const ostrel::CameraShot& shot) const;
    QString hint() const;
    QString help() const;
    QString accessibleName() const { return isDevice() ? QStringLiteral("Device") : QStringLiteral("Camera"); }
    // The device's turn at the playhead, for the gizmo.
    GizmoRuvi ruvi() const;

    // The edit path of the drag and the gizmo; their gesture's start keyframe.
    void editKey(const Edit& edit) { editKey(edit, drag_); }
    // A drag's translation since it began over a canvas of `size`.
    void drag(QPointF translation, QSizeF size);
    void dragEnded();
    void magnify(float scale);
    void pinchEnded() { zoomStart_.reset(); }
    void twist(float degrees);
    void twistEnded() { rollStart_.reset(); }
    void nudge(Nudge n);
    // The gizmo's edits; moves over a canvas of `size()`.
    GizmoEdits gizmoEdits(std::function<QSizeF()> size);

    // The drag's (or the gizmo's) start keyframe; none between gestures.
    const std::optional<Key>& start() const { return drag_.start; }
    float moveUnit() const { return drag_.unit; }

private:
    // What a gesture read at its first edit. Drags and the gizmo keep theirs
    // until they end; each pinch, twist or nudge step has one of its own, so
    // a step in the middle of a drag neither restarts the drag nor changes
    // the keys it read.
    struct Gesture {
        std::optional<Key> start;
        bool panning = false;
        bool rolling = false;
        float unit = 0.7f;
    };

    AppModel& model_;
    PosingSeams seams_;
    PosingPoints& points_;
    Gesture drag_;
    std::optional<float> rollStart_;
    std::optional<float> zoomStart_;

    void editKey(const Edit& edit, Gesture& gesture);
    void editStep(const Edit& edit) {
        Gesture step;
        editKey(edit, step);
    }
    float measureUnit(const ostrel::CameraShot& shot, const Key& key) const;
};

}  // namespace nimbalo

#pragma once
// Flying the scene's base camera by dragging the empty canvas: a drag turns
// it round the scene, an Option-drag pans it, a pinch (or Ctrl + wheel)
// brings it closer. It edits the look's camera fields, not keyframes. The
// drag and the pinch share one start record, made at the first change and
// cleared when either ends.
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "NimbaloApp/posing/PosingSeams.h"

namespace nimbalo {

class CameraOrbit {
public:
    struct Start {
        float yaw = 0, pitch = 0, panX = 0, panY = 0, distance = 1;
        bool panning = false;
    };

    CameraOrbit(AppModel& model, PosingSeams seams) : model_(model), seams_(std::move(seams)) {}

    // A drag's translation since it began, over a canvas of `size`; a drag
    // starts only once it is 3 points long.
    void drag(QPointF translation, QSizeF size);
    // A pinch's magnification since it began.
    void pinch(double magnification);
    // The end of the drag or of the pinch.
    void endDrag();
    void end();

    const std::optional<Start>& from() const { return from_; }
    // The canvas's tooltip over the scene, with the Option key the settings choose.
    QString help() const;

private:
    AppModel& model_;
    PosingSeams seams_;
    std::optional<Start> from_;
    bool dragging_ = false;

    const Start& begin();
};

}  // namespace nimbalo

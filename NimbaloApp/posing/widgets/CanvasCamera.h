#pragma once
// The layer the canvas shows instead of the device layer while the selected
// keyframed shot is posed at the playhead: the whole canvas takes drags
// (turn, Option-drag to look across or move, Shift-drag to roll a device),
// pinches (native zoom or Ctrl + wheel) and twists; a device shot adds the
// gizmo, a move of the main device its path, and a hint capsule at the
// bottom tells what the gestures do. What a gesture does is CameraPosing's.
#include <QWidget>
#include <optional>

#include "NimbaloApp/model/CursorStack.h"
#include "NimbaloApp/posing/CameraPosing.h"
#include "NimbaloApp/posing/GizmoDrag.h"
#include "NimbaloApp/posing/widgets/PosingAccessible.h"

namespace nimbalo {

class DevicePath;

class CanvasCamera final : public QWidget, public PosingElements {
public:
    CanvasCamera(AppModel& model, PosingPoints& points, PosingSeams seams, CursorStack* cursors,
                 QWidget* parent = nullptr);
    ~CanvasCamera() override;

    // Reads the selected shot and the playhead again.
    void refresh();

    CameraPosing& posing() { return camera_; }
    DevicePath* path() const { return path_; }
    // Whether the gizmo shows: a selected device shot on an unlocked video lane.
    bool gizmoVisible() const;
    std::optional<GizmoGeometry> gizmoGeometry() const;
    // The surface, the gizmo's handles and the path's markers.
    std::vector<PosingElement> accessibleElements() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Owner { none, surface, gizmo };
    class Hint;

    AppModel& model_;
    PosingPoints& points_;
    PosingSeams seams_;
    CameraPosing camera_;
    GizmoDrag gizmo_;
    CursorClaim hand_;
    DevicePath* path_ = nullptr;
    Hint* hint_ = nullptr;

    Owner owner_ = Owner::none;
    QPointF pressAt_;
    bool moved_ = false;
    double pinch_ = 1;
    double twist_ = 0;
    bool twisting_ = false;

    QSizeF canvas() const { return QSizeF(size()); }
    void hoverAt(std::optional<QPointF> p);
    void nativeGesture(QEvent* event);
};

}  // namespace nimbalo

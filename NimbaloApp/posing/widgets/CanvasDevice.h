#pragma once
// The posing layer the canvas lays over the shown output frame when no
// photographic scene is chosen: from the back, the camera orbit over the
// whole frame, the main device's outline and snap guides, its gizmo, and one
// outline per shown extra device or face cam. It paints and routes the
// pointer; what a gesture does is the plain posing classes' work, and every
// edit goes straight into the model. A locked video lane takes every pointer
// event away.
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "NimbaloApp/model/CursorStack.h"
#include "NimbaloApp/posing/CameraOrbit.h"
#include "NimbaloApp/posing/DevicePosing.h"
#include "NimbaloApp/posing/ExtraPosing.h"
#include "NimbaloApp/posing/GizmoDrag.h"
#include "NimbaloApp/posing/ShapeHover.h"
#include "NimbaloApp/posing/widgets/PosingAccessible.h"

namespace nimbalo {

class CanvasDevice final : public QWidget, public PosingElements {
public:
    CanvasDevice(AppModel& model, PosingPoints& points, PosingSeams seams, CursorStack* cursors,
                 QWidget* parent = nullptr);
    ~CanvasDevice() override;

    // Reads the model and the preview's points again (the playhead, the look or the tracks changed).
    void refresh();

    DevicePosing& device() { return device_; }
    CameraOrbit& orbit() { return orbit_; }
    GizmoDrag& gizmo() { return gizmo_; }
    std::optional<GizmoGeometry> gizmoGeometry() const;
    // The device ("Move Left" ...), its gizmo's handles and the outlined extra devices.
    std::vector<PosingElement> accessibleElements() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    enum class Owner { none, orbit, outline, gizmo, extra, faceCam };
    struct Extra {
        std::unique_ptr<ExtraDevicePosing> posing;
        std::unique_ptr<ShapeHover> hover;
        std::unique_ptr<CursorClaim> cursor;
        bool face = false;
        std::optional<std::array<QPointF, 4>> corners;  // as of the last refresh, at cornersSize
        QSizeF cornersSize;
    };

    AppModel& model_;
    PosingPoints& points_;
    PosingSeams seams_;
    CursorStack* cursors_;
    CameraOrbit orbit_;
    DevicePosing device_;
    GizmoDrag gizmo_;
    ShapeHover outlineHover_;
    CursorClaim outlineCursor_;
    std::map<ostrel::Uuid, Extra> extras_;

    Owner owner_ = Owner::none;
    std::optional<ostrel::Uuid> ownerTrack_;
    QPointF pressAt_;
    bool moved_ = false;
    QPointF faceOffset_;
    double pinch_ = 1;

    // The main device's outline, asked of the preview once per pose and size.
    mutable std::optional<QPainterPath> outline_;
    mutable QSizeF outlineSize_;
    bool drew_ = false;  // the last refresh found something to draw

    // Whether a paint now draws anything: the layer lies over the whole
    // stage, whose picture repaints with each of its updates.
    bool drawsAnything() const;

    QSizeF canvas() const { return QSizeF(size()); }
    const QPainterPath& outlinePath() const;
    std::optional<ostrel::Uuid> extraAt(QPointF p) const;
    void hoverAt(std::optional<QPointF> p);
    void syncExtras();
    void paintExtras(QPainter& p);
};

}  // namespace nimbalo

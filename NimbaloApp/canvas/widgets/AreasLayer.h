#pragma once
// The selected zoom or blur area drawn where the preview projects its
// corners: a dashed quadrilateral filled faintly in the area's colour, four
// white corner handles and a label chip above corner 0. Dragging inside
// moves the area, dragging a handle resizes it. A layer of the editing
// overlay, which hands it the pointer first.
#include <QPointF>
#include <QSizeF>

#include <array>
#include <optional>

#include "NimbaloApp/canvas/CanvasAreas.h"
#include "NimbaloApp/model/CursorStack.h"

class QPainter;

namespace nimbalo {

struct Features;

class AreasLayer {
public:
    // Handles are 11 pt circles whose hit shape reaches 6 pt further.
    static constexpr double kHandle = 11;
    static constexpr double kHandleReach = 6;
    static constexpr char kTooltip[] = "Drag to move. Drag a corner to resize.";

    AreasLayer(Features& features, CanvasPoints* points, CursorStack* cursors);

    // The area on show and its corners in a stage of `size`; none when
    // nothing is selected or a corner is off the screen.
    std::optional<CanvasAreas::Area> area() const;
    std::optional<std::array<QPointF, 4>> corners(QSizeF size) const;

    void paint(QPainter& painter, QSizeF size) const;
    // The part under a point: a corner's index, -1 for inside the outline, none.
    std::optional<int> hit(QPointF p, QSizeF size) const;
    // Takes the gesture when the press lands on the area.
    bool press(QPointF p, QSizeF size);
    void move(QPointF p, QSizeF size);
    void release();
    bool pressed() const { return pressed_; }
    // The pointer over the stage without a button; none once it left.
    void hover(std::optional<QPointF> p, QSizeF size);

private:
    Features& features_;
    CanvasPoints* points_;
    CanvasAreas::Drag drag_;
    bool pressed_ = false;
    bool changed_ = false;
    std::optional<int> corner_;
    QPointF start_;
    CursorClaim open_;
    CursorClaim cross_;
};

}  // namespace nimbalo

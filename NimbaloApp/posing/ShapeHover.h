#pragma once
// Hover over an outline that is not a rectangle (a device's screen seen at
// an angle): reports entering and leaving the path, by the non-zero winding
// rule, rather than the widget's frame. The owner feeds it the pointer's
// moves, its leaving the widget and the widget going away; the action runs
// only on a change, true first.
#include <QPainterPath>
#include <QPointF>
#include <functional>

namespace nimbalo {

class ShapeHover {
public:
    explicit ShapeHover(std::function<void(bool)> action) : action_(std::move(action)) {}

    // The outline, in the widget's own coordinates; later moves test against it.
    void setShape(QPainterPath shape);
    const QPainterPath& shape() const { return shape_; }
    bool inside() const { return inside_; }

    void moved(QPointF at);
    void left() { become(false); }
    // The widget hides or goes: a last leave when the pointer was inside.
    void disappeared() { become(false); }

private:
    QPainterPath shape_;
    std::function<void(bool)> action_;
    bool inside_ = false;

    void become(bool now);
};

}  // namespace nimbalo

#include "NimbaloApp/posing/ShapeHover.h"

namespace nimbalo {

void ShapeHover::setShape(QPainterPath shape) {
    shape_ = std::move(shape);
    shape_.setFillRule(Qt::WindingFill);
}

void ShapeHover::moved(QPointF at) { become(shape_.contains(at)); }

void ShapeHover::become(bool now) {
    if (now == inside_) return;
    inside_ = now;
    if (action_) action_(now);
}

}  // namespace nimbalo

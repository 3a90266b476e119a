#pragma once
// A small panel showing one cubic-bezier easing curve from (0, 0) to (1, 1)
// whose two control points the user drags. It writes only its binding (the
// four numbers x1, y1, x2, y2) and knows nothing of shots or undo.
#include <QWidget>
#include <optional>
#include <vector>

#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

class CurveEditor : public QWidget {
public:
    explicit CurveEditor(Binding<std::vector<float>> curve, QWidget* parent = nullptr);
    void setCurve(Binding<std::vector<float>> curve);
    // The handle being dragged, if any.
    std::optional<int> dragging() const { return dragging_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Binding<std::vector<float>> curve_;
    std::optional<int> dragging_;
    void dragTo(const QPointF& pointer);
    void updateAccessible();
};

}  // namespace nimbalo

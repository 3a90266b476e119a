#pragma once
// The two-number position pad: a rounded field with centre lines and a dot
// that a press puts under the pointer and a drag moves, snapping onto each
// centre line within 5 points. The crosshair shows while the pointer is
// over the pad. To assistive technologies it is one element with the dot's
// place as its value. It writes only its two bindings, x first.
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

#include "NimbaloApp/inspector/PadGeometry.h"
#include "NimbaloApp/inspector/ScrubState.h"
#include "NimbaloApp/inspector/widgets/KitAccessible.h"
#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

class XYPad : public QWidget, public KitAccessibleControl {
public:
    struct Setup {
        QString title;
        Binding<float> x;
        Binding<float> y;
        ValueRange xRange;
        ValueRange yRange;  // its lower bound at the top
        double aspect = 16.0 / 9;
        std::optional<std::pair<float, float>> centre;
    };

    XYPad(Setup setup, KitSeams seams, QWidget* parent = nullptr);

    // The pad within the widget: the largest rectangle of its aspect within
    // 150 by 112 points and the widget, centred.
    QRectF padRect() const;
    QPointF dotCentre() const;  // in the widget's coordinates
    QPointF centreLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    QAccessible::Role kitRole() const override { return QAccessible::Canvas; }
    QString kitName() const override { return setup_.title; }
    QString kitValue() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    PadGeometry::Axes axes() const { return {setup_.xRange, setup_.yRange, setup_.centre}; }
    void placeAt(QPointF point);
    void hover(QPointF point);

    Setup setup_;
    CursorClaim cursor_;
    bool dragging_ = false;
    std::shared_ptr<void> watchX_, watchY_;
};

}  // namespace nimbalo

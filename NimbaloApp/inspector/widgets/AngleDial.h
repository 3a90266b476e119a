#pragma once
// A small round dial for one angle: 0 points up and angles grow clockwise.
// A press or drag turns the needle towards the pointer, snapping to the
// straight angles; the angle is written in the middle and the title under
// the dial; the context menu resets it to 0°. To assistive technologies it
// is a slider stepping by 5. It writes only its binding.
#include <QMenu>
#include <QWidget>

#include <memory>

#include "NimbaloApp/inspector/DialGeometry.h"
#include "NimbaloApp/inspector/widgets/KitAccessible.h"
#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

class AngleDial : public QWidget, public KitAccessibleControl {
public:
    struct Setup {
        QString title;
        Binding<float> degrees;
        ValueRange range{-180, 180};
        double size = 64;
    };

    explicit AngleDial(Setup setup, QWidget* parent = nullptr);

    // The dial's square, centred at the top; the caption sits 6 points below.
    QRectF dialRect() const;
    QString readout() const;
    // The context menu: "Reset to 0°".
    QMenu* contextMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    QAccessible::Role kitRole() const override { return QAccessible::Slider; }
    QString kitName() const override { return setup_.title; }
    QString kitValue() const override;
    std::optional<Adjustable> kitAdjustable() const override;
    void kitAdjust(double value) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void turnTowards(QPointF point);
    void write(float degrees);

    Setup setup_;
    bool dragging_ = false;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo

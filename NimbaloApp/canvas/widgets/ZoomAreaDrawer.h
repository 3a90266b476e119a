#pragma once
// The stage while a zoom or blur area is drawn: the whole stage dimmed, the
// dragged rectangle in the accent colour, a crosshair. On release the model
// turns the rectangle into the area (or beeps) and leaves the mode; Escape
// leaves it without a step.
#include <QPointF>
#include <QWidget>

#include <optional>

#include "NimbaloApp/model/CursorStack.h"

namespace nimbalo {

struct Features;

class ZoomAreaDrawer final : public QWidget {
public:
    // A drag shorter than this is a click, which does nothing.
    static constexpr double kSlop = 2;

    ZoomAreaDrawer(Features& features, CursorStack* cursors, QWidget* parent = nullptr);

    // The rectangle being drawn, in the drawer's points; none between drags.
    std::optional<QRectF> drawn() const;
    // The platform's cancel command.
    void cancel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Features& features_;
    std::optional<QPointF> press_;
    std::optional<QPointF> from_;
    std::optional<QPointF> to_;
};

}  // namespace nimbalo

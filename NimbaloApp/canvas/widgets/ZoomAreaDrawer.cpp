#include "NimbaloApp/canvas/widgets/ZoomAreaDrawer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "NimbaloApp/canvas/widgets/CanvasLook.h"
#include "NimbaloApp/canvas/widgets/HoverCursor.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

ZoomAreaDrawer::ZoomAreaDrawer(Features& features, CursorStack* cursors, QWidget* parent)
    : QWidget(parent), features_(features) {
    setObjectName("zoomAreaDrawer");
    setFocusPolicy(Qt::StrongFocus);
    new HoverCursor(this, cursors, Qt::CrossCursor);
}

std::optional<QRectF> ZoomAreaDrawer::drawn() const {
    if (!from_ || !to_) return std::nullopt;
    return QRectF(std::min(from_->x(), to_->x()), std::min(from_->y(), to_->y()), std::abs(to_->x() - from_->x()),
                  std::abs(to_->y() - from_->y()));
}

void ZoomAreaDrawer::cancel() {
    auto& window = features_.model.window();
    if (window.drawingZoom()) window.setDrawingZoom(false);
    if (window.drawingCensor()) window.setDrawingCensor(false);
}

void ZoomAreaDrawer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.18f));
    const auto r = drawn();
    if (!r) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(*r, CanvasLook::withAlpha(CanvasLook::accent(), 0.15));
    QPen pen(CanvasLook::accent(), 2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setDashPattern({3, 2});  // 6 on, 4 off at width 2
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r->adjusted(1, 1, -1, -1));
}

void ZoomAreaDrawer::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) press_ = event->position();
}

void ZoomAreaDrawer::mouseMoveEvent(QMouseEvent* event) {
    if (!press_) return;
    const QPointF p = event->position();
    if (!from_) {
        const QPointF d = p - *press_;
        if (std::hypot(d.x(), d.y()) < kSlop) return;
        from_ = press_;
    }
    to_ = p;
    update();
}

void ZoomAreaDrawer::mouseReleaseEvent(QMouseEvent* event) {
    if (from_ && width() > 0 && height() > 0) {
        const QPointF end = event->position();
        const double w = width(), h = height();
        // The end is not held to the stage: the model holds a corner past the screen to its edge.
        features_.items.finishZoomArea({from_->x() / w, from_->y() / h}, {end.x() / w, end.y() / h});
    }
    press_.reset();
    from_.reset();
    to_.reset();
    update();
}

void ZoomAreaDrawer::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
    cancel();
}

void ZoomAreaDrawer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

void ZoomAreaDrawer::hideEvent(QHideEvent* event) {
    // Left to itself the focus would pass on to the next control in the
    // window, which keeps the arrow keys from the stage: they stay the canvas's.
    if (hasFocus() && parentWidget()) parentWidget()->setFocus(Qt::OtherFocusReason);
    QWidget::hideEvent(event);
}

}  // namespace nimbalo

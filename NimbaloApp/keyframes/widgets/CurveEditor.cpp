#include "NimbaloApp/keyframes/widgets/CurveEditor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "NimbaloApp/keyframes/CurveHandles.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

CurveEditor::CurveEditor(Binding<std::vector<float>> curve, QWidget* parent) : QWidget(parent), curve_(std::move(curve)) {
    setAccessibleName(QStringLiteral("Easing curve"));
    setToolTip(QStringLiteral(
        "Drag the handles to shape how the camera speeds up and slows down between keyframes"));
    setMinimumHeight(60);
    updateAccessible();
}

void CurveEditor::setCurve(Binding<std::vector<float>> curve) {
    curve_ = std::move(curve);
    updateAccessible();
    update();
}

void CurveEditor::updateAccessible() {
    setAccessibleDescription(QString::fromStdString(CurveHandles::accessibleValue(curve_ ? curve_.get() : std::vector<float>{})));
}

void CurveEditor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(KitLook::faded(KitLook::primary(this), 0.04));
    p.drawRoundedRect(QRectF(rect()), 6, 6);
    const QRectF box = CurveHandles::box(QSizeF(size()));
    const auto n = CurveHandles::shown(curve_ ? curve_.get() : std::vector<float>{});
    const auto at = [&](double x, double y) { return CurveHandles::point(box, x, y); };
    QPen dashed(KitLook::faded(KitLook::secondary(this), 0.3), 1);
    dashed.setDashPattern({3, 3});
    p.setPen(dashed);
    p.drawLine(at(0, 0), at(1, 1));
    p.setPen(QPen(KitLook::secondary(this), 1));
    p.drawLine(at(0, 0), at(n[0], n[1]));
    p.drawLine(at(1, 1), at(n[2], n[3]));
    QPainterPath path(at(0, 0));
    path.cubicTo(at(n[0], n[1]), at(n[2], n[3]), at(1, 1));
    p.setPen(QPen(KitLook::accent(this), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    for (int i = 0; i < 2; ++i) {
        const QPointF c = at(n[size_t(2 * i)], n[size_t(2 * i + 1)]);
        p.setPen(QPen(KitLook::accent(this), 2));
        p.setBrush(dragging_ == i ? KitLook::accent(this) : QColor(Qt::white));
        p.drawEllipse(c, 5, 5);  // 12 pt across with its 2 pt border inside
    }
}

void CurveEditor::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !curve_) return QWidget::mousePressEvent(event);
    // Each handle has its own gesture: the press picks the nearer one.
    const QRectF box = CurveHandles::box(QSizeF(size()));
    const auto n = CurveHandles::shown(curve_.get());
    const QPointF a = CurveHandles::point(box, n[0], n[1]);
    const QPointF b = CurveHandles::point(box, n[2], n[3]);
    const QPointF p = event->position();
    const double da = std::hypot(a.x() - p.x(), a.y() - p.y());
    const double db = std::hypot(b.x() - p.x(), b.y() - p.y());
    if (std::min(da, db) > 14) return;
    dragging_ = db < da ? 1 : 0;
    dragTo(p);
}

void CurveEditor::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return QWidget::mouseMoveEvent(event);
    dragTo(event->position());
}

void CurveEditor::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_) return QWidget::mouseReleaseEvent(event);
    dragging_.reset();
    update();
}

void CurveEditor::dragTo(const QPointF& pointer) {
    const QRectF box = CurveHandles::box(QSizeF(size()));
    curve_.set(CurveHandles::dragged(curve_.get(), *dragging_, pointer, box));
    updateAccessible();
    update();
}

}  // namespace nimbalo

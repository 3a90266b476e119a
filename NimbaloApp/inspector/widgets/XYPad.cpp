#include "NimbaloApp/inspector/widgets/XYPad.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "NimbaloApp/inspector/widgets/KitPaint.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {
constexpr double kXYPadCorner = 8;
constexpr double kXYPadDot = 14;
}  // namespace

XYPad::XYPad(Setup setup, KitSeams seams, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)), cursor_(seams.cursors, Qt::CrossCursor) {
    installKitAccessibility();
    setMouseTracking(true);
    setToolTip("Drag to place \u00b7 the dot snaps to the centre");
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    watchX_ = setup_.x.watch([this] { update(); });
    watchY_ = setup_.y.watch([this] { update(); });
}

QSize XYPad::sizeHint() const {
    const QSizeF s = PadGeometry::fit(setup_.aspect, PadGeometry::kMaxWidth);
    return {int(std::ceil(s.width())), int(std::ceil(s.height()))};
}

QSize XYPad::minimumSizeHint() const {
    const QSizeF s = PadGeometry::fit(setup_.aspect, 60);
    return {int(std::ceil(s.width())), int(std::ceil(s.height()))};
}

int XYPad::heightForWidth(int width) const {
    return int(std::ceil(PadGeometry::fit(setup_.aspect, width).height()));
}

QRectF XYPad::padRect() const {
    QSizeF s = PadGeometry::fit(setup_.aspect, width());
    if (s.height() > height()) s = PadGeometry::fit(setup_.aspect, height() * setup_.aspect);
    return QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s);
}

QPointF XYPad::dotCentre() const {
    const QRectF pad = padRect();
    return pad.topLeft() + PadGeometry::dot(setup_.x.get(), setup_.y.get(), axes(), pad.size());
}

QPointF XYPad::centreLines() const {
    const QRectF pad = padRect();
    return pad.topLeft() + PadGeometry::centrePoint(axes(), pad.size());
}

QString XYPad::kitValue() const {
    return QString::fromStdString(PadGeometry::accessibleValue(setup_.x.get(), setup_.y.get(), axes()));
}

void XYPad::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pad = padRect();
    const QColor primary = KitLook::primary(this);
    QPainterPath shape;
    shape.addRoundedRect(pad, kXYPadCorner, kXYPadCorner);
    p.fillPath(shape, KitLook::faded(primary, 0.04));

    p.save();
    p.setClipPath(shape);
    const QPointF c = centreLines();
    QPainterPath lines;
    lines.moveTo(c.x(), pad.top());
    lines.lineTo(c.x(), pad.bottom());
    lines.moveTo(pad.left(), c.y());
    lines.lineTo(pad.right(), c.y());
    p.setPen(QPen(KitLook::faded(primary, 0.16), 1));
    p.drawPath(lines);
    p.restore();

    KitLook::strokeInside(p, pad, kXYPadCorner, KitLook::faded(primary, 0.18), 1);
    KitPaint::accentDot(p, dotCentre(), kXYPadDot, KitLook::accent(this), 1, true);
}

void XYPad::placeAt(QPointF point) {
    const QRectF pad = padRect();
    const auto [x, y] = PadGeometry::valueAt(point - pad.topLeft(), axes(), pad.size());
    setup_.x.set(x);
    setup_.y.set(y);
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, kitValue());
        QAccessible::updateAccessibility(&changed);
    }
}

void XYPad::hover(QPointF point) {
    QPainterPath shape;
    shape.addRoundedRect(padRect(), kXYPadCorner, kXYPadCorner);
    cursor_.set(isVisible() && shape.contains(point));
}

void XYPad::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    QPainterPath shape;
    shape.addRoundedRect(padRect(), kXYPadCorner, kXYPadCorner);
    const QPointF at = event->position();
    // The edges belong to the pad: a press exactly on one sets its bound.
    if (!shape.contains(at) && !padRect().adjusted(-0.5, -0.5, 0.5, 0.5).contains(at)) return;
    dragging_ = true;
    placeAt(at);
}

void XYPad::mouseMoveEvent(QMouseEvent* event) {
    hover(event->position());
    if (dragging_ && (event->buttons() & Qt::LeftButton)) placeAt(event->position());
}

void XYPad::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
    hover(event->position());
}

void XYPad::leaveEvent(QEvent* event) {
    cursor_.set(false);
    QWidget::leaveEvent(event);
}

void XYPad::hideEvent(QHideEvent* event) {
    cursor_.set(false);
    dragging_ = false;
    QWidget::hideEvent(event);
}

}  // namespace nimbalo

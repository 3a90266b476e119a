#include "NimbaloApp/inspector/widgets/SwatchChip.h"

#include <QEnterEvent>
#include <QPainter>

#include <cmath>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

SwatchChip::SwatchChip(const QColor& color, const QString& name, double size, QWidget* parent)
    : QAbstractButton(parent), color_(color), size_(size) {
    setFixedSize(sizeHint());
    setToolTip(name);
    setAccessibleName(name);
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
}

QSize SwatchChip::sizeHint() const {
    const int side = int(std::ceil(size_ + 6));
    return QSize(side, side);
}

void SwatchChip::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    // Spoken as a chosen item, as a checked button is.
    setCheckable(selected);
    setChecked(selected);
    update();
}

void SwatchChip::setColor(const QColor& color) {
    color_ = color;
    update();
}

QColor SwatchChip::ringColor() const {
    if (selected_) return KitLook::accent(this);
    return KitLook::faded(KitLook::primary(this), hovering_ ? 0.25 : 0.0);
}

void SwatchChip::setHovering(bool on) {
    if (hovering_ == on) return;
    hovering_ = on;
    update();
    if (onHover) onHover(on);
}

void SwatchChip::enterEvent(QEnterEvent* event) {
    setHovering(true);
    QAbstractButton::enterEvent(event);
}

void SwatchChip::leaveEvent(QEvent* event) {
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

bool SwatchChip::hitButton(const QPoint& pos) const {
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    const double r = (size_ + 6) / 2;
    return d.x() * d.x() + d.y() * d.y() <= r * r;
}

void SwatchChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    const double r = size_ / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(KitLook::faded(KitLook::primary(this), 0.18), 1));
    p.drawEllipse(c, r - 0.5, r - 0.5);
    const QColor ring = ringColor();
    if (ring.alpha() > 0) {
        p.setPen(QPen(ring, 2));
        p.drawEllipse(c, r + 3 - 1, r + 3 - 1);
    }
}

}  // namespace nimbalo

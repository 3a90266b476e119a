#include "NimbaloApp/keyframes/widgets/SecondsSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/kit/widgets/SliderPaint.h"

namespace nimbalo {

SecondsSlider::SecondsSlider(const QString& title, double lower, double upper, Binding<double> value, QWidget* parent)
    : QWidget(parent), title_(title), lower_(lower), upper_(upper), value_(std::move(value)) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title_);
    setFixedHeight(36);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SecondsSlider::setValue(Binding<double> value) {
    value_ = std::move(value);
    setAccessibleDescription(valueText());
    update();
}

QString SecondsSlider::valueText() const {
    const double v = value();
    return QString::number(std::round(v * 100) / 100, 'g', 3) + QStringLiteral(" s");
}

QSize SecondsSlider::sizeHint() const { return QSize(120, 36); }

QRectF SecondsSlider::track() const { return QRectF(7, 24, width() - 14, 4); }

void SecondsSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.45);
    p.setFont(KitLook::font(this, 11, QFont::Normal, KitLook::FontUnit::pixels));
    p.setPen(KitLook::secondary(this));
    p.drawText(QRectF(0, 0, width(), 16), Qt::AlignLeft | Qt::AlignVCenter, title_);
    p.setFont(KitLook::digits(this, 11));
    p.setPen(KitLook::primary(this));
    p.drawText(QRectF(0, 0, width(), 16), Qt::AlignRight | Qt::AlignVCenter, valueText());
    const QRectF t = track();
    const double f = std::clamp((value() - lower_) / std::max(upper_ - lower_, 1e-9), 0.0, 1.0);
    SliderPaint::bar(p, t, t.width() * f, KitLook::faded(KitLook::primary(this), 0.12), KitLook::accent(this));
    const QPointF knob(t.left() + t.width() * f, t.center().y());
    SliderPaint::knob(p, knob, {.radius = 7, .edge = QPen(KitLook::faded(KitLook::primary(this), 0.25), 0.5)});
    if (hasFocus()) {
        p.setPen(QPen(KitLook::faded(KitLook::accent(this), 0.8), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(knob, 8.5, 8.5);
    }
}

void SecondsSlider::setFromX(double x) {
    if (!value_) return;
    const QRectF t = track();
    const double f = std::clamp((x - t.left()) / std::max(t.width(), 1.0), 0.0, 1.0);
    value_.set(std::round((lower_ + f * (upper_ - lower_)) * 100) / 100);
    setAccessibleDescription(valueText());
    update();
}

void SecondsSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = true;
    setFromX(event->position().x());
}

void SecondsSlider::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) setFromX(event->position().x());
}

void SecondsSlider::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void SecondsSlider::keyPressEvent(QKeyEvent* event) {
    const double step = event->key() == Qt::Key_Right || event->key() == Qt::Key_Up     ? 0.05
                        : event->key() == Qt::Key_Left || event->key() == Qt::Key_Down ? -0.05
                                                                                       : 0.0;
    if (step == 0 || !value_) return QWidget::keyPressEvent(event);
    value_.set(std::clamp(std::round((value() + step) * 100) / 100, lower_, upper_));
    update();
}

void SecondsSlider::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    update();
}

}  // namespace nimbalo

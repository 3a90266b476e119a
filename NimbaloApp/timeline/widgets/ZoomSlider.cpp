#include "NimbaloApp/timeline/widgets/ZoomSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "NimbaloApp/timeline/ZoomRules.h"

namespace nimbalo {

ZoomSlider::ZoomSlider(Binding<double> value, QWidget* parent) : QWidget(parent), value_(std::move(value)) {
    setFixedSize(int(zoomrules::kSliderWidth), 22);
    setFocusPolicy(Qt::TabFocus);
    setToolTip("Zoom the timeline");
    setAccessibleName("Timeline zoom");
    refresh();
}

void ZoomSlider::refresh() {
    setAccessibleDescription(QString::fromStdString(zoomrules::spoken(value_.get())));
    update();
}

void ZoomSlider::paintEvent(QPaintEvent*) {
    using namespace zoomrules;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width(), k = kKnob, mid = height() / 2.0;
    const double zoom = value_.get();
    QColor ink = palette().color(QPalette::WindowText);
    ink.setAlphaF(0.2f);
    QPainterPath track;
    track.addRoundedRect(QRectF(0, mid - 2, w, 4), 2, 2);
    p.fillPath(track, ink);
    ink.setAlphaF(0.6f);
    QPainterPath filled;
    filled.addRoundedRect(QRectF(0, mid - 2, k / 2 + fraction(zoom) * (w - k), 4), 2, 2);
    p.fillPath(filled, ink);
    const QRectF knob(knobX(zoom, w, k), mid - k / 2, k, k);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 89));
    p.drawEllipse(knob.translated(0, 0.5).adjusted(-0.5, -0.5, 0.5, 0.5));
    p.setBrush(Qt::white);
    p.drawEllipse(knob);
}

void ZoomSlider::setFromX(double x) {
    const double v = zoomrules::dragged(x, width(), zoomrules::kKnob);
    if (v != value_.get()) value_.set(v);
    refresh();
}

void ZoomSlider::mousePressEvent(QMouseEvent* event) { setFromX(event->position().x()); }

void ZoomSlider::mouseMoveEvent(QMouseEvent* event) { setFromX(event->position().x()); }

void ZoomSlider::keyPressEvent(QKeyEvent* event) {
    const bool up = event->key() == Qt::Key_Right || event->key() == Qt::Key_Up;
    const bool down = event->key() == Qt::Key_Left || event->key() == Qt::Key_Down;
    if (!up && !down) return QWidget::keyPressEvent(event);
    value_.set(zoomrules::stepped(value_.get(), up));
    refresh();
}

}  // namespace nimbalo

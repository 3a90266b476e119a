#include "NimbaloApp/timeline/widgets/ZoomSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "NimbaloApp/kit/widgets/SliderPaint.h"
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
    QColor track = palette().color(QPalette::WindowText), filled = track;
    track.setAlphaF(0.2f);
    filled.setAlphaF(0.6f);
    SliderPaint::bar(p, QRectF(0, mid - 2, w, 4), k / 2 + fraction(zoom) * (w - k), track, filled);
    const QRectF knob(knobX(zoom, w, k), mid - k / 2, k, k);
    SliderPaint::knob(p, knob.center(), {.radius = k / 2, .shadow = QColor(0, 0, 0, 89)});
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

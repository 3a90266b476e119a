#include "NimbaloApp/preview/PreviewWidget.h"

#include <QPainter>

#include <map>

namespace nimbalo {

namespace {

// Which widget receives each preview's frames; a preview has one host at a time.
std::map<const ostrel::PreviewController*, QPointer<PreviewWidget>>& hosts() {
    static std::map<const ostrel::PreviewController*, QPointer<PreviewWidget>> map;
    return map;
}

}  // namespace

PreviewWidget::PreviewWidget(std::shared_ptr<ostrel::PreviewController> controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kPeriodMs);
    connect(&timer_, &QTimer::timeout, this, &PreviewWidget::step);
}

PreviewWidget::~PreviewWidget() {
    auto& map = hosts();
    for (auto it = map.begin(); it != map.end();) {
        if (it->second == this || it->second.isNull()) {
            if (auto c = controller_.lock(); c && it->first == c.get() && it->second == this) c->frameShown = nullptr;
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

bool PreviewWidget::hostsPreview() const {
    const auto c = controller_.lock();
    if (!c) return false;
    const auto it = hosts().find(c.get());
    return it != hosts().end() && it->second == this;
}

void PreviewWidget::adopt() {
    const auto c = controller_.lock();
    if (!c) return;
    hosts()[c.get()] = this;
    QPointer<PreviewWidget> self(this);
    c->frameShown = [self](const std::shared_ptr<ostrel::Surface>&) {
        if (self) self->update();
    };
    update();
}

void PreviewWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (controller_.lock() && !hostsPreview()) adopt();
    timer_.start();
}

void PreviewWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_.stop();
}

void PreviewWidget::step() {
    const auto c = controller_.lock();
    if (!c) return;  // the preview is gone; the timer idles until the widget goes
    if (!hostsPreview()) {
        const auto it = hosts().find(c.get());
        const PreviewWidget* other = it == hosts().end() ? nullptr : it->second.data();
        if (other && other->isVisible()) return;  // the other widget drives the preview
        adopt();
    }
    ++ticks_;
    c->tick();
}

void PreviewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const auto c = controller_.lock();
    if (!c || !hostsPreview()) return;
    const auto surface = c->lastOutput();
    if (!surface || surface->width() == 0 || surface->height() == 0) return;
    // BGRA bytes are Qt's premultiplied 32-bit ARGB on a little-endian machine; the
    // surface stays alive while `surface` is held.
    const QImage frame(reinterpret_cast<const uchar*>(surface->base()), int(surface->width()),
                       int(surface->height()), qsizetype(surface->bytesPerRow()), QImage::Format_ARGB32_Premultiplied);
    const QSizeF fitted = QSizeF(frame.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
                        fitted.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame);
    c->framePresented();  // a load's playback starts once its first frame is here
}

}  // namespace nimbalo

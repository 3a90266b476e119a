#include "NimbaloApp/preview/PreviewWidget.h"

#include <QPainter>
#include <QRegion>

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
    const auto c = controller_.lock();
    const auto surface = c && hostsPreview() ? c->lastOutput() : nullptr;
    if (!surface || surface->width() == 0 || surface->height() == 0) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // BGRA bytes are Qt's premultiplied 32-bit ARGB on a little-endian machine; the
    // surface stays alive while `surface` is held.
    const QImage frame(reinterpret_cast<const uchar*>(surface->base()), int(surface->width()),
                       int(surface->height()), qsizetype(surface->bytesPerRow()), QImage::Format_ARGB32_Premultiplied);
    // Whole pixels, so a picture at its own size is copied rather than resampled,
    // and black only on the bars the picture leaves: each refresh paints every
    // pixel once.
    const QSize fitted = QSizeF(frame.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio).toSize();
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    for (const QRect& bar : QRegion(rect()).subtracted(target)) painter.fillRect(bar, Qt::black);
    if (fitted == frame.size()) {
        painter.drawImage(target.topLeft(), frame);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, frame);
    }
    c->framePresented();  // a load's playback starts once its first frame is here
}

}  // namespace nimbalo

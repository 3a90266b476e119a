#include "NimbaloApp/preview/widgets/PreviewWidget.h"

#include <QPainter>
#include <QRegion>

#include <map>
#include <memory>

#include "OstrelBindings/Surface.h"

namespace nimbalo {

namespace {

// Which widget receives each preview's frames; a preview has one host at a time.
std::map<const ostrel::IPreview*, QPointer<PreviewWidget>>& hosts() {
    static std::map<const ostrel::IPreview*, QPointer<PreviewWidget>> map;
    return map;
}

}  // namespace

PreviewWidget::PreviewWidget(ostrel::IPreview& preview, QWidget* parent) : QWidget(parent), preview_(preview) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kPeriodMs);
    connect(&timer_, &QTimer::timeout, this, &PreviewWidget::step);
}

PreviewWidget::~PreviewWidget() {
    auto& map = hosts();
    for (auto it = map.begin(); it != map.end();) {
        if (it->second == this || it->second.isNull()) {
            if (it->first == &preview_ && it->second == this) preview_.setFrameShown(nullptr);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

bool PreviewWidget::hostsPreview() const {
    const auto it = hosts().find(&preview_);
    return it != hosts().end() && it->second == this;
}

void PreviewWidget::adopt() {
    hosts()[&preview_] = this;
    QPointer<PreviewWidget> self(this);
    preview_.setFrameShown([self] {
        if (self) self->update();
    });
    update();
}

void PreviewWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!hostsPreview()) adopt();
    timer_.start();
}

void PreviewWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_.stop();
}

void PreviewWidget::step() {
    if (!hostsPreview()) {
        const auto it = hosts().find(&preview_);
        const PreviewWidget* other = it == hosts().end() ? nullptr : it->second.data();
        if (other && other->isVisible()) return;  // the other widget drives the preview
        adopt();
    }
    ++ticks_;
    preview_.tick();
}

void PreviewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const auto surface = hostsPreview() ? preview_.lastOutput() : nullptr;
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
    preview_.framePresented();  // a load's playback starts once its first frame is here
}

}  // namespace nimbalo

#include "NimbaloApp/canvas/widgets/EmptyStage.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ReduceMotion.h"

namespace nimbalo {

namespace {

constexpr double kEmptyStagePadding = 28;
constexpr double kEmptyStageCorner = 6;
constexpr double kEmptyStageFade = 0.2;

}  // namespace

EmptyStage::EmptyStage(Features& window, ReduceMotion* reduceMotion, QWidget* parent,
                       EmptyStageRender::RendererMaker make)
    : QWidget(parent), window_(window), reduceMotion_(reduceMotion) {
    setObjectName("emptyStage");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QString());
    if (!make) make = window.pictures.ports.makeThumbnailRenderer;
    AppModel& m = window.model;
    render_ = std::make_unique<EmptyStageRender>(
        m.scheduler(), window.pictures.workers(), [&m] { return EmptyStageRender::Key::of(m); }, std::move(make),
        [this](std::optional<QImage> picture) { landed(std::move(picture)); });
    const auto changed = [this] { render_->changed(); };
    watches_.on(m.bindableStyle(), changed);
    watches_.on(m.bindableAspect(), changed);
    watches_.on(m.bindableBackgroundMode(), changed);
    watches_.on(m.bindableColor1(), changed);
    watches_.on(m.bindableColor2(), changed);
}

EmptyStage::~EmptyStage() {
    watches_.clear();
    if (frame_) frame_->cancel();
    render_.reset();
}

void EmptyStage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    render_->start();
}

void EmptyStage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    render_->stop();
}

void EmptyStage::landed(std::optional<QImage> picture) {
    if (picture && picture->isNull()) picture.reset();
    // A new picture replaces the old in place; only coming or going fades.
    const bool fades = picture.has_value() != image_.has_value();
    if (!picture) leaving_ = image_;
    image_ = std::move(picture);
    if (fades && !(reduceMotion_ && reduceMotion_->enabled())) {
        fadeFrom_ = window_.model.scheduler().now();
        step();
    } else {
        fadeFrom_ = -1;
        leaving_.reset();
    }
    update();
}

double EmptyStage::fade() const {
    if (fadeFrom_ < 0) return 1;
    const double t = std::clamp((window_.model.scheduler().now() - fadeFrom_) / kEmptyStageFade, 0.0, 1.0);
    return 1 - (1 - t) * (1 - t);  // ease out
}

void EmptyStage::step() {
    if (frame_) frame_->cancel();
    frame_.reset();
    update();
    if (fade() >= 1) {
        leaving_.reset();
        return;
    }
    frame_ = window_.model.scheduler().after(1.0 / 60, [this] { step(); });
}

QRectF EmptyStage::pictureRect() const {
    const std::optional<QImage>& shown = image_ ? image_ : leaving_;
    if (!shown) return {};
    const QRectF room = QRectF(rect()).adjusted(kEmptyStagePadding, kEmptyStagePadding, -kEmptyStagePadding, -kEmptyStagePadding);
    if (room.isEmpty()) return {};
    QSizeF size = QSizeF(shown->size()).scaled(room.size(), Qt::KeepAspectRatio);
    return QRectF(room.center().x() - size.width() / 2, room.center().y() - size.height() / 2, size.width(),
                  size.height());
}

void EmptyStage::paintEvent(QPaintEvent*) {
    const std::optional<QImage>& shown = image_ ? image_ : leaving_;
    if (!shown) return;
    const QRectF target = pictureRect();
    if (target.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double f = fade();
    painter.setOpacity(image_ ? f : 1 - f);
    QPainterPath clip;
    clip.addRoundedRect(target, kEmptyStageCorner, kEmptyStageCorner);
    painter.setClipPath(clip);
    painter.drawImage(target, *shown);
}

}  // namespace nimbalo

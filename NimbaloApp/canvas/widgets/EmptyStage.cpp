#include "NimbaloApp/canvas/widgets/EmptyStage.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ReduceMotion.h"
#include "OstrelBindings/RenderSettings.h"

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

namespace {

QRectF emptyStageFitted(const QRect& area, QSize picture) {
    const QRectF room = QRectF(area).adjusted(kEmptyStagePadding, kEmptyStagePadding, -kEmptyStagePadding, -kEmptyStagePadding);
    if (room.isEmpty() || picture.isEmpty()) return {};
    QSizeF size = QSizeF(picture).scaled(room.size(), Qt::KeepAspectRatio);
    return QRectF(room.center().x() - size.width() / 2, room.center().y() - size.height() / 2, size.width(),
                  size.height());
}

// The stage's background as the render would paint it, top to bottom.
QLinearGradient emptyStageBackdrop(const AppModel& m, const QRectF& r) {
    std::vector<ostrel::Rgb> colours = EmptyStageLook::palette(m.background());
    if (colours.size() < 2) {
        const ostrel::RenderSettings plain = ostrel::defaultRenderSettings(16, 9, 0.5f);
        colours = {plain.bgTop, plain.bgBottom};
    }
    const auto colour = [](const ostrel::Rgb& c) {
        return QColor::fromRgbF(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f));
    };
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, colour(colours.front()));
    g.setColorAt(1, colour(colours.back()));
    return g;
}

}  // namespace

QRectF EmptyStage::pictureRect() const {
    const std::optional<QImage>& shown = image_ ? image_ : leaving_;
    if (!shown) return {};
    return emptyStageFitted(rect(), shown->size());
}

QRectF EmptyStage::stageRect() const {
    return emptyStageFitted(rect(), EmptyStageLook::pictureSize(window_.model.aspect()));
}

void EmptyStage::paintEvent(QPaintEvent*) {
    const std::optional<QImage>& shown = image_ ? image_ : leaving_;
    const double f = fade();
    if (!leaving_ && (!image_ || f < 1)) {
        // Nothing yet, or the first picture coming in: the background holds its place.
        const QRectF stage = stageRect();
        if (!stage.isEmpty()) {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addRoundedRect(stage, kEmptyStageCorner, kEmptyStageCorner);
            painter.fillPath(path, emptyStageBackdrop(window_.model, stage));
        }
    }
    if (!shown) return;
    const QRectF target = pictureRect();
    if (target.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(image_ ? f : 1 - f);
    QPainterPath clip;
    clip.addRoundedRect(target, kEmptyStageCorner, kEmptyStageCorner);
    painter.setClipPath(clip);
    painter.drawImage(target, *shown);
}

}  // namespace nimbalo

#include "NimbaloApp/timeline/widgets/StillStrip.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/ClipMenus.h"
#include "NimbaloApp/timeline/widgets/AxisLook.h"
#include "NimbaloApp/timeline/widgets/ClipMenuPopup.h"

namespace nimbalo {

namespace {

constexpr double kStillSpacing = 10;
constexpr double kStillLeading = 3;

QFont stillFont(QFont::Weight weight) {
    QFont font;
    font.setPixelSize(11);
    font.setWeight(weight);
    return font;
}

const QString kStillLabel = QStringLiteral("Screenshot");

}  // namespace

StillStrip::StillStrip(Features& features, QWidget* parent) : QWidget(parent), f_(features) {
    setAccessibleName(kStillLabel);
    length_ = new QToolButton(this);
    length_->setAutoRaise(true);
    length_->setPopupMode(QToolButton::InstantPopup);
    length_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    length_->setFont(stillFont(QFont::Normal));
    length_->setToolTip(QStringLiteral("How long the screenshot plays"));
    length_->setStyleSheet(QStringLiteral("QToolButton{border:none;padding:0 2px;} QToolButton::menu-indicator{image:none;}"));
    auto* menu = new QMenu(length_);
    length_->setMenu(menu);
    QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        for (auto& spec : clipmenus::stillLengthMenu(f_, seconds_)) {
            QAction* action = menu->addAction(QString::fromStdString(spec.title));
            action->setObjectName(QString::fromStdString(spec.id));
            action->setCheckable(true);
            action->setChecked(spec.checked);
            QObject::connect(action, &QAction::triggered, this, [run = spec.action] { run(); });
        }
    });
}

void StillStrip::set(std::optional<QImage> image, double seconds) {
    image_ = std::move(image);
    seconds_ = seconds;
    length_->setText(QString::fromStdString(clipmenus::stillTitle(seconds)));
    place();
    update();
}

QRectF StillStrip::pictureRect() const {
    if (!image_ || image_->isNull()) return {};
    const double h = std::max(height() - 6.0, 0.0);
    const double w = image_->height() > 0 ? h * image_->width() / image_->height() : 0;
    return {kStillLeading, (height() - h) / 2, w, h};
}

void StillStrip::place() {
    const QRectF pic = pictureRect();
    double x = kStillLeading + (pic.isEmpty() ? 0 : pic.width() + kStillSpacing);
    const QFontMetricsF label(stillFont(QFont::DemiBold));
    x += 12 + 4 + label.horizontalAdvance(kStillLabel) + kStillSpacing;
    length_->adjustSize();
    length_->move(int(x), (height() - length_->height()) / 2);
}

void StillStrip::resizeEvent(QResizeEvent*) { place(); }

void StillStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), AxisLook::secondary(palette(), 0.07 / 0.55));
    const QRectF pic = pictureRect();
    if (!pic.isEmpty()) {
        QPainterPath clip;
        clip.addRoundedRect(pic, 3, 3);
        p.save();
        p.setClipPath(clip);
        p.drawImage(pic, *image_);
        p.restore();
    }
    double x = kStillLeading + (pic.isEmpty() ? 0 : pic.width() + kStillSpacing);
    const QColor ink = AxisLook::primary(palette());
    Icons::paint(p, QRectF(x, height() / 2.0 - 6, 12, 12), "photo", ink);
    x += 16;
    const QFont font = stillFont(QFont::DemiBold);
    const QFontMetricsF metrics(font);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QPointF(x, height() / 2.0 - metrics.height() / 2 + metrics.ascent()), kStillLabel);
    if (f_.model.selectedClip() == 0) {
        const QColor accent = AxisLook::accent(palette());
        QColor fill = accent;
        fill.setAlphaF(0.12f);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 5, 5);
        p.fillPath(shape, fill);
        p.setPen(QPen(accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}

void StillStrip::click() {
    f_.model.setSelectedClip(f_.model.selectedClip() == 0 ? std::nullopt : std::optional<int64_t>(0));
}

void StillStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
}

}  // namespace nimbalo

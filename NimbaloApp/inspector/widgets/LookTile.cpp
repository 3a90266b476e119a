#include "NimbaloApp/inspector/widgets/LookTile.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {

constexpr double kRadius = 6;
constexpr double kGap = 4;
constexpr double kNameHeight = 14;

}  // namespace

LookTile::LookTile(Look look, std::optional<QImage> image, bool selected, QWidget* parent)
    : QAbstractButton(parent), look_(std::move(look)), image_(std::move(image)) {
    const QString name = QString::fromStdString(look_.name);
    setAccessibleName(name + " look");
    setToolTip(QString::fromStdString(look_.summary));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setSelected(selected);
}

void LookTile::setSelected(bool selected) {
    selected_ = selected;
    setAccessibleDescription(selected ? "selected" : "");
    update();
}

void LookTile::setImage(std::optional<QImage> image) {
    image_ = std::move(image);
    update();
}

int LookTile::heightForWidth(int width) const { return int(std::ceil(width / 1.5 + kGap + kNameHeight)); }

QSize LookTile::sizeHint() const { return QSize(96, heightForWidth(96)); }

QRectF LookTile::pictureRect() const {
    const double w = width();
    const double h = std::min(w / 1.5, height() - kGap - kNameHeight);
    const double fitted = h * 1.5;
    return QRectF((w - fitted) / 2, 0, fitted, h);
}

void LookTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF frame = pictureRect();
    QPainterPath clip;
    clip.addRoundedRect(frame, kRadius, kRadius);
    p.save();
    p.setClipPath(clip);
    if (image_ && !image_->isNull()) {
        // Fill the 3:2 frame, cropping what sticks out.
        const QSizeF size = image_->size();
        const double scale = std::max(frame.width() / size.width(), frame.height() / size.height());
        const QSizeF drawn = size * scale;
        p.drawImage(QRectF(frame.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn), *image_);
    } else {
        p.fillRect(frame, KitLook::faded(KitLook::primary(this), 0.08));
    }
    p.restore();
    if (selected_)
        KitLook::strokeInside(p, frame, kRadius, KitLook::accent(this), 2.5);
    else
        KitLook::strokeInside(p, frame, kRadius, KitLook::faded(KitLook::primary(this), hovering_ ? 0.3 : 0.1), 1);
    const QRectF nameBox(0, frame.bottom() + kGap, width(), kNameHeight);
    const QFont font = KitLook::font(this, 11, selected_ ? QFont::DemiBold : QFont::Normal);
    p.setFont(font);
    p.setPen(selected_ ? KitLook::accent(this) : KitLook::primary(this));
    p.drawText(nameBox, Qt::AlignHCenter | Qt::AlignVCenter,
               KitLook::elided(QString::fromStdString(look_.name), font, nameBox.width()));
}

void LookTile::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void LookTile::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace nimbalo

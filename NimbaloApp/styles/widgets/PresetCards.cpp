#include "NimbaloApp/styles/widgets/PresetCards.h"

#include <algorithm>

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "NimbaloApp/kit/Icons.h"

namespace nimbalo {

namespace {

constexpr int kCardInset = 3;
constexpr int kCardTitleGap = 6;
constexpr int kCardTitleHeight = 16;
constexpr int kCardLift = 6;  // room for the lift's shadow and scale

QColor cardInk(const QWidget* w, double alpha) {
    QColor c = w->palette().color(QPalette::WindowText);
    c.setAlphaF(float(alpha));
    return c;
}

QRectF cardPictureBox() {
    return QRectF(kCardLift + kCardInset, kCardLift + kCardInset, PresetCardWidget::kPictureWidth,
                  PresetCardWidget::kPictureHeight);
}

QSize cardOuterSize() {
    return QSize(PresetCardWidget::kPictureWidth + 2 * (kCardInset + kCardLift),
                 PresetCardWidget::kPictureHeight + 2 * kCardInset + kCardLift + kCardTitleGap + kCardTitleHeight);
}

void paintCardTitle(QPainter& p, const QWidget* w, const std::string& title, bool selected) {
    QFont font = w->font();
    font.setPixelSize(12);
    font.setWeight(selected ? QFont::DemiBold : QFont::Normal);
    p.setFont(font);
    p.setPen(w->palette().color(QPalette::WindowText));
    const QRectF box(kCardLift + kCardInset + 5, kCardLift + 2 * kCardInset + PresetCardWidget::kPictureHeight + kCardTitleGap,
                     PresetCardWidget::kPictureWidth - 5, kCardTitleHeight);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(font).elidedText(QString::fromStdString(title), Qt::ElideRight, int(box.width())));
}

void paintEmptyPicture(QPainter& p, const QRectF& box) { p.fillRect(box, QColor(128, 128, 128, 46)); }

void fillPicture(QPainter& p, const QRectF& box, const QImage& picture) {
    const QSizeF size = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                        size.height());
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, picture);
    p.restore();
}

}  // namespace

QMenu* cardMenu(const std::vector<CardMenuItem>& items, QWidget* parent) {
    auto* menu = new QMenu(parent);
    for (const auto& item : items) {
        QAction* a = menu->addAction(QString::fromStdString(item.title));
        a->setEnabled(item.enabled);
        if (item.destructive) a->setProperty("destructive", true);
        QObject::connect(a, &QAction::triggered, menu, [act = item.action] {
            if (act) act();
        });
    }
    return menu;
}

PresetCardWidget::Picture PresetCardWidget::image(std::optional<QImage> picture) {
    return [picture = std::move(picture)](QPainter& p, const QRectF& box) {
        if (picture && !picture->isNull())
            fillPicture(p, box, *picture);
        else
            paintEmptyPicture(p, box);
    };
}

PresetCardWidget::Picture PresetCardWidget::templatePicture(const Template& chosen, std::optional<QImage> picture) {
    return [chosen, picture = std::move(picture)](QPainter& p, const QRectF& box) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
        p.fillRect(box, QColor(0, 0, 0, 217));
        const bool wide = !chosen.aspect || *chosen.aspect == ostrel::OutputAspect::landscape;
        const double w = wide ? kPictureWidth : 56;
        const QRectF area(box.center().x() - w / 2, box.top(), w, kPictureHeight);
        p.save();
        p.setClipRect(area, Qt::IntersectClip);
        if (picture && !picture->isNull())
            fillPicture(p, area, *picture);
        else
            paintEmptyPicture(p, area);
        if (chosen.headline) {
            const bool deviceRight = chosen.wide == Placement::right || chosen.wide == Placement::corner ||
                                     chosen.wide == Placement::towerRight;
            const double s = wide ? 1 : 0.5;
            const double gx = wide ? (deviceRight ? double(0.27f) : double(0.73f)) : 0.5;
            const double gy = wide ? 0.5 : double(0.1f);
            const QSizeF first(58 * s, 7 * s);
            const QSizeF second = chosen.subtitle ? QSizeF(50 * s, 4 * s) : QSizeF(40 * s, 7 * s);
            const double height = first.height() + 5 * s + second.height();
            const QPointF centre(area.left() + w * gx, area.top() + kPictureHeight * gy);
            const double top = centre.y() - height / 2;
            const double stackWidth = std::max(first.width(), second.width());
            const auto left = [&](double barWidth) {
                return wide ? centre.x() - stackWidth / 2 : centre.x() - barWidth / 2;
            };
            p.setRenderHint(QPainter::Antialiasing);
            const auto bar = [&](QRectF r, double alpha) {
                QPainterPath capsule;
                capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
                p.fillPath(capsule.translated(0, 1), QColor(0, 0, 0, 89));
                p.fillPath(capsule, QColor(255, 255, 255, int(alpha * 255)));
            };
            bar(QRectF(QPointF(left(first.width()), top), first), 0.92);
            bar(QRectF(QPointF(left(second.width()), top + first.height() + 5 * s), second),
                chosen.subtitle ? 0.6 : 0.92);
        }
        p.restore();
        if (chosen.cards) {
            const QRectF badge(box.right() - 6 - 22, box.top() + 6, 22, 20);
            QPainterPath back;
            back.addRoundedRect(badge, 6, 6);
            p.setRenderHint(QPainter::Antialiasing);
            p.fillPath(back, QColor(40, 40, 40, 200));
            Icons::paint(p, badge.adjusted(5, 4, -5, -4), "rectangle.on.rectangle", QColor(220, 220, 220));
        }
        p.restore();
    };
}

PresetCardWidget::PresetCardWidget(Scheduler& scheduler, Face face, QWidget* parent)
    : QWidget(parent), face_(std::move(face)), preview_(scheduler, face_.hoverStart, face_.hoverStop) {
    setFixedSize(cardOuterSize());
    setAttribute(Qt::WA_Hover);
    setToolTip(QString::fromStdString(face_.tooltip));
    setAccessibleName(QString::fromStdString(face_.accessible));
    setAccessibleDescription(QString::fromStdString(face_.tooltip));
}

void PresetCardWidget::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    hovering_ = true;
    preview_.hovered(true);
    update();
}

void PresetCardWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hovering_ = false;
    preview_.hovered(false);
    update();
}

void PresetCardWidget::mousePressEvent(QMouseEvent* event) {
    // Taken here, so the release that clicks comes back to this card.
    if (event->button() == Qt::LeftButton) event->accept();
}

void PresetCardWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (face_.click) face_.click();
}

void PresetCardWidget::contextMenuEvent(QContextMenuEvent* event) {
    if (face_.menu.empty()) return;
    QMenu* menu = cardMenu(face_.menu, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void PresetCardWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = cardPictureBox();
    const QRectF ringBox = box.adjusted(-kCardInset, -kCardInset, kCardInset, kCardInset);
    if (hovering_) {
        // The lift: a little larger, on a soft shadow.
        p.translate(ringBox.center());
        p.scale(1.03, 1.03);
        p.translate(-ringBox.center());
        for (int i = 8; i >= 1; --i) {
            QPainterPath halo;
            halo.addRoundedRect(box.adjusted(-i, -i + 4, i, i + 4), 9 + i, 9 + i);
            p.fillPath(halo, QColor(0, 0, 0, int(64.0 / 8 * (1.0 - i / 9.0))));
        }
    }
    QPainterPath clip;
    clip.addRoundedRect(box, 9, 9);
    p.save();
    p.setClipPath(clip);
    if (face_.picture)
        face_.picture(p, box);
    else
        paintEmptyPicture(p, box);
    p.restore();
    p.setPen(QPen(cardInk(this, 0.12), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    if (face_.selected) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2.5));
        p.drawRoundedRect(ringBox.adjusted(1.25, 1.25, -1.25, -1.25), 12, 12);
    }
    p.resetTransform();
    paintCardTitle(p, this, face_.title, face_.selected);
}

SaveCardWidget::SaveCardWidget(std::string title, std::string help, std::function<void()> action,
                               std::vector<CardMenuItem> menu, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), action_(std::move(action)), menu_(std::move(menu)) {
    setFixedSize(cardOuterSize());
    setAttribute(Qt::WA_Hover);
    setToolTip(QString::fromStdString(help));
    setAccessibleName(QString::fromStdString(title_));
}

void SaveCardWidget::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    hovering_ = true;
    update();
}

void SaveCardWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hovering_ = false;
    update();
}

void SaveCardWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) event->accept();
}

void SaveCardWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && action_) action_();
}

void SaveCardWidget::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = cardMenu(menu_, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void SaveCardWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = cardPictureBox();
    QPen dashed(hovering_ ? palette().color(QPalette::Highlight) : cardInk(this, 0.5 * 0.55), 1.5);
    dashed.setDashPattern({5 / 1.5, 4 / 1.5});
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 9, 9);
    Icons::paint(p, QRectF(box.center().x() - 11, box.center().y() - 11, 22, 22), "plus", cardInk(this, 0.55));
    paintCardTitle(p, this, title_, false);
}

YoursDivider::YoursDivider(QWidget* parent) : QWidget(parent) {
    setFixedSize(4 + 34 + 4, cardOuterSize().height());
}

void YoursDivider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int x = width() / 2;
    p.fillRect(QRect(x, kCardLift + kCardInset, 1, PresetCardWidget::kPictureHeight), cardInk(this, 0.15));
    QFont font = this->font();
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    p.setPen(cardInk(this, 0.55));
    p.drawText(QRect(0, kCardLift + kCardInset + PresetCardWidget::kPictureHeight + 6, width(), 14), Qt::AlignCenter,
               "Yours");
}

}  // namespace nimbalo

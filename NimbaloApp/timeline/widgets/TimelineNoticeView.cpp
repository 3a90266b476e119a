#include "NimbaloApp/timeline/widgets/TimelineNoticeView.h"

#include <QEasingCurve>
#include <cmath>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVariantAnimation>

#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/widgets/LaneLabelGlyphs.h"

namespace nimbalo {

TimelineNoticeView::TimelineNoticeView(AppModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName("Notice");
    auto* row = new QHBoxLayout(this);
    // Room for the shadow around the capsule's padding of 12 by 7.
    row->setContentsMargins(12 + 6, 7 + 4, 12 + 6, 7 + 8);
    row->setSpacing(8);
    auto* icon = new QLabel(this);
    icon->setPixmap(symbolIcon("info.circle.fill", palette().color(QPalette::PlaceholderText), 26).pixmap(13, 13));
    text_ = new QLabel(this);
    QFont font = text_->font();
    font.setPixelSize(12);
    text_->setFont(font);
    text_->setTextFormat(Qt::PlainText);
    dismiss_ = new QToolButton(this);
    dismiss_->setAutoRaise(true);
    dismiss_->setIcon(Icons::icon("xmark"));
    dismiss_->setIconSize(QSize(9, 9));
    dismiss_->setAccessibleName("Dismiss");
    dismiss_->setStyleSheet("QToolButton { border: none; padding: 0; background: transparent; }");
    connect(dismiss_, &QToolButton::clicked, this, [this] {
        if (model_.window().timelineNotice()) model_.window().setTimelineNotice(std::nullopt);
    });
    row->addWidget(icon);
    row->addWidget(text_);
    row->addWidget(dismiss_);
    fade_ = new QGraphicsOpacityEffect(this);
    fade_->setOpacity(1);
    fade_->setEnabled(false);
    setGraphicsEffect(fade_);
    arrival_ = new QVariantAnimation(this);
    arrival_->setStartValue(0.0);
    arrival_->setEndValue(1.0);
    // Close to a spring of 0.2 s that barely overshoots.
    arrival_->setDuration(240);
    arrival_->setEasingCurve(QEasingCurve::OutCubic);
    connect(arrival_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { arrive(v.toDouble()); });
    connect(arrival_, &QVariantAnimation::finished, this, [this] { fade_->setEnabled(false); });
    watches_.on(model_.window().bindableTimelineNotice(), [this] { refresh(); });
    refresh();
}

QSize TimelineNoticeView::sizeHint() const { return layout()->sizeHint(); }

void TimelineNoticeView::refresh() {
    const auto notice = model_.window().timelineNotice();
    text_->setText(QString::fromStdString(notice.value_or("")));
    setAccessibleDescription(text_->text());
    const bool appearing = notice.has_value() && isHidden();
    setVisible(notice.has_value());
    adjustSize();
    if (!notice) {
        arrival_->stop();
        arrive(1);
    } else if (appearing && !model_.query().reduceMotion()) {
        fade_->setEnabled(true);
        arrival_->start();
    }
}

bool TimelineNoticeView::arriving() const { return arrival_->state() == QAbstractAnimation::Running; }

void TimelineNoticeView::placeAt(QPoint rest) {
    rest_ = rest;
    arrive(arriving() ? arrival_->currentValue().toDouble() : 1);
}

void TimelineNoticeView::arrive(double progress) {
    fade_->setOpacity(progress);
    move(rest_ + QPoint(0, int(std::lround((1 - progress) * 12))));
}

void TimelineNoticeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(6, 4, -6, -8);
    const double r = capsule.height() / 2;
    // A soft shadow, 2 points down.
    for (int i = 6; i > 0; --i) {
        QPainterPath shadow;
        shadow.addRoundedRect(capsule.adjusted(-i, -i + 2, i, i + 2), r + i, r + i);
        p.fillPath(shadow, QColor(0, 0, 0, int(0.15 * 255 / 6 / (i * 0.6 + 0.4))));
    }
    QPainterPath path;
    path.addRoundedRect(capsule, r, r);
    p.fillPath(path, palette().color(QPalette::Window).lighter(125));
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.drawPath(path);
}

}  // namespace nimbalo

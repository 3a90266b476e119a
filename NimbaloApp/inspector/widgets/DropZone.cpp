#include "NimbaloApp/inspector/widgets/DropZone.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "NimbaloApp/inspector/DropDecision.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {

constexpr double kZoneSymbol = 18;  // the 14-point symbol's square
constexpr double kZonePadding = 8;  // above the symbol and below the text

}  // namespace

DropZone::DropZone(const QString& text, const QString& symbol, std::function<bool(const QUrl&)> accepts,
                   std::function<void()> choose, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol), accepts_(std::move(accepts)), choose_(std::move(choose)) {
    setText(text);
    setAccessibleName(text);
    setFont(KitLook::font(this, 11));
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMinimumHeight(60);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (choose_) choose_();
    });
}

QRectF DropZone::textRect(double width) const {
    const QFontMetricsF m(font());
    const QRectF bound =
        m.boundingRect(QRectF(0, 0, std::max(1.0, width - 16), 1e6), Qt::AlignHCenter | Qt::TextWordWrap, text());
    return QRectF(8, 0, std::max(1.0, width - 16), std::ceil(bound.height()));
}

int DropZone::heightForWidth(int width) const {
    const double content = kZonePadding + kZoneSymbol + 5 + textRect(width).height() + kZonePadding;
    return std::max(60, int(std::ceil(content)));
}

QSize DropZone::sizeHint() const {
    const int w = std::max(120, width());
    return QSize(w, heightForWidth(w));
}

QSize DropZone::minimumSizeHint() const { return QSize(60, 60); }

void DropZone::setTargeted(bool on) {
    if (targeted_ == on) return;
    targeted_ = on;
    update();
}

void DropZone::dragEnterEvent(QDragEnterEvent* event) {
    if (DropDecision::carriesFiles(event->mimeData())) {
        event->acceptProposedAction();
        setTargeted(true);
    } else {
        event->ignore();
    }
}

void DropZone::dragMoveEvent(QDragMoveEvent* event) {
    if (DropDecision::carriesFiles(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void DropZone::dragLeaveEvent(QDragLeaveEvent* event) {
    setTargeted(false);
    QAbstractButton::dragLeaveEvent(event);
}

void DropZone::dropEvent(QDropEvent* event) {
    setTargeted(false);
    const QMimeData* data = event->mimeData();
    const bool taken = data && data->hasUrls() && DropDecision::drop(data->urls(), accepts_);
    if (taken) {
        event->acceptProposedAction();
    } else {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

void DropZone::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(rect());
    const QColor accent = KitLook::accent(this);
    if (targeted_) {
        QPainterPath shape;
        shape.addRoundedRect(whole, 8, 8);
        p.fillPath(shape, KitLook::faded(accent, 0.08));
    }
    QPen dashes(targeted_ ? accent : KitLook::faded(KitLook::primary(this), 0.25), 1.2);
    dashes.setDashPattern({4 / 1.2, 3 / 1.2});
    p.setPen(dashes);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(whole.adjusted(0.6, 0.6, -0.6, -0.6), 7.4, 7.4);

    const QColor ink = targeted_ ? accent : KitLook::secondary(this);
    const QRectF text = textRect(width());
    const double content = kZoneSymbol + 5 + text.height();
    const double top = (height() - content) / 2;
    KitLook::drawSymbol(p, symbol_, QRectF(whole.center().x() - kZoneSymbol / 2, top, kZoneSymbol, kZoneSymbol), ink);
    p.setFont(font());
    p.setPen(ink);
    p.drawText(text.translated(0, top + kZoneSymbol + 5), Qt::AlignHCenter | Qt::TextWordWrap, this->text());
}

}  // namespace nimbalo

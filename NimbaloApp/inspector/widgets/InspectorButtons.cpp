#include "NimbaloApp/inspector/widgets/InspectorButtons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

InspectorPillButton::InspectorPillButton(const QString& title, Qt::Alignment alignment, QWidget* parent)
    : QAbstractButton(parent), alignment_(alignment) {
    setText(title);
    setFont(KitLook::font(this, 13, QFont::Medium));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
}

QSize InspectorPillButton::sizeHint() const {
    const QFontMetricsF m(font());
    return QSize(int(std::ceil(m.horizontalAdvance(text()))) + 24, std::max(30, int(std::ceil(m.height())) + 8));
}

QSize InspectorPillButton::minimumSizeHint() const { return QSize(24, sizeHint().height()); }

QRectF InspectorPillButton::labelRect() const {
    const QRectF inner = QRectF(rect()).adjusted(12, 0, -12, 0);
    const QFontMetricsF m(font());
    const double w = std::min(inner.width(), m.horizontalAdvance(text()));
    double x = inner.left();
    if (alignment_ & Qt::AlignHCenter) x = inner.center().x() - w / 2;
    if (alignment_ & Qt::AlignRight) x = inner.right() - w;
    return QRectF(x, inner.top(), w, inner.height());
}

bool InspectorPillButton::hitButton(const QPoint& pos) const {
    QPainterPath capsule;
    const QRectF r(rect());
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    return capsule.contains(pos);
}

void InspectorPillButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setOpacity(drawnOpacity());
    KitLook::fillCapsule(p, rect(), KitLook::faded(KitLook::primary(this), fillOpacity()));
    p.setFont(font());
    p.setPen(KitLook::primary(this));
    const QRectF label = labelRect();
    p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               KitLook::elided(text(), font(), label.width() + 0.5));
}

InspectorDeleteButton::InspectorDeleteButton(const QString& title, QWidget* parent) : QAbstractButton(parent) {
    setText(title);
    setFont(KitLook::font(this, 13, QFont::Medium));
    setContentsMargins(16, 16, 16, 0);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize InspectorDeleteButton::sizeHint() const {
    const QFontMetricsF m(font());
    const QMargins g = contentsMargins();
    return QSize(int(std::ceil(m.horizontalAdvance(text()) + m.height() + 6)) + g.left() + g.right(),
                 int(std::ceil(m.height())) + 6 + g.top() + g.bottom());
}

void InspectorDeleteButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!isEnabled()) p.setOpacity(0.45);
    const QRectF area = QRectF(contentsRect());
    const QFontMetricsF m(font());
    QColor red = KitLook::destructive();
    if (isDown()) red = red.darker(130);
    const double icon = std::round(m.height() * 0.9);
    const QRectF symbol(area.left(), area.center().y() - icon / 2, icon, icon);
    KitLook::drawSymbol(p, QStringLiteral("trash"), symbol, red);
    p.setFont(font());
    p.setPen(red);
    const QRectF label = area.adjusted(icon + 6, 0, 0, 0);
    p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               KitLook::elided(text(), font(), label.width()));
}

}  // namespace nimbalo

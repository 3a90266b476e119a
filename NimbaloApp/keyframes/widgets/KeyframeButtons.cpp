#include "NimbaloApp/keyframes/widgets/KeyframeButtons.h"

#include <QFontMetricsF>
#include <QPainter>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {

void keyframeFocusRing(QPainter& p, const QWidget* w, const QRectF& r, double radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(KitLook::faded(KitLook::accent(w), 0.8), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    p.restore();
}

}  // namespace

SymbolButton::SymbolButton(const QString& symbol, double side, double symbolSize, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol), side_(side), symbolSize_(symbolSize) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    setFixedSize(sizeHint());
}

void SymbolButton::setSymbol(const QString& symbol) {
    if (symbol_ == symbol) return;
    symbol_ = symbol;
    update();
}

void SymbolButton::setColor(std::optional<QColor> color) {
    if (color_ == color) return;
    color_ = color;
    update();
}

void SymbolButton::setBacked(bool backed) {
    backed_ = backed;
    update();
}

QSize SymbolButton::sizeHint() const { return QSize(int(side_ + 0.5), int(side_ + 0.5)); }

void SymbolButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    if (!isEnabled()) p.setOpacity(0.35);
    if (backed_) {
        p.setPen(Qt::NoPen);
        p.setBrush(KitLook::faded(KitLook::primary(this), isDown() ? 0.14 : 0.07));
        p.drawRoundedRect(r, 6, 6);
    }
    const QColor c = color_.value_or(KitLook::secondary(this));
    const QRectF box(r.center().x() - symbolSize_ / 2, r.center().y() - symbolSize_ / 2, symbolSize_, symbolSize_);
    const KitLook::SymbolPen pen{.width = lineWidth_, .inPixels = true, .outlineFilled = true, .ownLines = true};
    KitLook::drawSymbol(p, symbol_, box, c, pen);
    if (hasFocus()) keyframeFocusRing(p, this, r, 6);
}

PillButton::PillButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setFont(KitLook::font(this, 11, QFont::Medium, KitLook::FontUnit::pixels));
}

void PillButton::setSymbol(const QString& symbol) {
    symbol_ = symbol;
    update();
}

QSize PillButton::sizeHint() const {
    const QFontMetricsF m(font());
    return QSize(int(m.horizontalAdvance(text()) + 10 + 4 + 20 + 0.5), 22);
}

void PillButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.4);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(KitLook::faded(KitLook::primary(this), isDown() ? 0.16 : 0.08));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const QFontMetricsF m(font());
    const double textWidth = m.horizontalAdvance(text());
    const double total = 10 + 4 + textWidth;
    const double x = r.center().x() - total / 2;
    const QColor c = KitLook::primary(this);
    KitLook::drawSymbol(p, symbol_, QRectF(x, r.center().y() - 5, 10, 10), c,
                        KitLook::SymbolPen{.width = 1.2, .inPixels = true, .outlineFilled = true, .ownLines = true});
    p.setPen(c);
    p.setFont(font());
    p.drawText(QRectF(x + 14, r.top(), textWidth + 2, r.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (hasFocus()) keyframeFocusRing(p, this, r, r.height() / 2);
}

}  // namespace nimbalo

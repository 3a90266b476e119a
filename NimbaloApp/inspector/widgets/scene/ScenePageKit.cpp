#include "NimbaloApp/inspector/widgets/scene/ScenePageKit.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo::ScenePageKit {

std::function<std::shared_ptr<void>(std::function<void()>)> styleWatch(
    AppModel& model, std::function<void(Watches&, const std::function<void()>&)> more) {
    AppModel* m = &model;
    return [m, more](std::function<void()> changed) -> std::shared_ptr<void> {
        auto watches = std::make_shared<Watches>();
        watches->on(m->bindableStyle(), changed);
        if (more) more(*watches, changed);
        return watches;
    };
}

SymbolPill::SymbolPill(const QString& symbol, const QString& title, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol) {
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SymbolPill::setSymbol(const QString& symbol) {
    symbol_ = symbol;
    update();
}

QSize SymbolPill::sizeHint() const {
    const QFontMetricsF m(KitLook::font(this, 13, QFont::Medium));
    return QSize(int(std::ceil(m.horizontalAdvance(text()))) + 24 + 20, 30);
}

QSize SymbolPill::minimumSizeHint() const { return QSize(60, 30); }

void SymbolPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1.0 : 0.45);
    const QColor primary = KitLook::primary(this);
    KitLook::fillCapsule(p, rect(), KitLook::faded(primary, isDown() ? 0.16 : 0.08));
    const QFont f = KitLook::font(this, 13, QFont::Medium);
    const double textWidth = std::min(QFontMetricsF(f).horizontalAdvance(text()), width() - 44.0);
    const double whole = 14 + 6 + textWidth;
    const double left = (width() - whole) / 2;
    KitLook::drawSymbol(p, symbol_, QRectF(left, (height() - 14) / 2.0, 14, 14), primary, kSceneSymbol);
    p.setFont(f);
    p.setPen(primary);
    p.drawText(QRectF(left + 20, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
               KitLook::elided(text(), f, textWidth + 1));
}

TextButton::TextButton(const QString& title, Ink ink, double points, QWidget* parent)
    : QAbstractButton(parent), ink_(ink), points_(points) {
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
}

QSize TextButton::sizeHint() const {
    const QFontMetricsF m(KitLook::font(this, points_, QFont::Medium));
    return QSize(int(std::ceil(m.horizontalAdvance(text()))) + 2, int(std::ceil(m.height())) + 2);
}

void TextButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor c = ink_ == Ink::destructive ? KitLook::destructive() : KitLook::accent(this);
    if (isDown()) c = KitLook::faded(c, 0.6);
    if (!isEnabled()) c = KitLook::faded(c, 0.45);
    p.setFont(KitLook::font(this, points_, QFont::Medium));
    p.setPen(c);
    p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
}

QuietLabel::QuietLabel(const QString& text, double points, QWidget* parent) : QLabel(text, parent) {
    setFont(KitLook::font(this, points));
}

// Drawn from the palette as it is now (none of its own is set), so a light or
// dark switch reaches it even when only the text colour changes.
void QuietLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(KitLook::secondary(this));
    p.drawText(contentsRect(), int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0), text());
}

}  // namespace nimbalo::ScenePageKit

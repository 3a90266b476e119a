#include "NimbaloApp/inspector/widgets/ResetButton.h"

#include <QPainter>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

ResetButton::ResetButton(const QString& help, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent) {
    setFixedSize(24, 24);
    setToolTip(help);
    setAccessibleName(help);
    setFocusPolicy(Qt::TabFocus);
    QObject::connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
}

void ResetButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF square(0, 0, width(), height());
    KitLook::fillRounded(p, square, 6, KitLook::faded(KitLook::primary(this), isDown() ? 0.14 : 0.07));
    KitLook::drawSymbol(p, "arrow.counterclockwise", square, KitLook::secondary(this),
                        KitLook::numberKitPen(13));
}

}  // namespace nimbalo

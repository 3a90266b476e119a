#include "NimbaloApp/inspector/widgets/StyleToggle.h"

#include <QPainter>
#include <QString>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

StyleToggle::StyleToggle(std::string symbol, const QString& name, Binding<bool> isOn, QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)), isOn_(std::move(isOn)) {
    installKitAccessibility();
    setFixedSize(28, 24);
    setToolTip(name);
    setAccessibleName(name);
    setFocusPolicy(Qt::TabFocus);
    watch_ = isOn_.watch([this] { update(); });
    QObject::connect(this, &QAbstractButton::clicked, this, [this] {
        isOn_.set(!isOn_.get());
        update();
        if (QAccessible::isActive()) {
            QAccessible::State changed;
            changed.selected = true;
            QAccessibleStateChangeEvent event(this, changed);
            QAccessible::updateAccessibility(&event);
        }
    });
}

QColor StyleToggle::symbolColour() const { return isOn() ? KitLook::primary(this) : KitLook::secondary(this); }

void StyleToggle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF frame(0, 0, width(), height());
    KitLook::fillRounded(p, frame, 6, KitLook::faded(KitLook::primary(this), fillOpacity()));
    KitLook::drawSymbol(p, QString::fromStdString(symbol_), frame, symbolColour(),
                        KitLook::numberKitPen(14));
}

}  // namespace nimbalo

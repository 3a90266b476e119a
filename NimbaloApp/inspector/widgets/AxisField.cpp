#include "NimbaloApp/inspector/widgets/AxisField.h"

#include <QHBoxLayout>

#include "NimbaloApp/inspector/widgets/KitPaint.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/views/GizmoColor.h"

namespace nimbalo {

AxisField::AxisField(Setup setup, KitSeams seams, QWidget* parent) : QWidget(parent) {
    installKitAccessibility();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    letter_ = new QLabel(setup.letter, this);
    letter_->setFont(KitLook::font(this, 12, QFont::DemiBold, KitLook::FontUnit::pixels));
    letter_->setFixedWidth(11);
    letter_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette ink = letter_->palette();
    ink.setColor(QPalette::WindowText, letterColour());
    letter_->setPalette(ink);
    row->addWidget(letter_, 0, Qt::AlignVCenter);

    scrub_ = new ScrubValue({setup.name, setup.value, setup.range, setup.format, ScrubValue::Look::box, setup.resetTo,
                             true},
                            seams, this);
    scrub_->setFixedWidth(54);
    row->addWidget(scrub_, 0, Qt::AlignVCenter);
    row->addStretch(1);
}

QColor AxisField::letterColour() const {
    const auto gizmo = GizmoColor::forLetter(letter_ ? letter_->text().toStdString() : std::string());
    return gizmo ? KitLook::rgb(*gizmo) : KitLook::primary(this);
}

}  // namespace nimbalo

#include "NimbaloApp/inspector/widgets/InspectorValueRow.h"

#include <QHBoxLayout>

#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

InspectorValueRow::InspectorValueRow(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent), label_(new RowLabel(label, this)), value_(new RowLabel(value, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(label_, 1);
    row->addWidget(value_, 0);
    value_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    value_->setAlignment(Qt::AlignRight);
    value_->setColor(KitLook::secondary(this));
    setMinimumHeight(22);
    setAccessibleName(label);
    setAccessibleDescription(value);
}

void InspectorValueRow::setValue(const QString& value) {
    value_->setText(value);
    setAccessibleDescription(value);
}

}  // namespace nimbalo

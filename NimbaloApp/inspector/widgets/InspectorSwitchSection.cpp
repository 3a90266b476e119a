#include "NimbaloApp/inspector/widgets/InspectorSwitchSection.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>

#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

InspectorSwitchSection::InspectorSwitchSection(const QString& title, Binding<bool> isOn, QWidget* parent)
    : QWidget(parent), isOn_(std::move(isOn)), title_(new RowLabel(title, this)), switch_(new SmallSwitch(this)) {
    title_->setFont(KitLook::font(this, 13, QFont::DemiBold));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(8);
    row->addWidget(title_, 1);
    row->addWidget(switch_, 0, Qt::AlignVCenter);
    switch_->setAccessibleName(title);
    switch_->onFlip = [this](bool on) {
        isOn_.set(on);
        refresh();
    };
    QPointer<InspectorSwitchSection> self(this);
    watch_ = isOn_.watch([self] {
        if (self) self->refresh();
    });
    refresh();
}

void InspectorSwitchSection::refresh() { switch_->setChecked(isOn_.get()); }

void InspectorSwitchSection::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRectF(0, height() - 1, width(), 1), KitLook::faded(KitLook::primary(this), 0.1));
}

}  // namespace nimbalo

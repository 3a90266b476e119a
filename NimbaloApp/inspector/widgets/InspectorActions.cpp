#include "NimbaloApp/inspector/widgets/InspectorActions.h"

#include <QHBoxLayout>
#include <QPainter>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

InspectorActions::InspectorActions(QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(14, 6, 14, 12);
    row_->setSpacing(8);
    row_->setAlignment(Qt::AlignVCenter);
}

void InspectorActions::add(QWidget* action) { row_->addWidget(action, 0, Qt::AlignVCenter); }

void InspectorActions::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRectF(0, height() - 1, width(), 1), KitLook::faded(KitLook::primary(this), 0.1));
}

}  // namespace nimbalo

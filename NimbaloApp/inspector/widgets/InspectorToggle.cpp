#include "NimbaloApp/inspector/widgets/InspectorToggle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>

#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

SmallSwitch::SmallSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onFlip) onFlip(!isChecked());
    });
}

void SmallSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.45);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor fill = isChecked() ? KitLook::accent(this) : KitLook::faded(KitLook::primary(this), 0.16);
    KitLook::fillCapsule(p, track, fill);
    const double d = track.height() - 3;
    const double x = isChecked() ? track.right() - 1.5 - d : track.left() + 1.5;
    p.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 1.5, d, d));
}

InspectorToggleRow::InspectorToggleRow(const QString& title, Binding<bool> isOn, QWidget* parent)
    : QWidget(parent), isOn_(std::move(isOn)), label_(new RowLabel(title, this)), switch_(new SmallSwitch(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(label_, 1);
    row->addWidget(switch_, 0, Qt::AlignVCenter);
    setMinimumHeight(22);
    switch_->setAccessibleName(title);
    switch_->setToolTip(title);
    switch_->onFlip = [this](bool on) {
        isOn_.set(on);
        refresh();
    };
    QPointer<InspectorToggleRow> self(this);
    watch_ = isOn_.watch([self] {
        if (self) self->refresh();
    });
    refresh();
}

void InspectorToggleRow::refresh() { switch_->setChecked(isOn_.get()); }

}  // namespace nimbalo

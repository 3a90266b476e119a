#include "NimbaloApp/inspector/widgets/InspectorRow.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

RowLabel::RowLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setFont(KitLook::font(this, 13));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void RowLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    updateGeometry();
    update();
}

QString RowLabel::shownText() const { return KitLook::elided(text_, font(), width()); }

void RowLabel::setColor(const QColor& color) {
    color_ = color;
    update();
}

void RowLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

QSize RowLabel::sizeHint() const {
    const QFontMetricsF m(font());
    return QSize(int(std::ceil(m.horizontalAdvance(text_))), int(std::ceil(m.height())));
}

QSize RowLabel::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void RowLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(color_.isValid() ? color_ : KitLook::primary(this));
    p.drawText(rect(), int(alignment_ | Qt::AlignVCenter) | Qt::TextSingleLine, shownText());
}

InspectorRow::InspectorRow(const QString& title, QWidget* control, QWidget* parent)
    : QWidget(parent), label_(new RowLabel(title, this)), control_(control) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(label_, 1);
    if (control_) row->addWidget(control_, 0, Qt::AlignVCenter);
    setMinimumHeight(22);
    if (control_ && control_->accessibleName().isEmpty()) control_->setAccessibleName(title);
}

}  // namespace nimbalo

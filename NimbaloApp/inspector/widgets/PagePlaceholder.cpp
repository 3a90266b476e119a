#include "NimbaloApp/inspector/widgets/PagePlaceholder.h"

#include <QPainter>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

PagePlaceholder::PagePlaceholder(const QString& name, const QString& given, QWidget* parent)
    : QWidget(parent), name_(name), given_(given) {
    setObjectName(name);
    setAccessibleName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(64);
}

void PagePlaceholder::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(16, 8, -16, -8);
    p.setPen(QPen(KitLook::faded(KitLook::primary(this), 0.15), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, 6, 6);
    const QRectF text = box.adjusted(10, 6, -10, -6);
    p.setFont(KitLook::font(this, 13, QFont::DemiBold));
    p.setPen(KitLook::primary(this));
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop, name_);
    p.setFont(KitLook::font(this, 11));
    p.setPen(KitLook::secondary(this));
    p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, KitLook::elided(given_, KitLook::font(this, 11), text.width()));
}

}  // namespace nimbalo

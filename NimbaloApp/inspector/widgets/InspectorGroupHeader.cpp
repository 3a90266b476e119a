#include "NimbaloApp/inspector/widgets/InspectorGroupHeader.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

InspectorGroupHeader::InspectorGroupHeader(const QString& title, QWidget* parent)
    : QWidget(parent), text_(title.toUpper()) {
    QFont f = KitLook::font(this, 11, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    setFont(f);
    setContentsMargins(16, 16, 16, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text_);
}

QSize InspectorGroupHeader::sizeHint() const {
    const QFontMetricsF m(font());
    const QMargins g = contentsMargins();
    return QSize(int(std::ceil(m.horizontalAdvance(text_))) + g.left() + g.right(),
                 int(std::ceil(m.height())) + g.top() + g.bottom());
}

void InspectorGroupHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(KitLook::tertiary(this));
    const QRect area = contentsRect();
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               KitLook::elided(text_, font(), area.width()));
}

}  // namespace nimbalo

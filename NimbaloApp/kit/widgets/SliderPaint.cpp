#include "NimbaloApp/kit/widgets/SliderPaint.h"

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo::SliderPaint {

void bar(QPainter& p, const QRectF& bar, double filledWidth, const QColor& track, const QColor& fill) {
    const double radius = bar.height() / 2;
    KitLook::fillRounded(p, bar, radius, track);
    KitLook::fillRounded(p, QRectF(bar.left(), bar.top(), filledWidth, bar.height()), radius, fill);
}

void knob(QPainter& p, QPointF centre, const Knob& look) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (look.shadow.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(look.shadow);
        p.drawEllipse(centre + QPointF(0, 0.5), look.radius + 0.5, look.radius + 0.5);
    }
    p.setPen(look.edge);
    p.setBrush(QColor(Qt::white));
    p.drawEllipse(centre, look.radius, look.radius);
    p.restore();
}

}  // namespace nimbalo::SliderPaint

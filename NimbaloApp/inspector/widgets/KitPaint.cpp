#include "NimbaloApp/inspector/widgets/KitPaint.h"

#include <QPen>

#include <algorithm>

namespace nimbalo::KitPaint {

QFont numberFont(double points, QFont::Weight weight) {
    // DejaVu Sans draws every digit one width; Qt here offers no switch to
    // the interface font's own equal-width digits.
    QFont f("DejaVu Sans");
    f.setPixelSize(std::max(1, int(points + 0.5)));
    f.setWeight(weight);
    return f;
}

void accentDot(QPainter& p, QPointF centre, double diameter, const QColor& accent, double opacity, bool shadow) {
    const double r = diameter / 2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(p.opacity() * opacity);
    p.setPen(Qt::NoPen);
    if (shadow) {
        // A blur of 2 points, drawn as rings fading outwards.
        for (int k = 2; k >= 0; --k) {
            p.setBrush(QColor(0, 0, 0, int(255 * 0.3 / (k + 1.5))));
            p.drawEllipse(centre + QPointF(0, 1), r + k * 0.7, r + k * 0.7);
        }
    }
    p.setBrush(accent);
    p.drawEllipse(centre, r, r);
    const double ring = 1.5;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.85f), ring));
    p.drawEllipse(centre, r - ring / 2, r - ring / 2);
    p.restore();
}

}  // namespace nimbalo::KitPaint

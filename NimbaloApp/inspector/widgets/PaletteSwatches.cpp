#include "NimbaloApp/inspector/widgets/PaletteSwatches.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {

const QString kPaletteDash = QStringLiteral("—");

}  // namespace

PaletteSwatches::PaletteSwatches(std::vector<ostrel::Rgb> colors, QWidget* parent)
    : QWidget(parent), colors_(std::move(colors)) {
    setAccessibleName(QStringLiteral("Colours picked from the video"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(KitLook::font(this, 13));
}

QSize PaletteSwatches::sizeHint() const {
    const SwatchColors::Strip s = strip();
    if (s.dash) {
        const QFontMetricsF m(font());
        return QSize(int(std::ceil(m.horizontalAdvance(kPaletteDash))), std::max(18, int(std::ceil(m.height()))));
    }
    int w = int(s.circles) * 18 + int(s.circles - 1) * 4;
    if (s.capsule) w += 4 + 34;
    return QSize(w, 18);
}

void PaletteSwatches::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const SwatchColors::Strip s = strip();
    if (s.dash) {
        p.setPen(KitLook::secondary(this));
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, kPaletteDash);
        return;
    }
    const QColor edge = KitLook::faded(KitLook::primary(this), 0.15);
    const double top = (height() - 18) / 2.0;
    double x = 0;
    for (const ostrel::Rgb& c : colors_) {
        const QRectF circle(x, top, 18, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(SwatchColors::color(c));
        p.drawEllipse(circle);
        KitLook::strokeInside(p, circle, 9, edge, 1);
        x += 18 + 4;
    }
    if (s.capsule) {
        const QRectF capsule(x, top, 34, 18);
        QLinearGradient blend(capsule.topLeft(), capsule.bottomLeft());
        blend.setColorAt(0, SwatchColors::color(colors_[0]));
        blend.setColorAt(1, SwatchColors::color(colors_[1]));
        QPainterPath shape;
        shape.addRoundedRect(capsule, 9, 9);
        p.fillPath(shape, blend);
        KitLook::strokeInside(p, capsule, 9, edge, 1);
    }
}

}  // namespace nimbalo

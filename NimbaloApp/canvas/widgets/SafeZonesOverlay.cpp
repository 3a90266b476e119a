#include "NimbaloApp/canvas/widgets/SafeZonesOverlay.h"

#include <QPainter>

#include "NimbaloApp/canvas/SafeZones.h"
#include "NimbaloApp/canvas/widgets/CanvasLook.h"

namespace nimbalo {

namespace {

void paintBand(QPainter& painter, const QRectF& band, const std::string& label) {
    const QColor red(255, 59, 48);
    painter.fillRect(band, CanvasLook::withAlpha(red, 0.14));
    QPen pen(CanvasLook::withAlpha(red, 0.6), 1, Qt::CustomDashLine);
    pen.setDashPattern({5, 4});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(band.adjusted(0.5, 0.5, -0.5, -0.5));
    QFont font = painter.font();
    font.setPointSizeF(8.5);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(CanvasLook::withAlpha(Qt::white, 0.85));
    painter.drawText(band, Qt::AlignCenter, QString::fromStdString(label));
}

}  // namespace

SafeZonesOverlay::SafeZonesOverlay(QWidget* parent) : QWidget(parent) {
    setObjectName("safeZones");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void SafeZonesOverlay::setAspect(ostrel::OutputAspect aspect) {
    if (aspect == aspect_) return;
    aspect_ = aspect;
    update();
}

void SafeZonesOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const auto bands = SafeZones::bands(aspect_);
    const double h = height();
    paintBand(painter, QRectF(0, 0, width(), bands.top.fraction * h), bands.top.label);
    const double bottom = bands.bottom.fraction * h;
    paintBand(painter, QRectF(0, h - bottom, width(), bottom), bands.bottom.label);
}

}  // namespace nimbalo

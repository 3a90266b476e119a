#include "NimbaloApp/timeline/widgets/Waveform.h"

#include <QPainter>

namespace nimbalo {

Waveform::Waveform(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Waveform::set(std::vector<float> peaks, const WaveformInput& in, QColor colour) {
    peaks_ = std::move(peaks);
    in_ = in;
    in_.peaks = &peaks_;
    colour_ = colour;
    update();
}

QPainterPath Waveform::path(const WaveformInput& in, double width, double height) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const auto& c : waveformColumns(in, width, height)) path.addRect(QRectF(c.x, c.top, kWaveformBar, c.height));
    return path;
}

void Waveform::paint(QPainter& p, const QRectF& box, const WaveformInput& in, const QColor& colour) {
    const QPainterPath columns = path(in, box.width(), box.height());
    if (columns.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    p.fillPath(columns, colour);
    p.restore();
}

void Waveform::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, QRectF(rect()), in_, colour_);
}

}  // namespace nimbalo

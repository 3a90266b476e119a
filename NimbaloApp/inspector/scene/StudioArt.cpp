#include "NimbaloApp/inspector/scene/StudioArt.h"

#include <QImage>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace nimbalo::StudioArt {

namespace {

using L = ostrel::Studio;

// One pass of a running mean along rows (`across`) or columns, of half width `r`.
void boxPass(QImage& image, int r, bool across) {
    const int w = image.width(), h = image.height();
    const int lines = across ? h : w, length = across ? w : h;
    std::vector<int> sums(4);
    std::vector<QRgb> line(static_cast<size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> QRgb& {
            return across ? reinterpret_cast<QRgb*>(image.scanLine(l))[i] : reinterpret_cast<QRgb*>(image.scanLine(i))[l];
        };
        for (int i = 0; i < length; ++i) line[size_t(i)] = at(i);
        std::fill(sums.begin(), sums.end(), 0);
        auto add = [&](int i, int sign) {
            if (i < 0 || i >= length) return;
            const QRgb c = line[size_t(i)];
            sums[0] += sign * qRed(c), sums[1] += sign * qGreen(c), sums[2] += sign * qBlue(c),
                sums[3] += sign * qAlpha(c);
        };
        for (int i = -r; i < r; ++i) add(i, 1);
        const int n = 2 * r + 1;
        for (int i = 0; i < length; ++i) {
            add(i + r, 1);
            at(i) = qRgba(sums[0] / n, sums[1] / n, sums[2] / n, sums[3] / n);
            add(i - r, -1);
        }
    }
}

// Three box passes each way: close to a gaussian of about `radius`.
void blur(QImage& image, double radius) {
    const int r = std::max(1, int(std::lround(radius / 1.5)));
    for (int k = 0; k < 3; ++k) {
        boxPass(image, r, true);
        boxPass(image, r, false);
    }
}

// Fills `shape` (in the area's coordinates) blurred by `radius` points.
void soft(QPainter& painter, const QRectF& area, const QPainterPath& shape, const QColor& colour, double radius) {
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    const QSize size(std::max(1, int(std::ceil(area.width() * scale))), std::max(1, int(std::ceil(area.height() * scale))));
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.fillPath(shape, colour);
    }
    blur(layer, radius * scale);
    layer.setDevicePixelRatio(scale);
    painter.drawImage(area.topLeft(), layer);
}

QPainterPath rounded(double x, double y, double w, double h, double r) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

}  // namespace

float backdrop(ostrel::Studio studio) { return studio == L::bright ? 0.32f : 0.06f; }

void paint(QPainter& painter, const QRectF& area, ostrel::Studio studio) {
    const double w = area.width(), h = area.height();
    const float g = backdrop(studio);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, QColor::fromRgbF(g, g, g));
    const QColor white(Qt::white);
    auto sharp = [&](const QPainterPath& shape, const QColor& c) { painter.fillPath(shape.translated(area.topLeft()), c); };
    switch (studio) {
    case L::soft: soft(painter, area, rounded(0.2 * w, 0.1 * h, 0.6 * w, 0.32 * h, 6), white, 3); break;
    case L::strips:
        sharp(rounded(0.18 * w, 0.08 * h, 0.08 * w, 0.62 * h, 2), white);
        sharp(rounded(0.74 * w, 0.08 * h, 0.08 * w, 0.62 * h, 2), white);
        break;
    case L::ring:
        painter.setPen(QPen(white, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(area.left() + 0.5 * w - 0.24 * h, area.top() + 0.14 * h, 0.48 * h, 0.48 * h));
        break;
    case L::rim: {
        const QColor strong = QColor::fromRgbF(1, 1, 1, 0.9f);
        sharp(rounded(0.05 * w, 0.1 * h, 0.06 * w, 0.62 * h, 2), strong);
        sharp(rounded(0.89 * w, 0.1 * h, 0.06 * w, 0.62 * h, 2), strong);
        QPainterPath glow;
        glow.addEllipse(QRectF(0.3 * w, 0.3 * h, 0.4 * w, 0.3 * h));
        soft(painter, area, glow, QColor::fromRgbF(1, 1, 1, 0.12f), 3);
        break;
    }
    case L::bright:
        soft(painter, area, rounded(0.06 * w, 0.06 * h, 0.4 * w, 0.4 * h, 4), white, 3);
        soft(painter, area, rounded(0.54 * w, 0.06 * h, 0.4 * w, 0.4 * h, 4), white, 3);
        break;
    case L::halo: {
        QPainterPath disc;
        disc.addEllipse(QRectF(0.42 * w, 0.02 * h, 0.72 * h, 0.72 * h));
        soft(painter, area, disc, white, 6);
        break;
    }
    }
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.12f), 1));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double y = area.top() + 0.78 * h;
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.restore();
}

}  // namespace nimbalo::StudioArt

#include "NimbaloApp/inspector/scene/SceneArt.h"

#include <QImage>
#include <QLinearGradient>

#include <algorithm>
#include <cmath>

namespace nimbalo {

namespace PatternArt {

namespace {

constexpr double kStep = 7;
constexpr double kHalf = 3.5;

// a, a + step, ... up to and including b when a step lands on it.
template <class Each>
void run(double a, double b, Each each) {
    for (int i = 0;; ++i) {
        const double v = a + kStep * i;
        if (v > b) return;
        each(v);
    }
}

}  // namespace

Drawing drawing(ostrel::BackgroundPattern pattern, double w, double h) {
    using P = ostrel::BackgroundPattern;
    Drawing d;
    switch (pattern) {
    case P::none: break;
    case P::dots:
        if (w <= kHalf) break;
        for (double x = kHalf; x < w; x += kStep)
            for (double y = kHalf; y < h; y += kStep) d.fill.addEllipse(QPointF(x, y), 1.2, 1.2);
        break;
    case P::grid:
        run(0, w, [&](double x) {
            d.stroke.moveTo(x, 0);
            d.stroke.lineTo(x, h);
        });
        run(0, h, [&](double y) {
            d.stroke.moveTo(0, y);
            d.stroke.lineTo(w, y);
        });
        d.width = 0.8;
        break;
    case P::lines:
        run(kHalf, h, [&](double y) {
            d.stroke.moveTo(0, y);
            d.stroke.lineTo(w, y);
        });
        d.width = 1;
        break;
    case P::checks:
        if (w <= 0) break;
        for (int c = 0; kStep * c < w; ++c)
            for (int r = 0; kStep * r < h; ++r)
                if ((c + r) % 2 == 0) d.faint.addRect(QRectF(kStep * c, kStep * r, kStep, kStep));
        break;
    case P::diagonal:
        run(-h, w, [&](double x) {
            d.stroke.moveTo(x, h);
            d.stroke.lineTo(x + h, 0);
        });
        d.width = 1;
        break;
    case P::waves:
        run(kHalf, h, [&](double y) {
            d.stroke.moveTo(0, y);
            for (double x = 0; x <= w; x += 1) d.stroke.lineTo(x, y + 1.6 * std::sin(x / 3));
        });
        d.width = 0.9;
        break;
    }
    return d;
}

void paint(QPainter& painter, const QRectF& area, ostrel::BackgroundPattern pattern, const QColor& ink) {
    const Drawing d = drawing(pattern, area.width(), area.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area);
    painter.translate(area.topLeft());
    QColor main = ink;
    main.setAlphaF(ink.alphaF() * 0.75);
    QColor faint = ink;
    faint.setAlphaF(ink.alphaF() * 0.4);
    if (!d.fill.isEmpty()) painter.fillPath(d.fill, main);
    if (!d.faint.isEmpty()) painter.fillPath(d.faint, faint);
    if (!d.stroke.isEmpty()) painter.strokePath(d.stroke, QPen(main, d.width));
    painter.restore();
}

}  // namespace PatternArt

namespace BlendModeArt {

namespace {

double lum(double r, double g, double b) { return 0.3 * r + 0.59 * g + 0.11 * b; }

// The colour mode (hue and saturation of the tint, light of the ramp), which
// QPainter lacks: the compositing formula of the CSS blend modes.
QRgb colourBlend(QRgb base, const QColor& tint) {
    const double l = lum(qRed(base), qGreen(base), qBlue(base)) / 255.0;
    double r = tint.redF(), g = tint.greenF(), b = tint.blueF();
    const double d = l - lum(r, g, b);
    r += d, g += d, b += d;
    const double nl = lum(r, g, b);
    const double lo = std::min({r, g, b}), hi = std::max({r, g, b});
    auto clip = [&](double c) {
        if (lo < 0) c = nl + (c - nl) * nl / (nl - lo);
        if (hi > 1) c = nl + (c - nl) * (1 - nl) / (hi - nl);
        return int(std::lround(std::clamp(c, 0.0, 1.0) * 255));
    };
    return qRgb(clip(r), clip(g), clip(b));
}

QPainter::CompositionMode modeOf(ostrel::BackgroundBlend mode) {
    using B = ostrel::BackgroundBlend;
    switch (mode) {
    case B::multiply: return QPainter::CompositionMode_Multiply;
    case B::screen: return QPainter::CompositionMode_Screen;
    case B::overlay: return QPainter::CompositionMode_Overlay;
    case B::softLight: return QPainter::CompositionMode_SoftLight;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

}  // namespace

void paint(QPainter& painter, const QRectF& area, ostrel::BackgroundBlend mode, const QColor& tint) {
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    const QSize size(std::max(1, int(std::ceil(area.width() * scale))), std::max(1, int(std::ceil(area.height() * scale))));
    QImage art(size, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&art);
        QLinearGradient ramp(QPointF(0, 0), QPointF(size.width(), size.height()));
        ramp.setColorAt(0, QColor::fromRgbF(0.88f, 0.88f, 0.88f));
        ramp.setColorAt(1, QColor::fromRgbF(0.2f, 0.2f, 0.2f));
        p.fillRect(art.rect(), ramp);
        if (mode != ostrel::BackgroundBlend::color) {
            p.setCompositionMode(modeOf(mode));
            p.fillRect(art.rect(), tint);
        }
    }
    if (mode == ostrel::BackgroundBlend::color)
        for (int y = 0; y < art.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(art.scanLine(y));
            for (int x = 0; x < art.width(); ++x) line[x] = colourBlend(line[x], tint);
        }
    art.setDevicePixelRatio(scale);
    painter.drawImage(area, art);
}

}  // namespace BlendModeArt

}  // namespace nimbalo

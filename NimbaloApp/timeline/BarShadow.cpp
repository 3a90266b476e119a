#include "NimbaloApp/timeline/BarShadow.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace nimbalo {

namespace {

constexpr double kShadowSigma = BarShadow::kRadius / 2;

// One pass of a Gaussian along rows (`across` false) or columns of the alpha plane.
void blurShadowAlpha(std::vector<float>& a, int w, int h, double sigma, bool across) {
    const int r = int(std::ceil(3 * sigma));
    std::vector<float> kernel(size_t(2 * r + 1));
    float sum = 0;
    for (int i = -r; i <= r; ++i) sum += kernel[size_t(i + r)] = float(std::exp(-(i * i) / (2 * sigma * sigma)));
    for (auto& k : kernel) k /= sum;
    std::vector<float> out(a.size(), 0.f);
    const int n = across ? h : w;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float v = 0;
            for (int i = -r; i <= r; ++i) {
                const int at = (across ? y : x) + i;
                if (at < 0 || at >= n) continue;
                v += kernel[size_t(i + r)] * a[size_t(across ? at * w + x : y * w + at)];
            }
            out[size_t(y * w + x)] = v;
        }
    a.swap(out);
}

}  // namespace

double BarShadow::reach() { return std::ceil(3 * kShadowSigma); }

void BarShadow::make(double width, double height, qreal ratio) {
    width_ = width;
    height_ = height;
    ratio_ = ratio;
    const double m = reach();
    const int w = int(std::ceil((width + 2 * m) * ratio));
    const int h = int(std::ceil((height + 2 * m) * ratio));
    QImage shape(w, h, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        QPainterPath path;
        path.addRoundedRect(QRectF(m, m, width, height), kCorner, kCorner);
        p.fillPath(path, Qt::black);
    }
    std::vector<float> alpha(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < w; ++x) alpha[size_t(y * w + x)] = float(qAlpha(line[x])) / 255.f;
    }
    blurShadowAlpha(alpha, w, h, kShadowSigma * ratio, false);
    blurShadowAlpha(alpha, w, h, kShadowSigma * ratio, true);
    image_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgba(0, 0, 0, std::clamp(int(std::lround(alpha[size_t(y * w + x)] * kOpacity * 255)), 0, 255));
    }
    image_.setDevicePixelRatio(ratio);
}

void BarShadow::paint(QPainter& p, const QRectF& bar) {
    const double m = reach();
    // Ends of the shadow that the rounding and the blur shape; between them every column is the same.
    const double cap = kCorner + 2 * m;
    const bool stretch = bar.width() > 2 * cap + 1;
    const double keyWidth = stretch ? 2 * cap + 1 : bar.width();
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1;
    if (image_.isNull() || keyWidth != width_ || bar.height() != height_ || ratio != ratio_)
        make(keyWidth, bar.height(), ratio);
    const QRectF area = bar.translated(0, kDrop).adjusted(-m, -m, m, m);
    if (!stretch) {
        p.drawImage(area, image_);
        return;
    }
    const double end = m + cap;  // points of the image on each side of its middle column
    const double full = image_.width() / ratio;
    const double tall = image_.height() / ratio;
    const auto source = [&](double x, double w) { return QRectF(x * ratio, 0, w * ratio, tall * ratio); };
    p.drawImage(QRectF(area.left(), area.top(), end, tall), image_, source(0, end));
    p.drawImage(QRectF(area.left() + end, area.top(), area.width() - 2 * end, tall), image_, source(end, 1));
    p.drawImage(QRectF(area.right() - end, area.top(), end, tall), image_, source(full - end, end));
}

}  // namespace nimbalo

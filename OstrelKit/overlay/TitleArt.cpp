// The pictures of titles and cards that are not text: the background
// gradient, the check mark and logos; picture titles come from TitlePictures.
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <list>
#include <mutex>
#include <system_error>

#include "OstrelKit/overlay/TitlePictures.h"
#include "OstrelKit/overlay/TitleRenderer.h"

namespace ostrel::TitleRenderer {

namespace {

double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double toEncoded(double v) {
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

uint8_t byteOf(double v) {
    const double b = v * 255;
    if (std::isnan(b)) return 255;
    return uint8_t(std::clamp(b, 0.0, 255.0));
}

// Logos are decoded no larger than this a side; a logo is drawn at most
// 3.5 x its side wide, and sides stay well below this for any output frame.
constexpr int decodeCap = 2048;

struct CachedImage {
    std::string path;
    std::filesystem::file_time_type mtime;
    QImage image;
};

// Decoded images by path and modification time, so a card redrawn on every
// preview push does not decode its logo again; a changed file decodes anew.
std::optional<QImage> decoded(const std::filesystem::path& file) {
    static std::mutex lock;
    static std::list<CachedImage> cache;  // most recent first
    std::error_code ec;
    const auto mtime = std::filesystem::last_write_time(file, ec);
    if (ec) return std::nullopt;
    const std::string key = file.string();
    {
        std::lock_guard guard(lock);
        for (auto it = cache.begin(); it != cache.end(); ++it)
            if (it->path == key && it->mtime == mtime) {
                cache.splice(cache.begin(), cache, it);
                return cache.front().image;
            }
    }
    QImageReader reader(QString::fromStdString(key));
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > decodeCap || size.height() > decodeCap))
        reader.setScaledSize(size.scaled(decodeCap, decodeCap, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull() || image.width() < 1 || image.height() < 1) return std::nullopt;
    std::lock_guard guard(lock);
    cache.push_front({key, mtime, image});
    if (cache.size() > 8) cache.pop_back();
    return image;
}

}  // namespace

std::vector<uint8_t> gradientPicture(int width, int height, Rgb top, Rgb bottom) {
    if (width <= 0 || height <= 0) return {};
    // Held to the limits of every picture, as a text picture is.
    if (width > TextPicture::maxSide || height > TextPicture::maxSide ||
        int64_t(width) * height * 4 > TextPicture::maxBytes)
        return {};
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 4);
    const double t0[3] = {toLinear(top.r), toLinear(top.g), toLinear(top.b)};
    const double b0[3] = {toLinear(bottom.r), toLinear(bottom.g), toLinear(bottom.b)};
    for (int i = 0; i < height; ++i) {
        const double t = height == 1 ? 0 : double(i) / double(height - 1);
        uint8_t px[4];
        for (int c = 0; c < 3; ++c) px[c] = byteOf(toEncoded(t0[c] * (1 - t) + b0[c] * t));
        px[3] = 255;
        uint8_t* row = out.data() + size_t(i) * size_t(width) * 4;
        for (int x = 0; x < width; ++x) std::copy(px, px + 4, row + size_t(x) * 4);
    }
    return out;
}

std::optional<Picture> tickPicture(int side) {
    auto image = TextPicture::bitmap(side, side);
    if (!image) return std::nullopt;
    QPainter p(&*image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(0.2f, 0.78f, 0.35f));
    p.drawEllipse(QRectF(0, 0, side, side));
    // The check mark, given from the bottom-left corner upward.
    QPainterPath mark;
    auto at = [side](double x, double y) { return QPointF(x * side, (1 - y) * side); };
    mark.moveTo(at(0.28, 0.52));
    mark.lineTo(at(0.44, 0.36));
    mark.lineTo(at(0.73, 0.66));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 0.11 * side, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mark);
    p.end();
    return TextPicture::picture(*image);
}

bool hasClearCorners(const QImage& image) {
    if (!image.hasAlphaChannel()) return false;
    auto small = TextPicture::bitmap(16, 16);
    if (!small) return false;
    QPainter p(&*small);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, 16, 16), image);
    p.end();
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}})
        if (qAlpha(small->pixel(x, y)) < 200) return true;
    return false;
}

std::optional<double> pictureAspect(const std::filesystem::path& file) {
    return TitlePictures::pictureAspect(file);
}

std::optional<Drawn> picturePixels(const Title& title, const std::filesystem::path& file, Size frame) {
    auto drawn = TitlePictures::picturePixels(title, file, frame.width, frame.height);
    if (!drawn || !drawn->data) return std::nullopt;
    Picture p;
    p.rgba = *drawn->data;
    p.width = uint32_t(drawn->width);
    p.height = uint32_t(drawn->height);
    return Drawn{std::move(p), drawn->size};
}

std::optional<Picture> logoPicture(const std::filesystem::path& file, int side) {
    if (side <= 8) return std::nullopt;
    auto image = decoded(file);
    if (!image) return std::nullopt;
    const double a = double(image->width()) / double(image->height());
    const bool appIcon = std::fabs(a - 1) < 0.08 && !hasClearCorners(*image);
    double e = side, f = side;
    if (!appIcon) {
        e = std::fmin(3.5 * side, a * side);
        f = e / a;
    }
    const int m = side / 6;
    auto out = TextPicture::bitmap(std::llround(e) + 2 * m, std::llround(f) + 2 * m);
    if (!out) return std::nullopt;
    QPainter p(&*out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF rect(m, m, e, f);
    if (appIcon) {
        const double radius = 0.225 * side;
        QPainterPath rounded;
        rounded.addRoundedRect(rect, radius, radius);
        // The shadow falls 0.04 x side below the square.
        if (auto mask = TextPicture::bitmap(out->width(), out->height())) {
            QPainter mp(&*mask);
            mp.setRenderHint(QPainter::Antialiasing);
            mp.fillPath(rounded, Qt::black);
            mp.end();
            TextPicture::blurAlpha(*mask, 0.12 * side);
            p.setOpacity(0.35);
            p.drawImage(QPointF(0, 0.04 * side), *mask);
            p.setOpacity(1);
        }
        p.fillPath(rounded, Qt::white);
        p.setClipPath(rounded);
    }
    p.drawImage(rect, *image);
    p.end();
    return TextPicture::picture(*out);
}

}  // namespace ostrel::TitleRenderer

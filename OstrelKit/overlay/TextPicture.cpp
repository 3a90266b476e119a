#include "OstrelKit/overlay/TextPicture.h"

#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "OstrelBindings/FontSetup.h"

namespace ostrel::TextPicture {

namespace {

// 72 dots per inch, so that one point of a font is one pixel of the picture.
constexpr int dotsPerMeter72 = 2835;

double unit(float v) {
    return std::isfinite(v) ? std::clamp(double(v), 0.0, 1.0) : 0.0;
}

QColor color(const Rgb& c, double alpha = 1) {
    return QColor::fromRgbF(float(unit(c.r)), float(unit(c.g)), float(unit(c.b)), float(alpha));
}

const QImage& measuringDevice() {
    thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGBA8888_Premultiplied);
        image.setDotsPerMeterX(dotsPerMeter72);
        image.setDotsPerMeterY(dotsPerMeter72);
        return image;
    }();
    return device;
}

QFont::Weight qtWeight(TitleWeight w) {
    switch (w) {
    case TitleWeight::regular: return QFont::Normal;
    case TitleWeight::medium: return QFont::Medium;
    case TitleWeight::semibold: return QFont::DemiBold;
    case TitleWeight::bold: return QFont::Bold;
    case TitleWeight::heavy: return QFont::ExtraBold;
    }
    return QFont::Normal;
}

bool finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

struct Laid {
    std::unique_ptr<QTextLayout> layout;
    std::vector<std::pair<int, int>> runs;  // UTF-16 start and length of each run
    std::vector<double> lineWidths;
    Geometry geometry;
};

std::optional<Laid> layOut(const Spec& spec) {
    if (!available()) return std::nullopt;
    if (!finite({spec.fontSize, spec.lineSpacing, spec.wrapWidth, spec.insetX, spec.insetY, spec.margin,
                 spec.cornerRadius, spec.shadowBlur, spec.shadowOffsetY}))
        return std::nullopt;
    if (!(spec.fontSize > 0 && spec.fontSize <= maxFontSize) || !(spec.wrapWidth >= 1)) return std::nullopt;

    Laid laid;
    QString text;
    for (const Run& run : spec.runs) {
        QString piece = QString::fromStdString(run.text);
        piece.replace(QLatin1Char('\n'), QChar::LineSeparator);  // kept as forced line breaks
        laid.runs.emplace_back(int(text.size()), int(piece.size()));
        text += piece;
    }
    const QFont f = font(spec.font, spec.weight, spec.fontSize, spec.applyWeight);
    laid.layout = std::make_unique<QTextLayout>(text, f, &measuringDevice());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    laid.layout->setTextOption(option);
    laid.layout->setCacheEnabled(true);

    double y = 0;
    double widest = 0;
    laid.layout->beginLayout();
    for (QTextLine line = laid.layout->createLine(); line.isValid(); line = laid.layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(spec.wrapWidth);
        if (!laid.lineWidths.empty()) y += spec.lineSpacing;
        line.setPosition(QPointF(0, y));
        y += line.height();
        laid.lineWidths.push_back(line.naturalTextWidth());
        widest = std::max(widest, double(line.naturalTextWidth()));
    }
    laid.layout->endLayout();

    Geometry& g = laid.geometry;
    g.textWidth = std::ceil(widest) + 4;
    g.textHeight = std::ceil(y) + 4;
    const double w = std::ceil(g.textWidth + 2 * (spec.margin + spec.insetX));
    const double h = std::ceil(g.textHeight + 2 * (spec.margin + spec.insetY));
    if (!(w >= 1 && h >= 1 && w <= maxSide && h <= maxSide)) return std::nullopt;
    g.width = int64_t(w);
    g.height = int64_t(h);
    if (g.width * g.height * 4 > maxBytes) return std::nullopt;
    g.plateWidth = g.textWidth + 2 * spec.insetX;
    g.plateHeight = g.textHeight + 2 * spec.insetY;
    g.cornerRadius = spec.cornerRadius;
    if (spec.cornerHeightFraction) g.cornerRadius = std::fmin(g.cornerRadius, *spec.cornerHeightFraction * g.plateHeight);
    return laid;
}

// A glyph's outline at its font's size. Loading one runs the font's hinting
// program each time, most of a text picture's cost, and pictures draw the
// same few glyphs again and again (a caption's words, each highlighted in
// turn): outlines are kept by font and glyph, at most kKeptGlyphs of them.
QPainterPath glyphPath(const QRawFont& raw, quint32 glyph) {
    constexpr size_t kKeptGlyphs = 4096;
    using Key = std::tuple<QString, QString, double, int, int, int, quint32>;
    static std::mutex mutex;
    static std::map<Key, QPainterPath> kept;
    Key key{raw.familyName(), raw.styleName(),      raw.pixelSize(), int(raw.weight()),
            int(raw.style()), int(raw.hintingPreference()), glyph};
    {
        std::lock_guard lock(mutex);
        if (auto found = kept.find(key); found != kept.end()) return found->second;
    }
    QPainterPath path = raw.pathForGlyph(glyph);
    std::lock_guard lock(mutex);
    if (kept.size() >= kKeptGlyphs) kept.clear();
    kept.emplace(std::move(key), path);
    return path;
}

// The outlines of one run, each line centred in the text box at `origin`.
QPainterPath runPath(const Laid& laid, std::pair<int, int> run, QPointF origin) {
    QPainterPath path;
    const auto [from, length] = run;
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        const int a = std::max(from, line.textStart());
        const int b = std::min(from + length, line.textStart() + line.textLength());
        if (a >= b) continue;
        const QPointF shift = origin + QPointF((laid.geometry.textWidth - laid.lineWidths[size_t(i)]) / 2, 0);
        for (const QGlyphRun& glyphs : laid.layout->glyphRuns(a, b - a)) {
            const QRawFont raw = glyphs.rawFont();
            const QList<quint32> indexes = glyphs.glyphIndexes();
            const QList<QPointF> positions = glyphs.positions();
            for (qsizetype k = 0; k < indexes.size(); ++k)
                path.addPath(glyphPath(raw, indexes[k]).translated(positions[k] + shift));
        }
    }
    return path;
}

}  // namespace

// Box blur of the alpha channel, three passes (close to a Gaussian of
// deviation radius / 2), in place.
void blurAlpha(QImage& image, double radius) {
    const double sigma = radius / 2;
    const int box = int(std::lround(std::sqrt(12 * sigma * sigma / 3 + 1)));
    const int r = std::max(0, (box - 1) / 2);
    if (r == 0) return;
    const int w = image.width();
    const int h = image.height();
    std::vector<float> a(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < w; ++x) a[size_t(y) * w + x] = row[x * 4 + 3];
    }
    std::vector<float> line(size_t(std::max(w, h)));
    auto pass = [&](int count, int stride, int lines, int lineStride) {
        for (int l = 0; l < lines; ++l) {
            float* base = a.data() + size_t(l) * lineStride;
            for (int i = 0; i < count; ++i) line[size_t(i)] = base[size_t(i) * stride];
            double sum = 0;
            for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < count) ? line[size_t(i)] : 0;
            for (int i = 0; i < count; ++i) {
                base[size_t(i) * stride] = float(sum / (2 * r + 1));
                const int out = i - r;
                const int in = i + r + 1;
                if (out >= 0) sum -= line[size_t(out)];
                if (in < count) sum += line[size_t(in)];
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(w, 1, h, w);
        pass(h, w, w, 1);
    }
    for (int y = 0; y < h; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const uchar v = uchar(std::clamp(std::lround(a[size_t(y) * w + x]), 0L, 255L));
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 0;
            row[x * 4 + 3] = v;
        }
    }
}


bool available() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QFont font(const std::string& family, TitleWeight weight, double size, bool applyWeight) {
    setUpFonts();
    QFont f(QString::fromStdString(family.empty() ? std::string("SF Pro") : family));
    f.setPointSizeF(size);
    f.setWeight(applyWeight ? qtWeight(weight) : QFont::Normal);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

std::optional<Geometry> measure(const Spec& spec) {
    auto laid = layOut(spec);
    if (!laid) return std::nullopt;
    return laid->geometry;
}

std::optional<QImage> bitmap(int64_t width, int64_t height) {
    if (width < 1 || height < 1 || width > maxSide || height > maxSide || width * height * 4 > maxBytes)
        return std::nullopt;
    QImage image(int(width), int(height), QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) return std::nullopt;
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(dotsPerMeter72);
    image.setDotsPerMeterY(dotsPerMeter72);
    return image;
}

Picture picture(const QImage& image) {
    Picture out;
    out.width = uint32_t(image.width());
    out.height = uint32_t(image.height());
    const size_t rowBytes = size_t(out.width) * 4;
    out.rgba.resize(rowBytes * out.height);
    for (uint32_t y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + rowBytes * y, image.constScanLine(int(y)), rowBytes);
    return out;
}

std::vector<std::optional<Picture>> drawRecoloured(const Spec& spec, const std::vector<std::vector<Rgb>>& colourings) {
    std::vector<std::optional<Picture>> out(colourings.size());
    auto laid = layOut(spec);
    if (!laid) return out;
    const Geometry& g = laid->geometry;
    const QPointF origin(spec.margin + spec.insetX, spec.margin + spec.insetY);
    std::vector<QPainterPath> paths;
    paths.reserve(spec.runs.size());
    for (size_t i = 0; i < spec.runs.size(); ++i) paths.push_back(runPath(*laid, laid->runs[i], origin));
    const QPen outline(Qt::black, spec.strokeWidth.value_or(0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The colours are opaque, so the letters' cover, and the shadow blurred
    // from it, is the same in every colouring.
    std::optional<QImage> shadow;
    for (size_t v = 0; v < colourings.size(); ++v) {
        auto image = bitmap(g.width, g.height);
        auto text = bitmap(g.width, g.height);
        if (!image || !text) continue;
        {
            QPainter painter(&*text);
            painter.setRenderHint(QPainter::Antialiasing);
            for (size_t i = 0; i < paths.size(); ++i) {
                painter.fillPath(paths[i], color(i < colourings[v].size() ? colourings[v][i] : spec.runs[i].color));
                if (spec.strokeWidth && *spec.strokeWidth > 0) painter.strokePath(paths[i], outline);
            }
        }

        QPainter painter(&*image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (spec.plate != TitleBackground::none) {
            QPainterPath plate;
            plate.addRoundedRect(QRectF(spec.margin, spec.margin, g.plateWidth, g.plateHeight), g.cornerRadius,
                                 g.cornerRadius);
            painter.fillPath(plate, color(spec.plateColor, spec.plateOpacity));
        }
        if (spec.shadow) {
            if (!shadow) {
                shadow = text->copy();
                blurAlpha(*shadow, spec.shadowBlur);
            }
            painter.setOpacity(std::clamp(spec.shadowOpacity, 0.0, 1.0));
            painter.drawImage(QPointF(0, spec.shadowOffsetY), *shadow);
            painter.setOpacity(1);
        }
        painter.drawImage(QPointF(0, 0), *text);
        painter.end();
        out[v] = picture(*image);
    }
    return out;
}

std::optional<Picture> draw(const Spec& spec) {
    std::vector<Rgb> colours;
    for (const Run& run : spec.runs) colours.push_back(run.color);
    return std::move(drawRecoloured(spec, {colours}).front());
}

}  // namespace ostrel::TextPicture

#include "OstrelKit/overlay/TitleRenderer.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

#include "OstrelKit/timeline/CardLayers.h"
#include "OstrelKit/timeline/TextAnimCatalogue.h"

namespace ostrel::TitleRenderer {

namespace {

double unit(float v) {
    return std::isfinite(v) ? std::clamp(double(v), 0.0, 1.0) : 0.0;
}

QColor color(const Rgb& c, double alpha = 1) {
    return QColor::fromRgbF(float(unit(c.r)), float(unit(c.g)), float(unit(c.b)), float(std::clamp(alpha, 0.0, 1.0)));
}

// Measuring device at 72 dots per inch: one point is one pixel.
const QImage& measuringDevice() {
    thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGBA8888_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return device;
}

struct Laid {
    std::unique_ptr<QTextLayout> layout;
    std::vector<double> lineTops;  // text coordinates
    std::vector<double> lineLefts;  // where each line's text begins once aligned
    Metrics m;
};

std::optional<Laid> layOut(const Title& t, double shortSide, double maxWidth, std::optional<double> boxWidth = {}) {
    Laid laid;
    Metrics& m = laid.m;
    m.px = shortSide * double(t.size);
    m.kern = m.px * (double(t.tracking) - 0.01);
    if (t.background != TitleBackground::none) {
        m.padX = 0.55 * m.px;
        m.padY = 0.28 * m.px;
    } else {
        m.padX = m.padY = 0.08 * m.px;
    }
    const double outline = t.stroke ? m.px * double(t.strokeWidth) * 0.5 : 0;
    const double shadow = t.shadow ? m.px * (std::fmax(double(t.shadowBlur), 1) * 0.3 +
                                             std::fmax(std::fabs(double(t.shadowX)), std::fabs(double(t.shadowY))))
                                   : 2;
    m.margin = outline + shadow;
    if (!TextPicture::available() || !std::isfinite(m.px) || !(m.px > 0) || m.px > TextPicture::maxFontSize ||
        !std::isfinite(m.kern))
        return laid;  // nothing to lay out: text size 0

    QFont f = font(t.font, m.px, t.weight, t.italic);
    f.setLetterSpacing(QFont::AbsoluteSpacing, m.kern);
    QString text = QString::fromStdString(t.text);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    laid.layout = std::make_unique<QTextLayout>(text, f, &measuringDevice());
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    laid.layout->setTextOption(option);
    const double wrap = std::isfinite(maxWidth) ? std::clamp(maxWidth, 1.0, unlimitedWidth) : unlimitedWidth;
    const double multiple = std::isfinite(t.lineHeight) && t.lineHeight > 0 ? double(t.lineHeight) : 1;

    double y = 0;
    double widest = 0;
    laid.layout->beginLayout();
    for (QTextLine line = laid.layout->createLine(); line.isValid(); line = laid.layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(wrap);
        line.setPosition(QPointF(0, y));
        laid.lineTops.push_back(y);
        y += line.height() * multiple;
        widest = std::max(widest, double(line.naturalTextWidth()));
    }
    laid.layout->endLayout();
    // The last line keeps its full height so that its descenders stay inside.
    if (laid.layout->lineCount() > 0) {
        const QTextLine last = laid.layout->lineAt(laid.layout->lineCount() - 1);
        y = std::max(y, laid.lineTops.back() + last.height());
    }
    m.textW = std::ceil(widest);
    m.textH = std::ceil(y);
    const double w = boxWidth.value_or(m.textW);
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        const double natural = line.naturalTextWidth();
        double left = 0;
        if (t.align == TitleAlign::center) left = (w - natural) / 2;
        if (t.align == TitleAlign::right) left = w - natural;
        laid.lineLefts.push_back(left);
    }
    return laid;
}

double pictureLimit(double shortSide) {
    const double six = 6 * shortSide;
    return six >= 256 ? std::fmin(six, 16384) : 256;
}

// Glyph runs of the whole text with their places in the picture.
void forEachRun(const Laid& laid, QPointF origin, const std::function<void(const QGlyphRun&, QPointF)>& fn) {
    if (!laid.layout) return;
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        if (line.textLength() == 0) continue;
        const QPointF shift = origin + QPointF(laid.lineLefts[size_t(i)] - line.naturalTextRect().x(), 0);
        for (const QGlyphRun& run : line.glyphRuns()) fn(run, shift);
    }
}

QPainterPath outlinePath(const Laid& laid, QPointF origin) {
    QPainterPath path;
    forEachRun(laid, origin, [&](const QGlyphRun& run, QPointF shift) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype k = 0; k < indexes.size(); ++k)
            path.addPath(raw.pathForGlyph(indexes[k]).translated(positions[k] + shift));
    });
    return path;
}

// The text filled in one colour; colour glyphs (emoji) keep their own colours.
void fillText(QPainter& painter, const Laid& laid, QPointF origin, const QColor& fill) {
    painter.setPen(fill);
    forEachRun(laid, origin, [&](const QGlyphRun& run, QPointF shift) { painter.drawGlyphRun(shift, run); });
}

// A blurred, tinted, moved copy of `mask` drawn under what follows.
void drawShadow(QPainter& painter, const QImage& mask, const QColor& tint, double blur, QPointF offset) {
    QImage shadow = mask.copy();
    TextPicture::blurAlpha(shadow, blur);
    QPainter tinter(&shadow);
    tinter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tinter.fillRect(shadow.rect(), QColor(tint.red(), tint.green(), tint.blue()));
    tinter.end();
    painter.save();
    painter.setOpacity(tint.alphaF());
    painter.drawImage(offset, shadow);
    painter.restore();
}

}  // namespace

QFont font(const std::string& family, double size, TitleWeight weight, bool italic) {
    QFont f = TextPicture::font(family, weight, size);
    if (italic) f.setItalic(true);
    return f;
}

const std::vector<std::string>& fontChoices() {
    static const std::vector<std::string> choices{"SF Pro",      "SF Pro Rounded", "New York", "SF Mono",
                                                  "Helvetica Neue", "Avenir Next", "Futura",   "Gill Sans",
                                                  "Georgia",     "Didot"};
    return choices;
}

Metrics metrics(const Title& title, double shortSide, double maxWidth) {
    return layOut(title, shortSide, maxWidth)->m;
}

namespace {

std::optional<Picture> drawPicture(const Title& t, double shortSide, double maxWidth, bool drawBox, bool drawText) {
    auto laid = layOut(t, shortSide, maxWidth);
    if (!laid->layout) return std::nullopt;
    const Metrics& m = laid->m;
    const double W = m.width();
    const double H = m.height();
    const double limit = pictureLimit(shortSide);
    if (!std::isfinite(W) || !std::isfinite(H) || W < 1 || H < 1 || !(W < limit) || !(H < limit))
        return std::nullopt;
    auto image = TextPicture::bitmap(int64_t(W), int64_t(H));
    if (!image) return std::nullopt;
    const double px = m.px;
    const QRectF boxRect(m.margin, m.margin, m.textW + 2 * m.padX, m.textH + 2 * m.padY);
    const QPointF origin(m.padX + m.margin, m.padY + m.margin);

    QPainter painter(&*image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const bool boxDrawn = t.background != TitleBackground::none && drawBox;
    if (boxDrawn) {
        const double radius = t.background == TitleBackground::pill ? boxRect.height() / 2
                                                                     : std::fmin(boxRect.height() / 2, 0.28 * px);
        QPainterPath path;
        path.addRoundedRect(boxRect, radius, radius);
        if (t.shadow) {
            auto mask = TextPicture::bitmap(image->width(), image->height());
            if (mask) {
                QPainter mp(&*mask);
                mp.setRenderHint(QPainter::Antialiasing);
                mp.fillPath(path, Qt::black);
                mp.end();
                drawShadow(painter, *mask, color(t.shadowColor, std::fmin(t.shadowStrength * 0.3, 1)),
                           0.25 * px * t.shadowBlur, QPointF(px * t.shadowX, px * (t.shadowY + 0.06)));
            }
        }
        painter.fillPath(path, color(t.backgroundColor));
    }
    if (drawText) {
        const bool textShadow = !boxDrawn && t.shadow;
        const QColor shadowTint = color(t.shadowColor, std::fmin(t.shadowStrength * 0.45, 1));
        const double shadowBlur = 0.12 * px * t.shadowBlur;
        const QPointF shadowOffset(px * t.shadowX, px * (t.shadowY + 0.03));
        bool shadowPending = textShadow;
        // The text alone, as drawn, for the shadow it casts.
        auto textMask = [&](bool withOutline) {
            auto mask = TextPicture::bitmap(image->width(), image->height());
            if (!mask) return mask;
            QPainter mp(&*mask);
            mp.setRenderHint(QPainter::Antialiasing);
            if (withOutline) {
                mp.strokePath(outlinePath(*laid, origin), QPen(Qt::black, double(t.strokeWidth) * px, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            } else {
                fillText(mp, *laid, origin, Qt::black);
            }
            mp.end();
            return mask;
        };
        if (t.stroke) {
            // The outline carries the text shadow.
            if (shadowPending)
                if (auto mask = textMask(true)) drawShadow(painter, *mask, shadowTint, shadowBlur, shadowOffset);
            shadowPending = false;
            // A stroke width in percent of the font size strokes that much
            // of the size around the glyph edge, both sides together.
            painter.strokePath(outlinePath(*laid, origin),
                               QPen(color(t.strokeColor), double(t.strokeWidth) * px, Qt::SolidLine, Qt::RoundCap,
                                    Qt::RoundJoin));
        }
        if (t.gradient) {
            auto layer = TextPicture::bitmap(image->width(), image->height());
            if (layer) {
                QPainter lp(&*layer);
                lp.setRenderHint(QPainter::Antialiasing);
                fillText(lp, *laid, origin, color(t.color));
                lp.setCompositionMode(QPainter::CompositionMode_SourceIn);
                QLinearGradient g(QPointF(0, origin.y()), QPointF(0, origin.y() + m.textH));
                g.setColorAt(0, color(t.color));
                g.setColorAt(1, color(t.color2));
                g.setSpread(QGradient::PadSpread);
                lp.fillRect(layer->rect(), g);
                lp.end();
                if (shadowPending) drawShadow(painter, *layer, shadowTint, shadowBlur, shadowOffset);
                painter.drawImage(QPointF(0, 0), *layer);
            }
        } else {
            if (shadowPending)
                if (auto mask = textMask(false)) drawShadow(painter, *mask, shadowTint, shadowBlur, shadowOffset);
            fillText(painter, *laid, origin, color(t.color));
        }
    }
    painter.end();
    return TextPicture::picture(*image);
}

// Pictures drawn lately, by everything they are drawn from: a change to one
// title draws that one again, not every title with it (each with its blurred
// shadows, most of an agent's edit). Least recently used go past the budget.
class KeptPictures {
public:
    struct Key {
        Title title;
        double shortSide = 0;
        double maxWidth = 0;
        bool drawBox = true;
        bool drawText = true;
        bool operator==(const Key&) const = default;
    };

    std::shared_ptr<const Picture> find(const Key& key) {
        std::lock_guard guard(lock_);
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            if (!(it->first == key)) continue;
            kept_.splice(kept_.begin(), kept_, it);
            return kept_.front().second;
        }
        return nullptr;
    }
    void keep(Key key, std::shared_ptr<const Picture> picture) {
        std::lock_guard guard(lock_);
        bytes_ += picture->rgba.size();
        kept_.emplace_front(std::move(key), std::move(picture));
        while ((bytes_ > kBytes || kept_.size() > kMost) && kept_.size() > 1) {
            bytes_ -= kept_.back().second->rgba.size();
            kept_.pop_back();
        }
    }

private:
    static constexpr size_t kBytes = size_t(48) << 20;
    static constexpr size_t kMost = 64;
    std::mutex lock_;
    std::list<std::pair<Key, std::shared_ptr<const Picture>>> kept_;  // most recent first
    size_t bytes_ = 0;
};

KeptPictures& keptPictures() {
    static KeptPictures kept;
    return kept;
}

}  // namespace

std::optional<Picture> picture(const Title& t, double shortSide, double maxWidth, bool drawBox, bool drawText) {
    KeptPictures::Key key{t, shortSide, maxWidth, drawBox, drawText};
    if (auto kept = keptPictures().find(key)) return *kept;
    auto drawn = drawPicture(t, shortSide, maxWidth, drawBox, drawText);
    if (drawn) keptPictures().keep(std::move(key), std::make_shared<const Picture>(*drawn));
    return drawn;
}

Size box(const Title& t, Size frame, std::optional<double> maxWidth) {
    if (!(frame.width > 0) || !(frame.height > 0)) return {};
    const double shortSide = std::min(frame.width, frame.height);
    if (t.image) {
        const double h = shortSide * double(t.size);
        const double aspect = pictureAspect(*t.image).value_or(1);
        return {h * aspect / frame.width, h / frame.height};
    }
    const Metrics m = metrics(t, shortSide, maxWidth.value_or(0.9 * frame.width));
    return {(m.textW + 2 * m.padX) / frame.width, (m.textH + 2 * m.padY) / frame.height};
}

std::vector<OverlayPiece> pieces(const Title& t, double shortSide, double maxWidth, Size pictureSize) {
    auto laid = layOut(t, shortSide, maxWidth);
    if (!laid->layout) return {};
    const Metrics& m = laid->m;
    const double W = pictureSize.width;
    const double H = pictureSize.height;
    const QString text = laid->layout->text();
    struct Letter {
        double left, right;
        uint32_t letter, word;
        int line;
    };
    std::vector<Letter> letters;
    uint32_t letterNo = 0, wordNo = 0;
    bool inWord = false;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype from = 0, to = finder.toNextBoundary(); to != -1; from = to, to = finder.toNextBoundary()) {
        const QString cluster = text.mid(from, to - from);
        if (cluster.trimmed().isEmpty() || cluster == QString(QChar::LineSeparator)) {
            if (inWord) ++wordNo;
            inWord = false;
            continue;
        }
        inWord = true;
        const QTextLine line = laid->layout->lineForTextPosition(int(from));
        if (!line.isValid()) continue;
        const int n = line.lineNumber();
        const double shift = laid->lineLefts[size_t(n)] - line.naturalTextRect().x() + m.padX + m.margin;
        const double a = line.cursorToX(int(from));
        const double b = line.cursorToX(int(to));
        if (a == b) continue;  // no glyphs
        letters.push_back({std::min(a, b) + shift, std::max(a, b) + shift, letterNo++, wordNo, n});
    }
    if (letters.empty()) return {};

    std::vector<int> lines;
    for (const Letter& l : letters)
        if (std::find(lines.begin(), lines.end(), l.line) == lines.end()) lines.push_back(l.line);
    std::sort(lines.begin(), lines.end());
    std::vector<OverlayPiece> out;
    for (size_t k = 0; k < lines.size(); ++k) {
        const double top = k == 0 ? 0 : m.padY + m.margin + laid->lineTops[size_t(lines[k])];
        const double bottom = k + 1 == lines.size() ? H : m.padY + m.margin + laid->lineTops[size_t(lines[k + 1])];
        std::vector<Letter> row;
        std::vector<float> centres;
        for (const Letter& l : letters)
            if (l.line == lines[k]) row.push_back(l), centres.push_back(float((l.left + l.right) / 2));
        const std::vector<size_t> order = letterOrder(centres);
        for (size_t j = 0; j < order.size(); ++j) {
            const Letter& l = row[order[j]];
            const double left = j == 0 ? 0 : (row[order[j - 1]].right + l.left) / 2;
            const double right = j + 1 == order.size() ? W : (l.right + row[order[j + 1]].left) / 2;
            if (!(left < right) || !(top < bottom)) continue;
            out.push_back({float(left / W), float(top / H), float((right - left) / W), float((bottom - top) / H),
                           l.letter, l.word, uint32_t(k)});
        }
    }
    return out;
}

std::vector<OverlayLayer> textLayers(const Title& t, Size frame, float x, float y, double start, double end,
                                     TextAnim animIn, TextAnim animOut, double durIn, double durOut,
                                     LayerDepth depth, std::optional<double> maxWidth, double opacity) {
    std::vector<OverlayLayer> out;
    if (!(frame.width > 0) || !(frame.height > 0)) return out;
    const double shortSide = std::min(frame.width, frame.height);
    const double width = maxWidth.value_or(0.9 * frame.width);
    auto layer = [&](Picture p, TextAnim in, TextAnim outAnim) {
        OverlayLayer l;
        l.width = p.width;
        l.height = p.height;
        l.rgba = std::move(p.rgba);
        l.x = x;
        l.y = y;
        l.size = float(double(l.height) / frame.height);
        l.start = start;
        l.end = end;
        l.animIn = in;
        l.animOut = outAnim;
        l.durIn = durIn;
        l.durOut = durOut;
        l.depth = depth;
        l.rotationDeg = t.rotation;
        return l;
    };
    const bool staggered = TextAnims::isStaggered(animIn) || TextAnims::isStaggered(animOut);
    if (!staggered) {
        auto p = picture(t, shortSide, width, true, true);
        if (!p) return out;
        out.push_back(layer(std::move(*p), animIn, animOut));
    } else {
        if (t.background != TitleBackground::none) {
            if (auto p = picture(t, shortSide, width, true, false))
                out.push_back(layer(std::move(*p), TextAnims::wholeEquivalent(animIn), TextAnims::wholeEquivalent(animOut)));
        }
        auto p = picture(t, shortSide, width, false, true);
        if (!p) return out;
        const Size size{double(p->width), double(p->height)};
        out.push_back(layer(std::move(*p), animIn, animOut));
        out.back().pieces = pieces(t, shortSide, width, size);
    }
    if (opacity < 1) {
        std::vector<uint8_t> faded = out.back().rgba.copy();
        fade(faded, float(opacity));
        out.back().rgba = std::move(faded);
    }
    return out;
}

std::vector<OverlayLayer> titleLayers(const std::vector<Title>& titles, Size frame, double lead) {
    std::vector<OverlayLayer> out;
    for (const Title& t : titles) {
        const double start = lead + t.start;
        const double end = start + t.duration;
        if (t.image) {
            if (!(end > start)) continue;
            auto drawn = picturePixels(t, *t.image, frame);
            if (!drawn) continue;
            OverlayLayer l;
            l.width = drawn->picture.width;
            l.height = drawn->picture.height;
            l.rgba = std::move(drawn->picture.rgba);
            l.x = t.x;
            l.y = t.y;
            l.size = drawn->size;
            l.start = start;
            l.end = end;
            l.animIn = TextAnims::wholeEquivalent(t.animIn);
            l.animOut = TextAnims::wholeEquivalent(t.animOut);
            l.durIn = 0.6;
            l.durOut = 0.45;
            l.depth = t.depth;
            l.rotationDeg = t.rotation;
            out.push_back(std::move(l));
            continue;
        }
        if (QString::fromStdString(t.text).trimmed().isEmpty()) continue;
        auto layers = textLayers(t, frame, t.x, t.y, start, end, t.animIn, t.animOut, 0.6, 0.45, t.depth,
                                 0.9 * frame.width, 1);
        out.insert(out.end(), std::make_move_iterator(layers.begin()), std::make_move_iterator(layers.end()));
    }
    return out;
}

}  // namespace ostrel::TitleRenderer

#include "OstrelKit/overlay/CalloutRenderer.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

#include "OstrelKit/analysis/ReadingTime.h"
#include "OstrelKit/overlay/TitleRenderer.h"

namespace ostrel::CalloutRenderer {

namespace {

double minX(const Rect& r) { return r.x; }
double minY(const Rect& r) { return r.y; }
double maxX(const Rect& r) { return r.x + r.width; }
double maxY(const Rect& r) { return r.y + r.height; }
double midX(const Rect& r) { return r.x + r.width / 2; }
double midY(const Rect& r) { return r.y + r.height / 2; }

// The common part of two rectangles; none when they do not meet.
std::optional<Rect> intersection(const Rect& a, const Rect& b) {
    if (a.width < 0 || a.height < 0 || b.width < 0 || b.height < 0) return std::nullopt;
    const double x0 = std::fmax(a.x, b.x);
    const double y0 = std::fmax(a.y, b.y);
    const double x1 = std::fmin(maxX(a), maxX(b));
    const double y1 = std::fmin(maxY(a), maxY(b));
    if (!(x1 >= x0 && y1 >= y0)) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

double clampedAspect(double aspect) {
    return std::fmax(aspect, 0.05);  // NaN counts as 0.05 too
}

uint8_t byte(float component) {
    if (component >= 1) return 255;
    return uint8_t(std::fmax(component, 0.0f) * 255);
}

QColor opaque(const Rgb& c) {
    auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    return QColor::fromRgbF(unit(c.r), unit(c.g), unit(c.b), 1.0f);
}

// Where a callout's label goes: the dot beside the target, the label's
// anchor beyond the screen's edge, and the label centre's offset from it
// (frame fractions).
struct Placement {
    Point dot;
    Point anchor;
    double offsetX = 0;
    double offsetY = 0;
};

Placement place(const Callout& callout, const Rect& screen, double screenAspect, double pw, double ph, Size frame) {
    const Rect t = target(callout, screen, screenAspect);
    const double m = screen.width / clampedAspect(screenAspect);
    const double halfW = 0.5 * pw / frame.width;
    const double halfH = 0.5 * ph / frame.height;
    switch (callout.resolvedSide(static_cast<float>(screenAspect))) {
    case CalloutSide::left:
        return {{minX(t) - 0.008 * m, midY(t)}, {minX(screen) - 0.2 * m, midY(t)}, -halfW, 0};
    case CalloutSide::right:
        return {{maxX(t) + 0.008 * m, midY(t)}, {maxX(screen) + 0.2 * m, midY(t)}, halfW, 0};
    case CalloutSide::above:
        return {{midX(t), minY(t) - 0.008 * screen.height}, {midX(t), minY(screen) - 0.2 * screen.height}, 0, -halfH};
    case CalloutSide::below:
    case CalloutSide::auto_:
        break;
    }
    return {{midX(t), maxY(t) + 0.008 * screen.height}, {midX(t), maxY(screen) + 0.2 * screen.height}, 0, halfH};
}

// Frames need finite sizes; below one pixel counts as one.
std::optional<Size> usableFrame(Size frame) {
    if (!std::isfinite(frame.width) || !std::isfinite(frame.height)) return std::nullopt;
    return Size{std::fmax(frame.width, 1.0), std::fmax(frame.height, 1.0)};
}

std::optional<Picture> labelPicture(const Callout& callout, Size frame, const TitlePainter& painter) {
    if (!painter) return std::nullopt;
    return painter(labelTitle(callout), std::fmin(frame.width, frame.height), 0.32 * frame.width);
}

std::vector<float> pair(Point p) {
    return {float(p.x), float(p.y)};
}

}  // namespace


Title labelTitle(const Callout& callout) {
    Title title;
    title.text = callout.text;
    title.font = "SF Pro";
    title.weight = TitleWeight::semibold;
    title.size = 0.036f;
    title.color = {1, 1, 1};
    title.background = TitleBackground::pill;
    title.backgroundColor = {0.09f, 0.09f, 0.11f};
    title.shadow = true;
    title.lineHeight = 1.05f;
    return title;
}

std::optional<Picture> titlePicture(const Title& title, double shortSide, double maxWidth) {
    return TitleRenderer::picture(title, shortSide, maxWidth, true, true);
}

Rect target(const Callout& callout, const Rect& screen, double screenAspect) {
    const double dx = screen.width * 0.0168 / clampedAspect(screenAspect);
    const double dy = screen.height * 0.0168;
    const Rect inset{screen.x + dx, screen.y + dy, screen.width - 2 * dx, screen.height - 2 * dy};
    const auto cut = intersection(callout.rect, inset);
    if (cut && cut->width > 0.002 && cut->height > 0.002) return *cut;
    return callout.rect;
}

std::vector<ScreenHighlight> highlights(const std::vector<Callout>& callouts, double lead, const Rect& screen,
                                        double screenAspect) {
    std::vector<ScreenHighlight> out;
    out.reserve(callouts.size());
    for (const Callout& c : callouts) {
        const Rect t = target(c, screen, screenAspect);
        ScreenHighlight h;
        h.x = float(t.x);
        h.y = float(t.y);
        h.w = float(t.width);
        h.h = float(t.height);
        h.start = lead + c.start;
        h.end = lead + (c.start + c.duration);
        h.r = c.color.r;
        h.g = c.color.g;
        h.b = c.color.b;
        h.width = 0.006f;
        h.pad = 0.008f;
        h.radius = std::fmin(h.h * 0.5f, 0.022f);
        h.dim = c.style == CalloutStyle::spotlight ? 0.55f : 0;
        out.push_back(h);
    }
    return out;
}

std::vector<OverlayLayer> layers(const std::vector<Callout>& callouts, Size frame, double lead,
                                 const Rect& screen, double screenAspect, uint32_t firstIndex,
                                 const TitlePainter& painter) {
    std::vector<OverlayLayer> out;
    const auto usable = usableFrame(frame);
    if (!usable) return out;
    frame = *usable;
    for (const Callout& c : callouts) {
        if (!c.hasLabel()) continue;
        auto picture = labelPicture(c, frame, painter);
        if (!picture) continue;
        const double pw = picture->width;
        const double ph = picture->height;
        const Placement p = place(c, screen, screenAspect, pw, ph, frame);
        const double end = lead + (c.start + c.duration);
        const uint32_t labelIndex = firstIndex + uint32_t(out.size());

        OverlayLayer label;
        label.width = picture->width;
        label.height = picture->height;
        label.rgba = std::move(picture->rgba);
        label.x = float(p.offsetX);
        label.y = float(p.offsetY);
        label.size = float(ph / frame.height);
        label.start = lead + c.start + 0.3;
        label.end = end;
        label.animIn = TextAnim::pop;
        label.durIn = 0.45;
        label.animOut = TextAnim::fade;
        label.durOut = 0.3;
        label.anchor = pair(p.anchor);
        label.keepInFrame = true;
        out.push_back(std::move(label));

        OverlayLayer line;
        line.rgba = solid(c.color, 8, 2);
        line.width = 8;
        line.height = 2;
        line.size = 0.0042f;
        line.start = lead + c.start + 0.12;
        line.end = end;
        line.animIn = TextAnim::reveal;
        line.durIn = 0.35;
        line.animOut = TextAnim::fade;
        line.durOut = 0.3;
        line.anchor = pair(p.dot);
        line.lineTo = labelIndex;
        out.push_back(std::move(line));

        if (auto dot = dotPicture(c.color, 48)) {
            OverlayLayer d;
            d.rgba = std::move(*dot);
            d.width = 48;
            d.height = 48;
            d.size = 0.014f;
            d.start = lead + c.start + 0.1;
            d.end = end;
            d.animIn = TextAnim::pop;
            d.durIn = 0.3;
            d.animOut = TextAnim::fade;
            d.durOut = 0.3;
            d.anchor = pair(p.dot);
            out.push_back(std::move(d));
        }
    }
    return out;
}

std::optional<Rect> labelRect(const Callout& callout, Size frame, const std::vector<Point>& corners,
                              const Rect& screen, double screenAspect, const TitlePainter& painter) {
    if (!callout.hasLabel() || corners.size() != 4) return std::nullopt;
    const auto usable = usableFrame(frame);
    if (!usable) return std::nullopt;
    frame = *usable;
    const auto picture = labelPicture(callout, frame, painter);
    if (!picture) return std::nullopt;
    const double pw = picture->width;
    const double ph = picture->height;
    const Placement p = place(callout, screen, screenAspect, pw, ph, frame);
    const double labelW = pw / frame.width;
    const double labelH = ph / frame.height;

    const double u = (p.anchor.x - minX(screen)) / std::fmax(screen.width, 0.001);
    const double v = (p.anchor.y - minY(screen)) / std::fmax(screen.height, 0.001);
    const Point &tl = corners[0], &tr = corners[1], &br = corners[2], &bl = corners[3];
    const Point top{tl.x + u * (tr.x - tl.x), tl.y + u * (tr.y - tl.y)};
    const Point bottom{bl.x + u * (br.x - bl.x), bl.y + u * (br.y - bl.y)};
    double cx = top.x + v * (bottom.x - top.x) + p.offsetX;
    double cy = top.y + v * (bottom.y - top.y) + p.offsetY;

    const double mx = 0.03 / (frame.width / std::fmax(frame.height, 1.0)) + labelW / 2;
    const double my = labelH / 2 + 0.03;
    cx = mx <= 1 - mx ? std::clamp(cx, mx, 1 - mx) : 0.5;
    cy = my <= 1 - my ? std::clamp(cy, my, 1 - my) : 0.5;
    return Rect{cx - labelW / 2, cy - labelH / 2, labelW, labelH};
}

std::vector<Callout> fromTaps(const std::vector<TimedTap>& taps, double length) {
    std::vector<TimedTap> sorted = taps;
    std::stable_sort(sorted.begin(), sorted.end(), [](const TimedTap& a, const TimedTap& b) { return a.time < b.time; });
    std::vector<Callout> out;
    double floor = 0;
    for (const TimedTap& tap : sorted) {
        const double t = tap.time;
        const auto label = Callout::label(tap.target.text);
        std::optional<Callout> made;
        if (!label) {
            const double start = std::fmax(floor, t - 1.2);
            const double duration = std::fmin(t + 0.3, length) - start;
            if (duration >= 0.9) {
                made = Callout{};
                made->text = "";
                made->start = start;
                made->duration = duration;
                made->style = CalloutStyle::outline;
            }
        } else {
            const double r = Review::readingTime(*label);
            const double leadTime = std::clamp(r + 0.6, 1.8, 2.6);
            const double start = std::fmax(floor, t - leadTime);
            const double duration = std::fmin(t + 0.3, length) - start;
            if (duration >= 0.9 && duration - 0.3 >= r - 0.05) {
                made = Callout{};
                made->text = *label;
                made->start = start;
                made->duration = duration;
                made->style = CalloutStyle::label;
            }
        }
        if (made) {
            made->rect = tap.target.rect;
            made->clamp();
            out.push_back(std::move(*made));
        }
        floor = std::fmax(floor, t + 0.35);
    }
    return out;
}

std::vector<Callout> key(const std::vector<Callout>& callouts, int64_t count) {
    if (count < 1) return {};
    std::vector<Callout> sorted = callouts;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Callout& a, const Callout& b) { return a.start < b.start; });
    std::vector<Callout> labelled;
    std::copy_if(sorted.begin(), sorted.end(), std::back_inserter(labelled), [](const Callout& c) { return c.hasLabel(); });
    const std::vector<Callout>& pool =
        int64_t(labelled.size()) >= std::min(int64_t(sorted.size()), count) ? labelled : sorted;
    const auto size = int64_t(pool.size());
    if (count >= size) return pool;
    if (count == 1) return {pool[size_t(size / 2)]};
    std::vector<int64_t> indices;
    for (int64_t i = 0; i < count; ++i)
        indices.push_back(std::llround(double(size - 1) * double(i) / double(count - 1)));
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    std::vector<Callout> out;
    for (int64_t i : indices) out.push_back(pool[size_t(i)]);
    return out;
}

std::vector<uint8_t> solid(const Rgb& color, int64_t width, int64_t height) {
    if (width < 1 || height < 1 || width > TextPicture::maxSide || height > TextPicture::maxSide ||
        width * height * 4 > TextPicture::maxBytes)
        return {};
    const uint8_t px[4] = {byte(color.r), byte(color.g), byte(color.b), 255};
    std::vector<uint8_t> out(size_t(width * height * 4));
    for (size_t i = 0; i < out.size(); i += 4) std::copy(px, px + 4, out.begin() + ptrdiff_t(i));
    return out;
}

std::optional<std::vector<uint8_t>> dotPicture(const Rgb& color, int64_t side) {
    auto image = TextPicture::bitmap(side, side);
    if (!image) return std::nullopt;
    {
        QPainter painter(&*image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const double s = double(side);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(1, 1, s - 2, s - 2));
        painter.setBrush(opaque(color));
        painter.drawEllipse(QRectF(0.18 * s, 0.18 * s, 0.64 * s, 0.64 * s));
    }
    return TextPicture::picture(*image).rgba;
}

}  // namespace ostrel::CalloutRenderer

#include "OstrelKit/analysis/ReviewMeasures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/platform/TextUnits.h"

namespace ostrel::Review {

namespace {

Rect boxAt(const Title& title, OutputAspect aspect, Size box) {
    const Size f = frame(aspect);
    double pw = f.width * box.width;
    double ph = f.height * box.height;
    if (std::fabs(title.rotation) > 0.5f) {
        const double r = double(title.rotation) * std::numbers::pi / 180;
        const double w = std::fabs(pw * std::cos(r)) + std::fabs(ph * std::sin(r));
        const double h = std::fabs(pw * std::sin(r)) + std::fabs(ph * std::cos(r));
        pw = w;
        ph = h;
    }
    const double width = pw / f.width;
    const double height = ph / f.height;
    return {double(title.x) - width / 2, double(title.y) - height / 2, width, height};
}

// Every title measures 0 by 0 without the renderer's measure.
class NoMeasure : public TitleMeasure {
public:
    Size box(const Title&, Size, std::optional<double>) const override { return {}; }
    std::vector<OverlayLayer> card(const CardSettings&, CardKind, const CardColors&, Size, double, double, bool,
                                   float) const override {
        return {};
    }
};

// One pass of the polygon clip into `out`: keeps the side where `inside` is
// not negative.
template <class Distance>
void clipPass(const std::vector<Point>& points, Distance inside, std::vector<Point>& out) {
    out.clear();
    if (points.empty()) return;
    out.reserve(points.size() + 2);
    Point previous = points.back();
    double dp = inside(previous);
    for (const Point& current : points) {
        const double dc = inside(current);
        const auto crossing = [&] {
            const double f = dp / (dp - dc);
            return Point{previous.x + (current.x - previous.x) * f, previous.y + (current.y - previous.y) * f};
        };
        if (dc >= 0) {
            if (dp < 0) out.push_back(crossing());
            out.push_back(current);
        } else if (dp >= 0) {
            out.push_back(crossing());
        }
        previous = current;
        dp = dc;
    }
}

// The four passes through two buffers; the result ends in `b`.
void clipInto(const std::vector<Point>& polygon, const Rect& rect, std::vector<Point>& a, std::vector<Point>& b) {
    const double x0 = rect.x, x1 = rect.x + rect.width, y0 = rect.y, y1 = rect.y + rect.height;
    clipPass(polygon, [x0](const Point& p) { return p.x - x0; }, a);
    clipPass(a, [x1](const Point& p) { return x1 - p.x; }, b);
    clipPass(b, [y0](const Point& p) { return p.y - y0; }, a);
    clipPass(a, [y1](const Point& p) { return y1 - p.y; }, b);
}

}  // namespace

Size frame(OutputAspect aspect) {
    switch (aspect) {
        case OutputAspect::landscape: return {1920, 1080};
        case OutputAspect::portrait: return {1080, 1920};
        case OutputAspect::social: return {1080, 1350};
        case OutputAspect::square: return {1080, 1080};
        case OutputAspect::appStore886: return {886, 1920};
        case OutputAspect::appStore1080: break;
    }
    return {1080, 1920};
}

Rect safeArea(OutputAspect aspect) {
    const Size f = frame(aspect);
    const double m = std::min(f.width, f.height) * edgeMargin;
    double top = m / f.height;
    double bottom = 1 - m / f.height;
    if (aspect == OutputAspect::portrait) {
        top = std::max(top, socialBands.top);
        bottom = std::min(bottom, 1 - socialBands.bottom);
    }
    return {m / f.width, top, 1 - 2 * m / f.width, bottom - top};
}

Rect bounds(const Title& title, OutputAspect aspect, const TitleMeasure& measure) {
    return boxAt(title, aspect, measure.box(title, frame(aspect), std::nullopt));
}

const TitleMeasure& titleMeasure(const Measures& measures) {
    static const NoMeasure none;
    return measures.titles ? *measures.titles : none;
}

Rect bounds(const Title& title, OutputAspect aspect, const Measures& measures) {
    if (!measures.titles) return boxAt(title, aspect, {});
    return bounds(title, aspect, *measures.titles);
}

std::vector<double> deviceTimes(double content, bool entrance, bool exit) {
    std::vector<double> out;
    const double first = entrance ? 1 : 0;
    const double last = exit ? content - exitLength : content;
    if (!std::isfinite(last) || !(first < last)) return out;
    // Multiples of the step, not a running sum, so a step lands on `last` exactly.
    for (int64_t k = 0;; ++k) {
        const double t = first + double(k) * sampleStep;
        if (t > last) break;
        out.push_back(t);
    }
    return out;
}

double lasts(const ClosedRange& run) {
    return run.upper - run.lower + sampleStep;
}

bool hasText(const Title& title) {
    return !TextUnits::trimmed(title.text).empty();
}

bool placed(const Title& title) {
    return title.depth != LayerDepth::scene && hasText(title);
}

bool checksDevice(const Title& title) {
    if (title.depth == LayerDepth::scene || !hasText(title) || title.isPicture()) return false;
    if (title.depth == LayerDepth::back) return true;
    if (title.background != TitleBackground::none) return false;
    return !title.stroke;
}

std::vector<DeviceSample> shownSamples(const Title& title, double content, const std::vector<DeviceSample>& samples) {
    std::vector<DeviceSample> out;
    const double end = std::fmin(content, title.start + title.duration);
    for (const DeviceSample& s : samples)
        if (s.time >= title.start && s.time <= end) out.push_back(s);
    return out;
}

std::vector<Point> clipped(const std::vector<Point>& polygon, const Rect& rect) {
    std::vector<Point> a, b;
    clipInto(polygon, rect, a, b);
    return b;
}

double clippedArea(const std::vector<Point>& polygon, const Rect& rect) {
    // Searches clip thousands of times: the buffers stay with the thread.
    thread_local std::vector<Point> a, b;
    clipInto(polygon, rect, a, b);
    return area(b);
}

double area(const std::vector<Point>& polygon) {
    if (polygon.size() < 3) return 0;
    double sum = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::fabs(sum) / 2;
}

std::optional<Rect> intersection(const Rect& a, const Rect& b) {
    const double x0 = std::fmax(a.x, b.x), y0 = std::fmax(a.y, b.y);
    const double x1 = std::fmin(a.x + a.width, b.x + b.width), y1 = std::fmin(a.y + a.height, b.y + b.height);
    if (!(x1 > x0 && y1 > y0)) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool intersects(const Rect& a, const Rect& b) {
    return intersection(a, b).has_value();
}

DeviceVerdict deviceOver(const Rect& rect, bool behind, const std::vector<DeviceSample>& shown) {
    const double whole = rect.width * rect.height;
    if (shown.empty() || !(whole > 0)) return {};
    std::vector<const DeviceSample*> sorted;
    sorted.reserve(shown.size());
    for (const DeviceSample& s : shown) sorted.push_back(&s);
    std::stable_sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return a->time < b->time; });

    int64_t count = 0;
    double hidden = 0;
    bool running = false;  // a run of samples hiding the rectangle is open
    double runStart = 0;
    for (const DeviceSample* s : sorted) {
        bool hides = false;
        // Only a sample whose box meets the rectangle is worth clipping.
        if (intersects(s->bodyBox, rect)) {
            const double b = clippedArea(s->body, rect);
            if (b > 0.05 * whole) {
                // A title in front is fine while it lies on the screen itself.
                if (behind || clippedArea(s->screen, rect) < 0.95 * whole) ++count;
            }
            hides = behind && b > 0.5 * whole;
        }
        if (hides) {
            if (!running) runStart = s->time;
            running = true;
            hidden = std::fmax(hidden, s->time - runStart + sampleStep);
        } else {
            running = false;
        }
    }
    return {2 * count >= int64_t(sorted.size()), hidden};
}

std::string titleLabel(const std::string& text) {
    std::string quote = TextUnits::trimmed(text);
    std::replace(quote.begin(), quote.end(), '\n', ' ');
    if (TextUnits::characterCount(quote) > 28) quote = TextUnits::characterPrefix(quote, 27) + "\u2026";
    return "\u201C" + quote + "\u201D";
}

std::string titleLabel(const Title& title) {
    return titleLabel(title.text);
}

std::string shapeName(OutputAspect aspect) {
    if (isAppStore(aspect)) return "the App Store shape";
    return std::string(rawValue(aspect));
}

std::string shapePrefix(OutputAspect aspect, std::optional<OutputAspect> canvas) {
    if (!canvas || *canvas == aspect) return {};
    return "Exported in " + shapeName(aspect) + ": ";
}

std::string seconds(double value) {
    return NumText::reviewSeconds(value);
}

}  // namespace ostrel::Review

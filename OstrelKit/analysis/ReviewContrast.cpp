#include "OstrelKit/analysis/ReviewContrast.h"

#include <algorithm>
#include <cmath>

#include "OstrelKit/analysis/LumaGrid.h"

namespace ostrel::Review {

namespace {

double linearLight(float c) {
    if (!(c > 0)) return 0;  // NaN reads as 0
    if (c > 1) return 1;
    if (c <= 0.04045f) return double(c) / 12.92;
    return std::pow((double(c) + 0.055) / 1.055, 2.4);
}

}  // namespace

double luminance(const Rgb& color) {
    return 0.2126 * linearLight(color.r) + 0.7152 * linearLight(color.g) + 0.0722 * linearLight(color.b);
}

double contrast(double a, double b) {
    return (std::fmax(a, b) + 0.05) / (std::fmin(a, b) + 0.05);
}

double textLuminance(const Title& title) {
    if (title.gradient) return (luminance(title.color) + luminance(title.color2)) / 2;
    return luminance(title.color);
}

bool carriesItsOwnContrast(const Title& title) {
    return title.background != TitleBackground::none || title.stroke;
}

bool hardToRead(double text, const std::vector<double>& behind, int64_t samples) {
    if (samples <= 0) return false;
    const auto low = std::count_if(behind.begin(), behind.end(), [&](double v) { return contrast(text, v) < 2.5; });
    return double(low) / double(samples) > 0.3;
}

std::vector<ContrastProbe> contrastProbes(const std::vector<Title>& titles, double content) {
    std::vector<ContrastProbe> out;
    for (const Title& t : titles) {
        if (t.depth != LayerDepth::front || carriesItsOwnContrast(t) || !(t.start < content) || !hasText(t)) continue;
        const double s = t.start;
        const double e = std::fmin(content, t.start + t.duration);
        out.push_back({t, std::fmin(e, s + 0.5)});
        out.push_back({t, std::fmin(e, std::fmax(s, (s + e) / 2))});
        out.push_back({t, std::fmin(e, std::fmax(s, e - 0.3))});
    }
    return out;
}

std::vector<Uuid> lowContrastTitles(const std::vector<ContrastProbe>& probes, const std::vector<QImage>& frames,
                                    OutputAspect aspect, const ScreenPoint& screenPoint, const TitleMeasure& measure) {
    std::vector<Uuid> found;
    constexpr int64_t columns = 9, rows = 3;
    for (size_t i = 0; i < std::min(probes.size(), frames.size()); ++i) {
        const ContrastProbe& probe = probes[i];
        if (std::find(found.begin(), found.end(), probe.title.id) != found.end() || frames[i].isNull()) continue;
        const auto grid = LumaGrid::make(frames[i]);
        if (!grid) continue;
        const Rect b = bounds(probe.title, aspect, measure);
        const Rect r{b.x + 0.08 * b.width, b.y + 0.18 * b.height, b.width * 0.84, b.height * 0.64};
        std::vector<double> behind;
        for (int64_t c = 0; c < columns && screenPoint; ++c) {
            for (int64_t j = 0; j < rows; ++j) {
                const double x = r.x + (double(c) + 0.5) * r.width / columns;
                const double y = r.y + (double(j) + 0.5) * r.height / rows;
                const auto p = screenPoint(probe.t, float(x), float(y));
                if (p && p->x >= 0 && p->x <= 1 && p->y >= 0 && p->y <= 1)
                    behind.push_back(grid->luminance(float(p->x), float(p->y)));
            }
        }
        if (hardToRead(textLuminance(probe.title), behind, columns * rows)) found.push_back(probe.title.id);
    }
    return found;
}

ReviewIssue lowContrastIssue(const Title& title, OutputAspect aspect) {
    ReviewIssue issue;
    issue.kind = ReviewIssue::Kind::titleLowContrast;
    issue.start = title.start;
    issue.end = title.start + title.duration;
    issue.target = ReviewIssue::Target{ReviewIssue::Target::Kind::title, title.id};
    issue.aspect = aspect;
    issue.message = titleLabel(title) + " is hard to read over the app's screen behind it.";
    return issue;
}

Title backed(const Title& title) {
    Title out = title;
    out.background = TitleBackground::pill;
    out.backgroundColor = textLuminance(title) > 0.35 ? Rgb{0.08f, 0.08f, 0.10f} : Rgb{0.97f, 0.97f, 0.98f};
    return out;
}

}  // namespace ostrel::Review

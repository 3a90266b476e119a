#pragma once
// Titles hard to read over the app's screen: where to look behind each title
// without a backing, the measure of what is there against the text colour
// (relative luminance and contrast ratio of WCAG 2), the issue, and the
// backing that repairs it. The caller fetches the pictures and maps output
// points to picture points; the review cannot render.
#include <functional>
#include <optional>
#include <vector>

#include <QImage>

#include "OstrelKit/analysis/ReviewMeasures.h"

namespace ostrel::Review {

// Relative luminance of an sRGB colour, components held to 0...1.
double luminance(const Rgb& color);
// (lighter + 0.05) / (darker + 0.05), 1 to 21.
double contrast(double a, double b);
// The text colour's luminance; a gradient's is the mean of its two colours.
double textLuminance(const Title& title);
// A backing or an outline of its own.
bool carriesItsOwnContrast(const Title& title);
// More than 30% of all `samples` points show a ratio below 2.5 (points that
// gave no value count as readable).
bool hardToRead(double text, const std::vector<double>& behind, int64_t samples);

struct ContrastProbe {
    Title title;
    double t = 0;  // content time
    bool operator==(const ContrastProbe&) const = default;
};
// Three probes (0.5 s in, the middle, 0.3 s before the end) for each front
// title without backing or outline that shows in the content with text.
std::vector<ContrastProbe> contrastProbes(const std::vector<Title>& titles, double content);

// A point of the output frame at a content time to a point of that time's
// picture (fractions), none where the picture does not show.
using ScreenPoint = std::function<std::optional<Point>(double t, float x, float y)>;

// The ids of the titles found hard to read, each once, in the order found.
// `frames` pairs with `probes`; a null picture is skipped.
std::vector<Uuid> lowContrastTitles(const std::vector<ContrastProbe>& probes, const std::vector<QImage>& frames,
                                    OutputAspect aspect, const ScreenPoint& screenPoint, const TitleMeasure& measure);

ReviewIssue lowContrastIssue(const Title& title, OutputAspect aspect);

// The title on a pill: dark for a light text (luminance above 0.35), light otherwise.
Title backed(const Title& title);

}  // namespace ostrel::Review

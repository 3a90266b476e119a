#include "OstrelKit/analysis/ReviewInput.h"

#include <cmath>

#include "base/Num.h"

namespace ostrel {

namespace {

Rect outlineBox(const std::vector<Point>& points) {
    if (points.empty()) return {};
    double x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Point& p : points) {
        x0 = std::fmin(x0, p.x);
        y0 = std::fmin(y0, p.y);
        x1 = std::fmax(x1, p.x);
        y1 = std::fmax(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<Point> rectCorners(const Rect& r) {
    const double x1 = r.x + r.width, y1 = r.y + r.height;
    return {{std::fmin(r.x, x1), std::fmin(r.y, y1)},
            {std::fmax(r.x, x1), std::fmin(r.y, y1)},
            {std::fmax(r.x, x1), std::fmax(r.y, y1)},
            {std::fmin(r.x, x1), std::fmax(r.y, y1)}};
}

std::string issueTargetKey(const std::optional<ReviewIssue::Target>& target) {
    if (!target) return {};
    if (target->kind == ReviewIssue::Target::Kind::captions) return "captions";
    return target->id.string();
}

}  // namespace

DeviceSample::DeviceSample(double time, std::vector<Point> screen, std::vector<Point> body)
    : time(time), screen(std::move(screen)), body(std::move(body)), bodyBox(outlineBox(this->body)) {}

DeviceSample::DeviceSample(double time, const Rect& screen, const Rect& body)
    : DeviceSample(time, rectCorners(screen), rectCorners(body)) {}

std::string ReviewIssue::id() const {
    // Halves round away from zero; a start past the integers saturates.
    const auto hundredths = base::num::sat_cast<int64_t>(std::round(start * 100));
    std::string out(rawValue(kind));
    out += '|';
    out += rawValue(aspect);
    out += '|';
    out += issueTargetKey(target);
    out += '|';
    out += std::to_string(hundredths);
    return out;
}

}  // namespace ostrel

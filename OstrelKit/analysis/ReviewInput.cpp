#include "OstrelKit/analysis/ReviewInput.h"

#include <cmath>

#include "base/Num.h"

namespace ostrel {

namespace {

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
    : time(time), screen(std::move(screen)), body(std::move(body)), bodyBox(boundingBox(this->body)) {}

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

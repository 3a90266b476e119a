#include "OstrelKit/analysis/ReviewTitles.h"

#include <algorithm>
#include <cmath>

#include "OstrelKit/analysis/ReviewDevice.h"
#include "OstrelKit/analysis/ReviewMeasures.h"

namespace ostrel::Review {

namespace {

ReviewIssue titleIssue(ReviewIssue::Kind kind, const Title& t, OutputAspect aspect, std::string message) {
    ReviewIssue issue;
    issue.kind = kind;
    issue.start = t.start;
    issue.end = t.start + t.duration;
    issue.target = ReviewIssue::Target{ReviewIssue::Target::Kind::title, t.id};
    issue.aspect = aspect;
    issue.message = std::move(message);
    return issue;
}

Rect shrunk(const Rect& r, double by) {
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

// The frame issue of a title's rectangle, if any.
std::optional<ReviewIssue> frameIssue(const Title& t, const Rect& r, OutputAspect aspect, const std::string& prefix) {
    using Kind = ReviewIssue::Kind;
    const std::string label = titleLabel(t);
    if (r.x < -0.004 || maxX(r) > 1.004 || r.y < -0.004 || maxY(r) > 1.004)
        return titleIssue(Kind::titleOffFrame, t, aspect, prefix + label + " runs off the frame.");
    // The social bands and the floors carry a small tolerance, as written.
    if (aspect == OutputAspect::portrait) {
        if (r.y < 0.096)
            return titleIssue(Kind::titleCovered, t, aspect,
                              prefix + "Reels, TikTok and Shorts draw their own interface over the top of a 9:16 "
                                       "video; part of " + label + " is under it.");
        if (maxY(r) > 0.804)
            return titleIssue(Kind::titleCovered, t, aspect,
                              prefix + "Reels, TikTok and Shorts put captions and buttons over the bottom of a 9:16 "
                                       "video; part of " + label + " is under them.");
    }
    const Rect s = safeArea(aspect);
    if (r.x < s.x - 0.004 || maxX(r) > maxX(s) + 0.004 || r.y < s.y - 0.004 || maxY(r) > maxY(s) + 0.004)
        return titleIssue(Kind::titleNearEdge, t, aspect,
                          prefix + label + " is close to the edge of the frame, where phones round the corners and crop.");
    return std::nullopt;
}

}  // namespace

std::vector<ReviewIssue> titleTiming(const std::vector<Title>& titles, double content, OutputAspect aspect,
                                     const TitleMeasure& measure) {
    using Kind = ReviewIssue::Kind;
    std::vector<ReviewIssue> out;
    std::vector<const Title*> kept;
    for (const Title& t : titles)
        if (hasText(t) && t.start < content) kept.push_back(&t);

    for (const Title* t : kept) {
        const double visible = std::fmin(content - t->start, t->duration);
        const double reading = readingTime(t->text);
        if (visible < reading - 0.05)
            out.push_back(titleIssue(Kind::titleBrief, *t, aspect,
                                     titleLabel(*t) + " is on screen for " + seconds(visible) +
                                         "; reading it takes about " + seconds(reading) + "."));
        if (t->size < 0.0405f)
            out.push_back(titleIssue(Kind::titleSmall, *t, aspect, titleLabel(*t) + " is too small to read on a phone."));
    }

    std::stable_sort(kept.begin(), kept.end(), [](auto a, auto b) { return a->start < b->start; });
    std::vector<Rect> rects;
    rects.reserve(kept.size());
    for (const Title* t : kept) rects.push_back(shrunk(bounds(*t, aspect, measure), 0.005));
    for (size_t i = 0; i < kept.size(); ++i) {
        const Title& a = *kept[i];
        for (size_t j = i + 1; j < kept.size(); ++j) {
            const Title& b = *kept[j];
            const double endA = a.start + a.duration, endB = b.start + b.duration;
            const double overlap = std::fmin(endA, endB) - std::fmax(a.start, b.start);
            if (!(overlap > 0.25) || a.depth == LayerDepth::scene || b.depth == LayerDepth::scene) continue;
            if (!intersects(rects[i], rects[j])) continue;
            ReviewIssue issue = titleIssue(Kind::titlesOverlap, b, aspect,
                                           titleLabel(a) + " and " + titleLabel(b) +
                                               " are on screen at the same time, in the same place.");
            issue.end = std::fmin(endA, endB);
            out.push_back(std::move(issue));
        }
    }
    return out;
}

std::vector<ReviewIssue> titlePlacement(const std::vector<Title>& titles, OutputAspect aspect, double content,
                                        std::optional<OutputAspect> canvas, const std::vector<DeviceSample>& device,
                                        const TitleMeasure& measure) {
    using Kind = ReviewIssue::Kind;
    std::vector<ReviewIssue> out;
    const std::string prefix = shapePrefix(aspect, canvas);
    for (const Title& t : titles) {
        if (!placed(t) || !(t.start < content)) continue;
        const Rect r = bounds(t, aspect, measure);
        if (auto issue = frameIssue(t, r, aspect, prefix)) out.push_back(std::move(*issue));
        if (checksDevice(t) && !device.empty()) {
            const bool behind = t.depth == LayerDepth::back;
            const DeviceVerdict v = deviceOver(r, behind, shownSamples(t, content, device));
            if (v.most || v.hiddenFor >= hiddenTitleSeconds)
                out.push_back(titleIssue(Kind::titleOnDevice, t, aspect,
                                         behind ? prefix + "The device hides part of " + titleLabel(t) +
                                                      ", which is behind it."
                                                : prefix + titleLabel(t) + " sits across the edge of the device."));
        }
        if (turnedAway(t, aspect, content, device, measure))
            out.push_back(titleIssue(Kind::deviceTurnedAway, t, aspect,
                                     prefix + "The device is turned away from " + titleLabel(t) + ", beside it."));
    }
    return out;
}

}  // namespace ostrel::Review

#include "OstrelKit/analysis/ReviewCheck.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "OstrelKit/analysis/ReviewCallouts.h"
#include "OstrelKit/analysis/ReviewCaptions.h"
#include "OstrelKit/analysis/ReviewPacing.h"
#include "OstrelKit/analysis/ReviewTitles.h"

namespace ostrel::Review {

namespace {

void append(std::vector<ReviewIssue>& out, std::vector<ReviewIssue> more) {
    std::move(more.begin(), more.end(), std::back_inserter(out));
}

ReviewIssue plainIssue(ReviewIssue::Kind kind, double start, double end, OutputAspect aspect, std::string message) {
    ReviewIssue issue;
    issue.kind = kind;
    issue.start = start;
    issue.end = end;
    issue.aspect = aspect;
    issue.message = std::move(message);
    return issue;
}

// Dead air, the ending, brief camera moves, the preview length, cuts in
// gestures and the typefaces: the checks of the whole video.
void pacingIssues(const ReviewInput& input, std::vector<ReviewIssue>& out) {
    using Kind = ReviewIssue::Kind;
    const double content = input.content();
    const OutputAspect aspect = input.aspect;
    for (const ClosedRange& d : deadStretches(input))
        out.push_back(plainIssue(Kind::deadAir, d.lower, d.upper, aspect,
                                 "Nothing happens for " + seconds(d.upper - d.lower) + " here."));
    if (const auto e = ending(input); e && e->shortfall > 0.05) {
        const double gap = std::fmax(content - e->lastChange, 0.0);
        out.push_back(plainIssue(Kind::shortEnding, e->lastChange, content, aspect,
                                 "The video ends " + seconds(gap) + " after the last thing happens; it needs about " +
                                     seconds(gap + e->shortfall) + " to land."));
    }
    for (const CameraShot& s : input.shots) {
        // Just under briefZoom, so a move of the limit itself passes.
        if (s.isDevice() || s.kind == CameraMoveKind::keyframes || !(s.duration < 1.19) || !(s.start < content))
            continue;
        ReviewIssue issue = plainIssue(Kind::briefZoom, s.start, s.start + s.duration, aspect,
                                       std::string("This ") +
                                           (s.kind == CameraMoveKind::zoomToArea ? "zoom" : "camera move") +
                                           " lasts " + seconds(s.duration) + ", too short to follow.");
        issue.target = ReviewIssue::Target{ReviewIssue::Target::Kind::shot, s.id};
        out.push_back(std::move(issue));
    }
    if (input.canvasExported && isAppStore(aspect)) {
        const double total = input.timing.total();
        if (!previewLengths.contains(total))
            out.push_back(plainIssue(Kind::previewLength, 0, content, aspect,
                                     "App Store previews must be 15 to 30 seconds long; this one is " +
                                         seconds(total) + "."));
    }
    for (const GestureCut& cut : gestureCuts(input))
        out.push_back(plainIssue(Kind::cutMidGesture, cut.at, cut.at, aspect,
                                 std::string("This cut comes while a finger is on the screen, so the ") +
                                     (cut.gesture.upper - cut.gesture.lower < 0.3 ? "tap" : "gesture") +
                                     " is cut short."));
    const std::vector<std::string> names = typefaces(input);
    if (names.size() >= 3) {
        std::string joined;
        for (const std::string& n : names) joined += (joined.empty() ? "" : ", ") + n;
        out.push_back(plainIssue(Kind::tooManyFonts, 0, content, aspect,
                                 "The words on screen use " + std::to_string(names.size()) + " typefaces (" + joined +
                                     "); two at most read as one design."));
    }
}

}  // namespace

std::vector<ReviewIssue> check(const ReviewInput& input, const Measures& measures) {
    const TitleMeasure& measure = titleMeasure(measures);
    const double content = input.content();
    const OutputAspect canvas = input.aspect;
    const auto samplesOf = [&](OutputAspect a) {
        const auto found = input.device.find(a);
        return found == input.device.end() ? std::vector<DeviceSample>{} : found->second;
    };

    std::vector<ReviewIssue> out;
    pacingIssues(input, out);
    append(out, titleTiming(input.titles, content, canvas, measure));
    append(out, calloutTiming(input.callouts, input.taps, content, canvas));

    const auto shapeIssues = [&](OutputAspect shape, bool dropSmallCaptions) {
        const std::vector<DeviceSample> samples = samplesOf(shape);
        append(out, titlePlacement(input.titles, shape, content, canvas, samples, measure));
        append(out, calloutsOverTitles(input, shape, measures));
        std::vector<ReviewIssue> captions =
            captionIssues(input.captions, shape, input.trimStart, canvas, measures.captionLayers);
        if (dropSmallCaptions)
            std::erase_if(captions, [](const ReviewIssue& i) { return i.kind == ReviewIssue::Kind::captionsSmall; });
        append(out, std::move(captions));
        append(out, edgeIssues(samples, shape, canvas, {}));
    };
    if (input.canvasExported) shapeIssues(canvas, false);

    // Each further shape once, by raw value.
    std::vector<OutputAspect> others;
    for (OutputAspect a : input.otherAspects)
        if (a != canvas && std::find(others.begin(), others.end(), a) == others.end()) others.push_back(a);
    std::sort(others.begin(), others.end(), [](OutputAspect a, OutputAspect b) { return rawValue(a) < rawValue(b); });
    for (OutputAspect shape : others) shapeIssues(shape, input.canvasExported);

    std::stable_sort(out.begin(), out.end(), [](const ReviewIssue& a, const ReviewIssue& b) {
        if (a.start != b.start) return a.start < b.start;
        return rawValue(a.kind) < rawValue(b.kind);
    });
    return out;
}

}  // namespace ostrel::Review

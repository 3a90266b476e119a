#include "OstrelKit/analysis/ReviewCaptions.h"

#include <algorithm>
#include <cmath>

#include "OstrelKit/analysis/ReviewDevice.h"
#include "OstrelKit/platform/TextUnits.h"

namespace ostrel::Review {

namespace {

bool bandFits(const CaptionBand& band, const Rect& safe) {
    return band.top >= safe.y - 0.004 && band.bottom <= maxY(safe) + 0.004;
}

ReviewIssue captionIssue(ReviewIssue::Kind kind, const ClosedRange& span, OutputAspect aspect, std::string message) {
    ReviewIssue issue;
    issue.kind = kind;
    issue.start = span.lower;
    issue.end = span.upper;
    issue.target = ReviewIssue::Target{ReviewIssue::Target::Kind::captions, {}};
    issue.aspect = aspect;
    issue.message = std::move(message);
    return issue;
}

}  // namespace

std::optional<CaptionBand> captionExtent(const CaptionTrack& track, OutputAspect aspect,
                                         std::optional<CaptionPosition> position, const CaptionLayers& layers) {
    if (!track.enabled || track.cues.empty() || !layers) return std::nullopt;
    CaptionTrack copy = track;
    if (position) copy.style.position = *position;
    // The two longest cues decide the band.
    std::vector<std::pair<size_t, const CaptionCue*>> bySize;
    for (const CaptionCue& c : track.cues) bySize.emplace_back(TextUnits::characterCount(c.text), &c);
    std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    copy.cues.clear();
    for (size_t i = 0; i < bySize.size() && i < 2; ++i) copy.cues.push_back(*bySize[i].second);

    const std::vector<OverlayLayer> drawn = layers(copy, frame(aspect));
    if (drawn.empty()) return std::nullopt;
    float size = drawn[0].size;
    for (const OverlayLayer& l : drawn) size = std::fmax(size, l.size);
    const double y = drawn[0].y;
    return CaptionBand{y - 0.4 * double(size), y + 0.4 * double(size)};
}

std::vector<ReviewIssue> captionIssues(const CaptionTrack& track, OutputAspect aspect, double trimStart,
                                       std::optional<OutputAspect> canvas, const CaptionLayers& layers) {
    using Kind = ReviewIssue::Kind;
    std::vector<ReviewIssue> out;
    if (!track.enabled || track.cues.empty()) return out;
    const CaptionCue* earliest = &track.cues[0];
    double lastEnd = track.cues[0].end;
    for (const CaptionCue& c : track.cues) {
        if (c.start < earliest->start) earliest = &c;
        lastEnd = std::fmax(lastEnd, c.end);
    }
    // Captions that are all over before the video starts never show.
    if (lastEnd <= trimStart) return out;
    const ClosedRange span{std::fmax(earliest->start - trimStart, 0.0), lastEnd - trimStart};

    if (track.style.size < 0.0295f)
        out.push_back(captionIssue(Kind::captionsSmall, span, aspect, "The captions are too small to read on a phone."));
    const auto band = captionExtent(track, aspect, std::nullopt, layers);
    if (!band) return out;
    const std::string prefix = shapePrefix(aspect, canvas);
    if (aspect == OutputAspect::portrait) {
        if (band->top < 0.096 || band->bottom > 0.804)
            out.push_back(captionIssue(Kind::captionsCovered, span, aspect,
                                       prefix + "Reels, TikTok and Shorts cover the " +
                                           (band->top < socialBands.top ? "top" : "bottom") +
                                           " of a 9:16 video, where the captions are."));
        return out;
    }
    if (!bandFits(*band, safeArea(aspect)))
        out.push_back(captionIssue(Kind::captionsNearEdge, span, aspect,
                                   prefix + "The captions are close to the edge of the frame."));
    return out;
}

CaptionPlacement placeCaptions(const CaptionTrack& track, OutputAspect aspect, const CaptionLayers& layers) {
    if (!track.enabled || track.cues.empty()) return {track, false};
    const CaptionPosition own = track.style.position;
    const Rect safe = safeArea(aspect);
    const auto band = captionExtent(track, aspect, own, layers);
    if (!band || bandFits(*band, safe)) return {track, false};
    using enum CaptionPosition;
    const std::vector<CaptionPosition> tries =
        own == top ? std::vector{middle, lowerThird} : std::vector{lowerThird, middle, top};
    for (CaptionPosition p : tries) {
        if (p == own) continue;
        const auto there = captionExtent(track, aspect, p, layers);
        if (there && !bandFits(*there, safe)) continue;
        CaptionPlacement placed{track, true};
        placed.track.style.position = p;
        return placed;
    }
    return {track, false};
}

std::vector<ClosedRange> deviceAtEdge(const std::vector<DeviceSample>& samples, const std::vector<ClosedRange>& except) {
    std::vector<const DeviceSample*> kept;
    for (const DeviceSample& s : samples) {
        const bool ignored =
            std::any_of(except.begin(), except.end(), [&](const ClosedRange& r) { return r.contains(s.time); });
        if (!ignored) kept.push_back(&s);
    }
    std::stable_sort(kept.begin(), kept.end(), [](auto a, auto b) { return a->time < b->time; });

    std::vector<ClosedRange> out;
    bool running = false;
    ClosedRange run;
    const auto close = [&] {
        if (running && run.upper - run.lower >= 0.75) out.push_back(run);
        running = false;
    };
    for (const DeviceSample* s : kept) {
        if (!grazes(*s)) {
            close();
        } else if (running && s->time - run.upper <= 0.3) {
            run.upper = s->time;
        } else {
            close();
            run = {s->time, s->time};
            running = true;
        }
    }
    close();
    return out;
}

std::vector<ReviewIssue> edgeIssues(const std::vector<DeviceSample>& samples, OutputAspect aspect,
                                    OutputAspect canvas, const std::vector<ClosedRange>& busy) {
    std::vector<ReviewIssue> out;
    const std::string message = shapePrefix(aspect, canvas) +
                                "The device just runs off the edge of the frame here, which reads as a mistake: "
                                "give it room, or crop it well past the edge.";
    for (const ClosedRange& span : deviceAtEdge(samples, busy)) {
        ReviewIssue issue;
        issue.kind = ReviewIssue::Kind::deviceAtEdge;
        issue.start = span.lower;
        issue.end = span.upper;
        issue.aspect = aspect;
        issue.message = message;
        out.push_back(std::move(issue));
    }
    return out;
}

}  // namespace ostrel::Review

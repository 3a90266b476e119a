#include "OstrelKit/analysis/ReviewFixes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "OstrelKit/analysis/ReviewCaptions.h"
#include "OstrelKit/analysis/ReviewPacing.h"
#include "OstrelKit/analysis/TitleFixes.h"

namespace ostrel::Review {

namespace {

// The typefaces of titles and captions alone.
std::vector<std::string> typefacesOf(const std::vector<Title>& titles, const CaptionTrack& captions) {
    ReviewInput in;
    in.titles = titles;
    in.captions = captions;
    return typefaces(in);
}

}  // namespace

std::optional<GestureCutFix> fixGestureCuts(const ReviewInput& input, double recordingLength) {
    if (!input.edits) return std::nullopt;
    const std::vector<GestureCut> cuts = gestureCuts(input);
    if (cuts.empty()) return std::nullopt;
    GestureCutFix fix{*input.edits, 0};
    auto& segments = fix.edits.segments;
    for (const GestureCut& cut : cuts) {
        const size_t b = size_t(cut.boundary);
        if (b + 1 >= segments.size()) continue;
        // Every gesture across the join counts, not only the one found.
        std::optional<double> lastUpper, firstLower;
        for (const ClosedRange& g : input.gestures)
            if (g.lower < segments[b].sourceEnd && segments[b].sourceEnd < g.upper)
                lastUpper = lastUpper ? std::fmax(*lastUpper, g.upper) : g.upper;
        bool changed = false;
        if (lastUpper) changed = fix.edits.trim(int(b), std::nullopt, *lastUpper + 0.25, recordingLength);
        for (const ClosedRange& g : input.gestures)
            if (g.lower < segments[b + 1].sourceStart && segments[b + 1].sourceStart < g.upper)
                firstLower = firstLower ? std::fmin(*firstLower, g.lower) : g.lower;
        if (firstLower)
            changed = fix.edits.trim(int(b + 1), std::fmax(*firstLower - 0.25, 0.0), std::nullopt, recordingLength) ||
                      changed;
        if (changed) ++fix.fixed;
    }
    if (fix.fixed == 0) return std::nullopt;
    return fix;
}

ZoomFix fixZooms(const std::vector<CameraShot>& shots, double content) {
    ZoomFix fix{shots, 0};
    for (size_t j = 0; j < fix.shots.size(); ++j) {
        CameraShot& shot = fix.shots[j];
        if (shot.isDevice() || shot.kind == CameraMoveKind::keyframes || !(shot.duration < 1.19)) continue;
        double next = content;
        bool found = false;
        for (size_t k = 0; k < fix.shots.size(); ++k) {
            const CameraShot& other = fix.shots[k];
            if (k == j || other.isDevice() || !(other.start > shot.start + 0.01)) continue;
            next = found ? std::fmin(next, other.start) : other.start;
            found = true;
        }
        const double d = std::fmin(std::fmin(content, next) - shot.start, briefZoom);
        // No room before the next camera move or the end: leave it.
        if (shot.duration + 0.05 < d) {
            shot.duration = d;
            ++fix.lengthened;
        }
    }
    return fix;
}

std::optional<TypefaceFix> fixTypefaces(const std::vector<Title>& titles, const CaptionTrack& captions) {
    const std::vector<std::string> all = typefacesOf(titles, captions);
    if (all.size() < 3) return std::nullopt;
    CaptionTrack none;
    none.enabled = true;
    const std::vector<std::string> titleFonts = typefacesOf(titles, none);
    if (titleFonts.empty()) return std::nullopt;
    const std::string& main = titleFonts.front();

    std::vector<std::string> keep{main};
    const auto add = [&](const std::string& name) {
        if (std::find(keep.begin(), keep.end(), name) == keep.end()) keep.push_back(name);
    };
    if (captions.enabled && !captions.cues.empty()) add(captions.style.font);
    for (const std::string& name : all)
        if (keep.size() < 2) add(name);

    TypefaceFix fix{titles, 0};
    for (Title& t : fix.titles) {
        if (t.isPicture() || std::find(keep.begin(), keep.end(), t.font) != keep.end()) continue;
        t.font = main;
        ++fix.changed;
    }
    if (fix.changed == 0) return std::nullopt;
    return fix;
}

CaptionFix fixCaptions(const CaptionTrack& track, OutputAspect aspect, const CaptionLayers& layers) {
    if (!track.enabled || track.cues.empty()) return {track, false, false};
    CaptionTrack enlarged = track;
    // Just under the floor, so captions at the floor itself stay.
    const bool small = enlarged.style.size < 0.0295f;
    if (small) enlarged.style.size = captionFloor;
    CaptionPlacement where = placeCaptions(enlarged, aspect, layers);
    return {std::move(where.track), small, where.moved};
}

ShapeFit fitToShape(const std::vector<Title>& titles, const CaptionTrack& captions, OutputAspect aspect,
                    const std::vector<DeviceSample>& device, const Measures& measures) {
    const TitleMeasure& measure = titleMeasure(measures);
    const double unbounded = std::numeric_limits<double>::infinity();
    ShapeFit fit;
    fit.titles = titles;
    for (size_t i = 0; i < fit.titles.size(); ++i) {
        if (!placed(fit.titles[i])) continue;
        std::vector<Title> others;
        for (size_t j = 0; j < fit.titles.size(); ++j)
            if (j != i) others.push_back(fit.titles[j]);
        const Placement p = place(fit.titles[i], aspect, unbounded, device, others, measure);
        if (p.moved || p.cleared) ++fit.movedTitles;
    }
    CaptionPlacement c = placeCaptions(captions, aspect, measures.captionLayers);
    fit.captions = std::move(c.track);
    fit.movedCaptions = c.moved;
    return fit;
}

std::vector<ClosedRange> deadAirCuts(const ReviewInput& input, double budget) {
    std::vector<ClosedRange> candidates;
    for (const ClosedRange& d : deadStretches(input)) {
        // A stretch that opens the video keeps less before its cut.
        const double keep = d.lower < 0.05 ? 0.25 : leadKeep;
        if ((d.upper - keep) - (d.lower + keep) > 0.1) candidates.push_back({d.lower + keep, d.upper - keep});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const ClosedRange& a, const ClosedRange& b) {
        return a.upper - a.lower > b.upper - b.lower;
    });
    std::vector<ClosedRange> cuts;
    for (const ClosedRange& c : candidates) {
        if (!(budget > 0.1)) break;
        const double length = std::fmin(budget, c.upper - c.lower);
        const double middle = (c.lower + c.upper) / 2;
        cuts.push_back({middle - length / 2, middle + length / 2});
        budget -= length;
    }
    std::stable_sort(cuts.begin(), cuts.end(), [](const ClosedRange& a, const ClosedRange& b) { return a.lower < b.lower; });
    return cuts;
}

}  // namespace ostrel::Review

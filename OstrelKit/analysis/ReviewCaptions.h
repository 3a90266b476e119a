#pragma once
// The review's caption and device-edge checks: the band the captions take in
// a shape, captions too small, under the social apps' bands or near the
// edge, moving captions to a position that fits, and the stretches where the
// device just runs off the frame.
#include <optional>
#include <vector>

#include "OstrelKit/analysis/ReviewMeasures.h"

namespace ostrel::Review {

struct CaptionBand {
    double top = 0;  // frame fractions, top <= bottom
    double bottom = 0;
    bool operator==(const CaptionBand&) const = default;
};

// The band the two longest cues take when drawn in the shape's review frame
// at `position` (none: the track's own); none for a disabled or empty track
// or when nothing is drawn.
std::optional<CaptionBand> captionExtent(const CaptionTrack& track, OutputAspect aspect,
                                         std::optional<CaptionPosition> position, const CaptionLayers& layers);

// captionsSmall, then captionsCovered (9:16) or captionsNearEdge, over the
// span the cues show in; none for a disabled or empty track, or one whose
// cues all end by the trim start.
std::vector<ReviewIssue> captionIssues(const CaptionTrack& track, OutputAspect aspect, double trimStart,
                                       std::optional<OutputAspect> canvas, const CaptionLayers& layers);

struct CaptionPlacement {
    CaptionTrack track;
    bool moved = false;
    bool operator==(const CaptionPlacement&) const = default;
};
// The captions at the first other standard position whose band fits the
// safe area when theirs does not (never the bottom); unchanged when they fit
// or nothing does.
CaptionPlacement placeCaptions(const CaptionTrack& track, OutputAspect aspect, const CaptionLayers& layers);

// Runs of samples (outside the ignored spans) in which the device grazes a
// frame edge, joined across gaps of 0.3 s at most, lasting 0.75 s or more.
std::vector<ClosedRange> deviceAtEdge(const std::vector<DeviceSample>& samples, const std::vector<ClosedRange>& except);

// One deviceAtEdge issue per such run.
std::vector<ReviewIssue> edgeIssues(const std::vector<DeviceSample>& samples, OutputAspect aspect,
                                    OutputAspect canvas, const std::vector<ClosedRange>& busy);

}  // namespace ostrel::Review

#pragma once
// The review's title checks: too brief, too small or on top of each other
// (timing, the same in every shape), and off the frame, under the social
// apps' bands, near the edge, on the device or beside a device turned away
// (placement, per shape).
#include <optional>
#include <vector>

#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/timeline/TitleMeasure.h"

namespace ostrel::Review {

// titleBrief then titleSmall for each title with text that starts in the
// content, in input order, then titlesOverlap for each pair by start.
std::vector<ReviewIssue> titleTiming(const std::vector<Title>& titles, double content, OutputAspect aspect,
                                     const TitleMeasure& measure);

// For each placed title in the content: at most one frame issue, then
// titleOnDevice, then deviceTurnedAway. Messages of a shape other than the
// canvas begin "Exported in <shape>: ".
std::vector<ReviewIssue> titlePlacement(const std::vector<Title>& titles, OutputAspect aspect, double content,
                                        std::optional<OutputAspect> canvas, const std::vector<DeviceSample>& device,
                                        const TitleMeasure& measure);

}  // namespace ostrel::Review

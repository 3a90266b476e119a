#pragma once
// The review's callout checks and their repair: callouts up too briefly to
// read, callouts that stay past a tap (the screen usually changes on one),
// labels that land on a title or have no room beside the device; the repair
// ends callouts after their tap, lengthens brief ones and moves labels to a
// side where they are clear.
#include <vector>

#include "OstrelKit/analysis/ReviewMeasures.h"

namespace ostrel::Review {

// calloutBrief then calloutAfterTap for each callout that starts in the
// content, in the callouts' order; `taps` in content time, any order.
std::vector<ReviewIssue> calloutTiming(const std::vector<Callout>& callouts, const std::vector<double>& taps,
                                       double content, OutputAspect aspect);

// At most one of calloutOverTitle or calloutOnDevice per labelled callout,
// from the device samples of `aspect`; none without samples.
std::vector<ReviewIssue> calloutsOverTitles(const ReviewInput& input, OutputAspect aspect, const Measures& measures);

// Whether the label lies mostly over the device body in half or more of the
// samples taken while the callout is visible.
bool labelOnDevice(const Callout& callout, OutputAspect aspect, const std::vector<DeviceSample>& device,
                   const ReviewInput& input, const LabelRect& labelRect);

// The callouts sorted by start, each ended just after its first tap,
// lengthened to its reading time and moved to a clear side in the input's
// own shape; only start, duration and side change.
CalloutFixes fixCallouts(const ReviewInput& input, const Measures& measures);

}  // namespace ostrel::Review

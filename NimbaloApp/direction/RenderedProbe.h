#pragma once
// The director's probe over a renderer of its own, set up as the export
// draws the project: it owns everything it reads, so a worker may ask it
// while the preview goes on drawing. The renderer is made on first use.
#include <vector>

#include "NimbaloApp/direction/DirectorPlan.h"
#include "NimbaloApp/direction/Polish.h"
#include "NimbaloApp/direction/ProjectReview.h"
#include "OstrelKit/project/ExportOptions.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

// `sweepTimes`: the content times a sweep samples; `offLanes`: the lanes
// switched off, whose shots do not show. A renderer that cannot be made
// answers no samples and no points.
DirectorProbe renderedProbe(ostrel::Footage footage, ostrel::ExportOptions options,
                            std::vector<ostrel::TrackLane> offLanes, std::vector<double> sweepTimes);
// The same for the review: the project's own shots, the device sampled at
// `sampleTimes`, recording points under frame points at content times.
ProjectReview::Probe renderedReviewProbe(ostrel::Footage footage, ostrel::ExportOptions options,
                                         std::vector<ostrel::TrackLane> offLanes, std::vector<double> sampleTimes);
// The same for polish's device trials: any look and shots in place of the
// project's, the device sampled at `sampleTimes`.
Polish::Trials renderedTrials(ostrel::Footage footage, ostrel::ExportOptions options,
                              std::vector<ostrel::TrackLane> offLanes, std::vector<double> sampleTimes);

}  // namespace nimbalo

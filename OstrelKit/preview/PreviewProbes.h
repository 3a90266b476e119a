#pragma once
// Where things are in the rendered picture, answered by the preview's own
// renderer so that every answer matches what the preview shows, and plain
// pictures of the loaded recording read back for the editor's views.
#include <optional>
#include <utility>
#include <vector>

#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/preview/PreviewExtras.h"
#include "OstrelKit/preview/PreviewState.h"
#include "OstrelKit/records/OutputChoices.h"

namespace ostrel {

class PreviewProbes {
public:
    PreviewProbes(PreviewState& state, const PreviewExtras& extras);
    PreviewProbes(const PreviewProbes&) = delete;
    PreviewProbes& operator=(const PreviewProbes&) = delete;

    // Frame point to the recording point on the primary screen, at the playhead.
    std::optional<std::pair<float, float>> screenPoint(double x, double y);
    std::optional<std::pair<float, float>> screenPoint(double contentTime, float x, float y);
    // Recording point on the primary screen to the frame point, at the playhead.
    std::optional<Point> framePoint(float x, float y);
    std::optional<Point> framePoint(double contentTime, float x, float y);
    std::optional<float> focusAt(float x, float y);
    std::optional<Point> extraFramePoint(const Uuid& trackID, float x, float y);
    std::optional<std::pair<float, float>> extraScreenPoint(const Uuid& trackID, double x, double y);
    // The device's screen and body corners at content times; times whose
    // outline is not whole are left out.
    std::vector<DeviceSample> deviceSamples(const std::vector<double>& contentTimes, OutputAspect aspect);
    // Plain upright pictures of the loaded recording at timeline times,
    // within maxSize on each side; none where a picture cannot be read.
    std::vector<PreviewPicture> videoFrames(const std::vector<double>& times, int maxSize) const;
    // The same pictures decoded on the workers, back on this thread; ends
    // with Cancelled once `token` is, or the preview is torn down.
    Task<std::vector<PreviewPicture>> videoFrames(std::vector<double> times, int maxSize, CancelToken token);

private:
    double contentOutputTime(double contentTime) const;

    PreviewState& s_;
    const PreviewExtras& extras_;
};

}  // namespace ostrel

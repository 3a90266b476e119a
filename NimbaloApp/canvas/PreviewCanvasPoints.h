#pragma once
// The canvas's points answered by a window's live preview: where a stage
// point lies on the recorded screen and back, and the focus under a point,
// all from the preview's renderer at the playhead. Without its renderer
// every answer is none.
#include <optional>

#include "NimbaloApp/model/EditingPorts.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo {

class PreviewCanvasPoints final : public CanvasPoints {
public:
    explicit PreviewCanvasPoints(ostrel::PreviewQuery& preview) : preview_(preview) {}

    std::optional<float> focusAt(float x, float y) override;
    std::optional<Point> screenPoint(double x, double y) override;
    // `at` is a timeline time.
    std::optional<Point> framePoint(double at, double x, double y) override;

private:
    ostrel::PreviewQuery& preview_;
};

}  // namespace nimbalo

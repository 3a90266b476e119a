#pragma once
// The posing overlays' points answered by a window's live preview at its
// playhead; without its renderer every answer is none.
#include <optional>

#include "NimbaloApp/posing/PosingPoints.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo {

class PreviewPosingPoints final : public PosingPoints {
public:
    explicit PreviewPosingPoints(ostrel::PreviewQuery& preview) : preview_(preview) {}

    std::optional<QPointF> framePoint(double x, double y) override;
    std::optional<QPointF> extraFramePoint(const ostrel::Uuid& track, double x, double y) override;
    std::optional<QPointF> framePointAt(double time, double x, double y) override;

private:
    ostrel::PreviewQuery& preview_;
};

}  // namespace nimbalo

#pragma once
// The posing overlays' points answered by a window's live preview
// controller at its playhead; without the controller (gone) or its
// renderer every answer is none.
#include <memory>

#include "NimbaloApp/posing/PosingPoints.h"

namespace ostrel {
class PreviewController;
}

namespace nimbalo {

class PreviewPosingPoints final : public PosingPoints {
public:
    explicit PreviewPosingPoints(std::weak_ptr<ostrel::PreviewController> controller)
        : controller_(std::move(controller)) {}

    std::optional<QPointF> framePoint(double x, double y) override;
    std::optional<QPointF> extraFramePoint(const ostrel::Uuid& track, double x, double y) override;
    std::optional<QPointF> framePointAt(double time, double x, double y) override;

private:
    std::weak_ptr<ostrel::PreviewController> controller_;
};

}  // namespace nimbalo

#pragma once
// The canvas's points answered by a window's live preview controller: where
// a stage point lies on the recorded screen and back, and the focus under a
// point, all from the controller's renderer at the playhead. Without the
// controller (gone) or its renderer every answer is none.
#include <memory>

#include "NimbaloApp/editing/EditingPorts.h"

namespace ostrel {
class PreviewController;
}

namespace nimbalo {

class PreviewCanvasPoints final : public CanvasPoints {
public:
    explicit PreviewCanvasPoints(std::weak_ptr<ostrel::PreviewController> controller)
        : controller_(std::move(controller)) {}

    std::optional<float> focusAt(float x, float y) override;
    std::optional<Point> screenPoint(double x, double y) override;
    // `at` is a timeline time.
    std::optional<Point> framePoint(double at, double x, double y) override;

private:
    std::weak_ptr<ostrel::PreviewController> controller_;
};

}  // namespace nimbalo

#include "NimbaloApp/timeline/WindowAxis.h"

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/ControllerPreview.h"
#include "OstrelKit/preview/Preview.h"

namespace nimbalo {

AxisPreview::Watch controllerWatch(ostrel::PreviewController& controller, AppModel& model) {
    return watchValues({controller.bindableTime(), controller.bindableIsPlaying(), controller.bindableTrimStart(),
                        controller.bindableTrimEnd(), controller.bindableDuration(), model.bindableCards()});
}

AxisPreview windowAxis(AppModel& model) {
    const auto controller = ControllerPreview::controllerOf(model.preview());
    if (!controller) return AxisPreview(model.preview());
    // The watch keeps the controller whose values it hears.
    auto watch = controllerWatch(*controller, model);
    auto spans = watchValues({controller->bindableTrimStart(), controller->bindableTrimEnd(),
                              controller->bindableDuration(), model.bindableCards()});
    return AxisPreview(
        model.preview(), [controller, watch](std::function<void()> changed) { return watch(std::move(changed)); },
        [controller, spans](std::function<void()> changed) { return spans(std::move(changed)); });
}

}  // namespace nimbalo

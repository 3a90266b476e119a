#pragma once
// The time axis of a window: its model's preview seen as an AxisPreview,
// watching the real controller's playhead, play state, trim and length and
// the model's cards (whose lengths move display and output times). A
// model whose preview is no controller (a test's fake) gets no watch.
#include "NimbaloApp/timeline/AxisPreview.h"

namespace ostrel {
class PreviewController;
}

namespace nimbalo {

class AppModel;

AxisPreview::Watch controllerWatch(ostrel::PreviewController& controller, AppModel& model);
AxisPreview windowAxis(AppModel& model);

}  // namespace nimbalo

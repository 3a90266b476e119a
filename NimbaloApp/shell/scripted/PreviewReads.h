#pragma once
// What the scripted checks read of the live preview beyond the model's view
// of it: whether its music player runs. A test's fake preview has none.
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/ControllerPreview.h"
#include "OstrelKit/preview/Preview.h"

namespace nimbalo::ShotScript {

// The music player's rate, not a sound device: it holds without one.
inline bool musicPlaying(AppModel& model) {
    const auto controller = ControllerPreview::controllerOf(model.preview());
    return controller && controller->isMusicPlaying();
}

}  // namespace nimbalo::ShotScript

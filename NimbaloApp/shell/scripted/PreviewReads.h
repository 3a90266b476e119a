#pragma once
// What the scripted checks read of the live preview beyond the model's view
// of it: whether its music player runs. A test's fake preview has none.
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo::ShotScript {

// The music player's rate, not a sound device: it holds without one.
inline bool musicPlaying(AppModel& model) { return model.readBack().isMusicPlaying(); }

}  // namespace nimbalo::ShotScript

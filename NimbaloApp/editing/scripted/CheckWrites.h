#pragma once
// The sound, crop and card writes the scripted checks make, each one change
// of the whole property through the model's setter, as the inspector's
// controls make them.
#include <functional>

#include "OstrelKit/timeline/AudioSettings.h"
#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/timeline/Censor.h"

namespace nimbalo {
class AppModel;
}

namespace nimbalo::CheckWrites {

void editAudio(AppModel& model, const std::function<void(ostrel::AudioSettings&)>& change);
void editCrop(AppModel& model, const std::function<void(ostrel::CropSettings&)>& change);
// Hands the cards to the preview with the titles.
void editCards(AppModel& model, const std::function<void(ostrel::CardSettings&)>& change);

}  // namespace nimbalo::CheckWrites

#include "NimbaloApp/editing/inspection/MusicReplacement.h"

#include "NimbaloApp/editing/items/ItemEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Prompter.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo::MusicTrack {

void replace(AppModel& model, ItemEdits& items) {
    using ostrel::AudioLane;
    if (model.refuseLocked(ostrel::trackLane(AudioLane::music)) || !model.prompter()) return;
    const auto chosen = model.prompter()->open({FileKinds::audio, "Choose a music track", {}, {}, false});
    if (chosen.empty()) return;
    const size_t before = model.audio().clips.size();
    // The addition makes the step's checkpoint; the old track leaves before
    // the watch records its end.
    items.addAudio({chosen.front()}, AudioLane::music);
    if (model.audio().clips.size() == before) return;
    model.updateAudio([](ostrel::AudioSettings& a) { a.music.reset(); });
}

}  // namespace nimbalo::MusicTrack

#include "NimbaloApp/editing/inspection/MusicTrack.h"

#include "NimbaloApp/editing/items/ItemEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/model/Prompter.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo::MusicTrack {

namespace {

// Kept by the window's tasks, which end before the model and its features go.
ostrel::Task<> replaceMusicTask(AppModel* model, ItemEdits* items, ostrel::CancelToken token) {
    using ostrel::AudioLane;
    const OpenPanel panel{FileKinds::audio, "Choose a music track", {}, {}, false};
    const auto chosen = co_await model->prompter()->openedOne(panel, token);
    if (!chosen) co_return;
    const size_t before = model->audio().clips.size();
    // The addition makes the step's checkpoint; the old track leaves before
    // the watch records its end.
    items->addAudio({*chosen}, AudioLane::music);
    if (model->audio().clips.size() == before) co_return;
    model->updateAudio([](ostrel::AudioSettings& a) { a.music.reset(); });
}

}  // namespace

void replace(AppModel& model, ItemEdits& items) {
    using ostrel::AudioLane;
    if (noticed(model, laneOpen(model, ostrel::trackLane(AudioLane::music))) || !model.prompter()) return;
    model.tasks().keep(replaceMusicTask(&model, &items, model.tasks().token()));
}

}  // namespace nimbalo::MusicTrack

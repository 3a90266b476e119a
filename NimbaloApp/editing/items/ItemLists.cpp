// The lists of timed items edited with every argument given: camera and
// device moves, audio clips and blur areas.
#include "NimbaloApp/editing/items/ItemEdits.h"

#include <utility>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

EditStatus ItemEdits::editShots(const ListEdit<ostrel::CameraShot>& edit) {
    auto next = editedList(model_.shots(), edit, "camera move");
    if (!next) return ostrel::fail(next.error());
    model_.setShots(std::move(next).value());
    return ostrel::Ok{};
}

void ItemEdits::setShots(std::vector<ostrel::CameraShot> shots) { model_.setShots(std::move(shots)); }

EditStatus ItemEdits::editAudioClips(const ListEdit<ostrel::AudioClip>& edit) {
    for (const ostrel::AudioClip& clip : edit.added)
        if (auto usable = soundUsable(clip.url); !usable) return usable;
    auto next = editedList(model_.audio().clips, edit, "audio clip");
    if (!next) return ostrel::fail(next.error());
    model_.updateAudio([&](ostrel::AudioSettings& a) { a.clips = std::move(next).value(); });
    for (const ostrel::AudioClip& clip : edit.added) loadAudioInfo(clip.url);
    return ostrel::Ok{};
}

void ItemEdits::setRecordingVolume(float volume) {
    model_.updateAudio([volume](ostrel::AudioSettings& a) { a.recordingVolume = volume; });
}

EditStatus ItemEdits::addCensor(ostrel::Censor censor) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::blur); !open) return open;
    model_.updateCensors([&](std::vector<ostrel::Censor>& list) { list.push_back(std::move(censor)); });
    model_.pushCensors();
    return ostrel::Ok{};
}

}  // namespace nimbalo

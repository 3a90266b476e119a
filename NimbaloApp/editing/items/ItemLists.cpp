// The lists of timed items edited with every argument given: camera and
// device moves, audio clips and blur areas.
#include "NimbaloApp/editing/items/ItemEdits.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

ostrel::TrackLane rowOf(const ostrel::CameraShot& shot) {
    return shot.isDevice() ? ostrel::TrackLane::device : ostrel::TrackLane::camera;
}

ostrel::TrackLane rowOf(const ostrel::AudioClip& clip) { return ostrel::trackLane(clip.lane); }

// Refused when an item the edit adds, changes or removes lies (or comes to
// lie) on a locked lane, in the edit's order.
template <class T>
EditStatus lanesOpen(const AppModel& model, const std::vector<T>& items, const ListEdit<T>& edit) {
    std::vector<T> touched = edit.added;
    for (const T& item : items) {
        const bool changed = std::any_of(edit.changed.begin(), edit.changed.end(),
                                         [&](const T& c) { return c.id == item.id; });
        const bool removed = std::find(edit.removed.begin(), edit.removed.end(), item.id) != edit.removed.end();
        if (changed || removed) touched.push_back(item);
    }
    touched.insert(touched.end(), edit.changed.begin(), edit.changed.end());
    for (const T& item : touched)
        if (auto open = laneOpen(model, rowOf(item)); !open) return open;
    return ostrel::Ok{};
}

}  // namespace

EditStatus ItemEdits::editShots(const ListEdit<ostrel::CameraShot>& edit) {
    if (auto open = lanesOpen(model_, model_.shots(), edit); !open) return open;
    auto next = editedList(model_.shots(), edit, "camera move");
    if (!next) return ostrel::fail(next.error());
    model_.setShots(std::move(next).value());
    return ostrel::Ok{};
}

EditStatus ItemEdits::editAudioClips(const ListEdit<ostrel::AudioClip>& edit) {
    if (auto open = lanesOpen(model_, model_.audio().clips, edit); !open) return open;
    for (const ostrel::AudioClip& clip : edit.added)
        if (auto usable = soundUsable(clip.url); !usable) return usable;
    auto next = editedList(model_.audio().clips, edit, "audio clip");
    if (!next) return ostrel::fail(next.error());
    model_.updateAudio([&](ostrel::AudioSettings& a) { a.clips = std::move(next).value(); });
    for (const ostrel::AudioClip& clip : edit.added) loadAudioInfo(clip.url);
    return ostrel::Ok{};
}

EditStatus ItemEdits::setRecordingVolume(float volume) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::video); !open) return open;
    model_.updateAudio([volume](ostrel::AudioSettings& a) { a.recordingVolume = volume; });
    return ostrel::Ok{};
}

EditStatus ItemEdits::addCensor(ostrel::Censor censor) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::blur); !open) return open;
    model_.updateCensors([&](std::vector<ostrel::Censor>& list) { list.push_back(std::move(censor)); });
    model_.pushCensors();
    return ostrel::Ok{};
}

}  // namespace nimbalo

#pragma once
// One member of the audio settings, or of one audio clip, written on its own,
// as the inspector's sliders and switches bound to it write it: one write,
// no undo step (the model records one after its quiet time).
#include <algorithm>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::AudioWrites {

template <class T>
void setSetting(AppModel& model, T ostrel::AudioSettings::*member, const T& value) {
    model.updateAudio([&](ostrel::AudioSettings& a) { a.*member = value; });
}

// Nothing when the clip is gone.
template <class T>
void setClipField(AppModel& model, const ostrel::Uuid& id, T ostrel::AudioClip::*member, const T& value) {
    ostrel::AudioSettings a = model.audio();
    const auto it = std::find_if(a.clips.begin(), a.clips.end(), [&](const ostrel::AudioClip& c) { return c.id == id; });
    if (it == a.clips.end()) return;
    (*it).*member = value;
    model.setAudio(a);
}

}  // namespace nimbalo::AudioWrites

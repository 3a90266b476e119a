#include "NimbaloApp/inspector/SoundKnobs.h"

#include <QPropertyNotifier>

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/items/AudioWrites.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::AudioFields {

using ostrel::AudioClip;
using ostrel::AudioSettings;

namespace {

Binding<float>::Watch clipAudioWatch(AppModel& model) {
    AppModel* m = &model;
    return [m](std::function<void()> changed) -> std::shared_ptr<void> {
        return std::make_shared<QPropertyNotifier>(m->bindableAudio().addNotifier(std::move(changed)));
    };
}

}  // namespace

const AudioClip* clip(const AudioSettings& audio, const ostrel::Uuid& id) {
    const auto it = std::find_if(audio.clips.begin(), audio.clips.end(), [&](const AudioClip& c) { return c.id == id; });
    return it == audio.clips.end() ? nullptr : &*it;
}

template <class T>
Binding<T> field(AppModel& model, const ostrel::Uuid& id, T AudioClip::* member, T fallback) {
    AppModel* m = &model;
    return Binding<T>(
        [m, id, member, fallback] {
            const AudioSettings a = m->audio();
            const AudioClip* c = clip(a, id);
            return c ? c->*member : fallback;
        },
        [m, id, member](const T& v) { AudioWrites::setClipField(*m, id, member, v); },
        clipAudioWatch(model));
}

template Binding<float> field(AppModel&, const ostrel::Uuid&, float AudioClip::*, float);
template Binding<double> field(AppModel&, const ostrel::Uuid&, double AudioClip::*, double);
template Binding<bool> field(AppModel&, const ostrel::Uuid&, bool AudioClip::*, bool);

Binding<float> seconds(AppModel& model, const ostrel::Uuid& id, double AudioClip::* member) {
    const Binding<double> whole = field<double>(model, id, member, 0.0);
    return Binding<float>([whole] { return float(whole.get()); }, [whole](const float& v) { whole.set(double(v)); },
                          clipAudioWatch(model));
}

float shownSpeed(double speed) {
    if (!std::isfinite(speed)) return 1;
    return float(std::clamp(speed, 0.25, 4.0));
}

Binding<float> speed(AppModel& model, const ostrel::Uuid& id) {
    // Bound directly like the volume: a checkpoint per movement would flush the history.
    const Binding<double> whole = field<double>(model, id, &AudioClip::speed, 1.0);
    return Binding<float>([whole] { return shownSpeed(whole.get()); }, [whole](const float& v) { whole.set(double(v)); },
                          clipAudioWatch(model));
}

bool muted(float volume) { return volume == 0; }

float volumeWritten(bool mute) { return mute ? 0 : kUnmutedVolume; }

ValueRange startsRange(double trimStart, double trimEnd) { return {0, float(std::max(trimEnd - trimStart, 0.1))}; }

ValueRange fromRange(std::optional<double> fileLength) {
    return {0, fileLength ? float(std::max(*fileLength, 1.0)) : 60.0f};
}

std::string fileName(const std::filesystem::path& url) { return url.stem().string(); }

Binding<float> musicVolume(AppModel& model) {
    AppModel* m = &model;
    return Binding<float>([m] { return m->audio().musicVolume; },
                          [m](const float& v) { AudioWrites::setSetting(*m, &AudioSettings::musicVolume, v); },
                          clipAudioWatch(model));
}

Binding<float> musicFade(AppModel& model, double AudioSettings::* member) {
    AppModel* m = &model;
    return Binding<float>([m, member] { return float(m->audio().*member); },
                          [m, member](const float& v) { AudioWrites::setSetting(*m, member, double(v)); },
                          clipAudioWatch(model));
}

}  // namespace nimbalo::AudioFields

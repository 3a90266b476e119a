#pragma once
// The audio pages' readings and writes: a clip's field bound by id (found
// afresh on every read and write, a fallback once it is gone), the speed
// the slider is handed, the timing ranges, the mute rule, and the music
// track's fields. The bindings write the field in place and make no step:
// the model's watch makes one of a drag.
#include <optional>
#include <string>

#include "NimbaloApp/inspector/SliderFormat.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/AudioSettings.h"

namespace nimbalo {

class AppModel;

namespace AudioFields {

// What switching "Mute" off restores, whatever the volume was before.
inline constexpr float kUnmutedVolume = 0.8f;
inline constexpr ValueRange kVolumeRange{0, 1.5f};
inline constexpr ValueRange kSpeedRange{0.5f, 2.0f};
inline constexpr ValueRange kFadeInRange{0, 5};
inline constexpr ValueRange kFadeOutRange{0, 6};
inline constexpr ValueRange kMusicVolumeRange{0, 1};
inline constexpr ValueRange kMusicFadeRange{0, 5};

const ostrel::AudioClip* clip(const ostrel::AudioSettings& audio, const ostrel::Uuid& id);

// A field of the clip with `id`; `fallback` once no clip has it, when writes are dropped.
template <class T>
Binding<T> field(AppModel& model, const ostrel::Uuid& id, T ostrel::AudioClip::* member, T fallback);
// A seconds field as the sliders see it; 0 once the clip is gone.
Binding<float> seconds(AppModel& model, const ostrel::Uuid& id, double ostrel::AudioClip::* member);
// The speed as the slider is handed it: within 0.25...4, 1 when not finite.
Binding<float> speed(AppModel& model, const ostrel::Uuid& id);
float shownSpeed(double speed);

bool muted(float volume);
float volumeWritten(bool mute);

// "Starts": the trimmed length, at least 0.1.
ValueRange startsRange(double trimStart, double trimEnd);
// "From": the file's length (at least 1) once known, else a minute.
ValueRange fromRange(std::optional<double> fileLength);

// The file's name without its extension.
std::string fileName(const std::filesystem::path& url);

// The music track's fields, written straight into the model's audio.
Binding<float> musicVolume(AppModel& model);
Binding<float> musicFade(AppModel& model, double ostrel::AudioSettings::* member);

}  // namespace AudioFields

}  // namespace nimbalo

#pragma once
// The sound of a project: the recording's own sound, audio clips on the
// timeline and a music file. Initial values are the ones every new project,
// export and preview starts from.
#include <cstdint>
#include <filesystem>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Uuid.h"

namespace ostrel {

// Stored by its integer raw value.
enum class AudioLane : uint8_t { music = 0, voice = 1, effects = 2 };

std::string_view title(AudioLane lane);
std::span<const AudioLane> allAudioLanes();
std::optional<AudioLane> audioLane(int64_t raw);

struct AudioClip {
    Uuid id = Uuid::random();
    std::filesystem::path url;  // no initial value: given by the maker
    AudioLane lane = AudioLane::music;
    double start = 0;
    double sourceIn = 0;
    std::optional<double> duration;
    float volume = 0.8f;
    double fadeIn = 0;
    double fadeOut = 0;
    bool loop = false;
    bool duck = false;
    double speed = 1.0;

    static AudioClip make(std::filesystem::path url, AudioLane lane, double start);
    // The rate it plays at: speed within 0.25...4, 1 when not finite.
    double rate() const;
    // The file's name without its last extension ("Theme.song.m4a" gives "Theme.song").
    std::string name() const;

    bool operator==(const AudioClip&) const = default;
};

struct AudioSettings {
    float recordingVolume = 1.0f;
    std::vector<AudioClip> clips;
    std::optional<std::filesystem::path> music;
    float musicVolume = 0.8f;
    double musicFadeIn = 0.5;
    double musicFadeOut = 1.5;
    double musicOffset = 0;
    bool duck = true;

    // The music file of older projects as a looping clip with a new id; none without one.
    std::optional<AudioClip> legacyMusicClip() const;
    // The legacy music clip, if any, then `clips`: what the mix lays out.
    std::vector<AudioClip> allClips() const;

    bool operator==(const AudioSettings&) const = default;
};

// Lenient: a clip needs only "url"; its speed is clamped to 0.25...4 after
// reading. Settings read with a legacy "music" file get it as the first clip.
void fromJson(const json::Value& v, AudioClip& out);
void fromJson(const json::Value& v, AudioSettings& out);
json::Value toJson(const AudioClip& clip);
json::Value toJson(const AudioSettings& audio);

}  // namespace ostrel

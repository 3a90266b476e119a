#include "OstrelKit/timeline/AudioSettings.h"

#include <cmath>

#include "OstrelKit/records/LocationJson.h"

namespace ostrel {

namespace {

double playableSpeed(double speed) {
    if (!std::isfinite(speed)) return 1;
    double s = std::fmax(speed, 0.25);
    return s >= 4 ? 4 : s;
}

constexpr AudioLane kLanes[] = {AudioLane::music, AudioLane::voice, AudioLane::effects};

}  // namespace

std::string_view title(AudioLane lane) {
    switch (lane) {
        case AudioLane::music: return "Music";
        case AudioLane::voice: return "Voice";
        case AudioLane::effects: break;
    }
    return "Sound Effects";
}

std::span<const AudioLane> allAudioLanes() { return kLanes; }

std::optional<AudioLane> audioLane(int64_t raw) {
    if (raw < 0 || raw > 2) return std::nullopt;
    return AudioLane(raw);
}

AudioClip AudioClip::make(std::filesystem::path url, AudioLane lane, double start) {
    AudioClip c;
    c.url = std::move(url);
    c.lane = lane;
    c.start = start;
    return c;
}

double AudioClip::rate() const { return playableSpeed(speed); }

std::string AudioClip::name() const { return url.filename().stem().string(); }

std::optional<AudioClip> AudioSettings::legacyMusicClip() const {
    if (!music) return std::nullopt;
    AudioClip c = AudioClip::make(*music, AudioLane::music, 0);
    c.sourceIn = musicOffset;
    c.volume = musicVolume;
    c.fadeIn = musicFadeIn;
    c.fadeOut = musicFadeOut;
    c.loop = true;
    c.duck = duck;
    c.speed = 1;
    return c;
}

std::vector<AudioClip> AudioSettings::allClips() const {
    std::vector<AudioClip> all;
    if (auto legacy = legacyMusicClip()) all.push_back(*legacy);
    all.insert(all.end(), clips.begin(), clips.end());
    return all;
}

// Stored by its integer raw value.
void fromJson(const json::Value& v, AudioLane& out) {
    out = json::intEnum<AudioLane>(v, "AudioLane", [](int64_t raw) { return audioLane(raw); });
}

json::Value toJson(AudioLane lane) { return json::Value(int64_t(lane)); }

void fromJson(const json::Value& v, AudioClip& out) {
    json::expectObject(v);
    AudioClip c;
    json::opt(v, "id", c.id);
    c.url = json::reqLocation(v, "url");
    json::opt(v, "lane", c.lane);
    json::opt(v, "start", c.start);
    json::opt(v, "sourceIn", c.sourceIn);
    c.duration = json::maybe<double>(v, "duration");
    json::opt(v, "volume", c.volume);
    json::opt(v, "fadeIn", c.fadeIn);
    json::opt(v, "fadeOut", c.fadeOut);
    json::opt(v, "loop", c.loop);
    json::opt(v, "duck", c.duck);
    json::opt(v, "speed", c.speed);
    c.speed = playableSpeed(c.speed);
    out = std::move(c);
}

void fromJson(const json::Value& v, AudioSettings& out) {
    json::expectObject(v);
    AudioSettings a;
    json::opt(v, "recordingVolume", a.recordingVolume);
    json::opt(v, "clips", a.clips);
    a.music = json::maybeLocation(v, "music");
    json::opt(v, "musicVolume", a.musicVolume);
    json::opt(v, "musicFadeIn", a.musicFadeIn);
    json::opt(v, "musicFadeOut", a.musicFadeOut);
    json::opt(v, "musicOffset", a.musicOffset);
    json::opt(v, "duck", a.duck);
    if (a.music) {
        a.clips.insert(a.clips.begin(), *a.legacyMusicClip());
        a.music.reset();
    }
    out = std::move(a);
}

json::Value toJson(const AudioClip& c) {
    json::Value o = json::Value::object();
    json::put(o, "id", c.id);
    json::putLocation(o, "url", c.url);
    o["lane"] = toJson(c.lane);
    json::put(o, "start", c.start);
    json::put(o, "sourceIn", c.sourceIn);
    json::putOpt(o, "duration", c.duration);
    json::put(o, "volume", c.volume);
    json::put(o, "fadeIn", c.fadeIn);
    json::put(o, "fadeOut", c.fadeOut);
    json::put(o, "loop", c.loop);
    json::put(o, "duck", c.duck);
    json::put(o, "speed", c.speed);
    return o;
}

json::Value toJson(const AudioSettings& a) {
    json::Value o = json::Value::object();
    json::put(o, "recordingVolume", a.recordingVolume);
    json::put(o, "clips", a.clips);
    json::putLocation(o, "music", a.music);
    json::put(o, "musicVolume", a.musicVolume);
    json::put(o, "musicFadeIn", a.musicFadeIn);
    json::put(o, "musicFadeOut", a.musicFadeOut);
    json::put(o, "musicOffset", a.musicOffset);
    json::put(o, "duck", a.duck);
    return o;
}

}  // namespace ostrel

#include "OstrelKit/timeline/AudioSettings.h"

#include <cmath>

#include "OstrelKit/project/LocationJson.h"

namespace ostrel {

namespace {

// The music file of older projects as a looping clip on the music lane.
AudioClip legacyMusicClip(const AudioSettings& a) {
    AudioClip c;
    c.url = *a.music;
    c.lane = AudioLane::music;
    c.start = 0;
    c.sourceIn = a.musicOffset;
    c.volume = a.musicVolume;
    c.fadeIn = a.musicFadeIn;
    c.fadeOut = a.musicFadeOut;
    c.loop = true;
    c.duck = a.duck;
    c.speed = 1;
    return c;
}

double playableSpeed(double speed) {
    if (!std::isfinite(speed)) return 1;
    double s = std::fmax(speed, 0.25);
    return s >= 4 ? 4 : s;
}

}  // namespace

// Stored by its integer raw value.
void fromJson(const json::Value& v, AudioLane& out) {
    auto raw = json::as<int64_t>(v);
    if (raw < 0 || raw > 2)
        json::dataCorrupted("Cannot initialize AudioLane from invalid Int value " + std::to_string(raw));
    out = AudioLane(raw);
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
        a.clips.insert(a.clips.begin(), legacyMusicClip(a));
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

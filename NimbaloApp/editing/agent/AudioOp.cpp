#include "NimbaloApp/editing/agent/AudioOp.h"

#include <algorithm>
#include <limits>

#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/ListEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/SafeFs.h"

namespace nimbalo::AudioOp {

namespace json = ostrel::json;
using ostrel::AudioClip;
using ostrel::AudioLane;

namespace {

constexpr double kShortestSound = 0.05;
const char* const kBeatNote = "Its beat is found in the background; edit_timeline op snap_to_beat then cuts to it.";

// Any word but voice and effects is the music.
std::optional<AudioLane> laneNamed(const std::string& name) {
    if (name == "voice") return AudioLane::voice;
    if (name == "effects") return AudioLane::effects;
    return AudioLane::music;
}

}  // namespace

const AgentArgs::Fields<Sound>& Sound::fields() {
    using AgentArgs::field;
    static const AgentArgs::Fields<Sound> all = {
        field("start", &Sound::start).as("time"),
        field("time", &Sound::time),
        field("volume", &Sound::volume),
        field("fade_in", &Sound::fadeIn),
        field("fade_out", &Sound::fadeOut),
        field("loop", &Sound::loop),
        field("duck", &Sound::duck),
        field("source_in", &Sound::sourceIn),
        field("length", &Sound::length),
    };
    return all;
}

const AgentArgs::Fields<Added>& Added::fields() {
    static const AgentArgs::Fields<Added> all = {
        AgentArgs::field("path", &Added::path),
        AgentArgs::namedField("lane", &Added::lane, laneNamed),
    };
    return all;
}

const AgentArgs::Fields<Recording>& Recording::fields() {
    static const AgentArgs::Fields<Recording> all = {AgentArgs::field("volume", &Recording::volume)};
    return all;
}

void apply(const Sound& a, AudioClip& c) {
    if (const auto v = a.start ? a.start : a.time) c.start = std::max(*v, 0.0);
    if (a.volume) c.volume = float(*a.volume);
    if (a.fadeIn) c.fadeIn = std::max(*a.fadeIn, 0.0);
    if (a.fadeOut) c.fadeOut = std::max(*a.fadeOut, 0.0);
    if (a.loop) c.loop = *a.loop;
    if (a.duck) c.duck = *a.duck;
    if (a.sourceIn) c.sourceIn = std::max(*a.sourceIn, 0.0);
    if (a.length) c.duration = std::max(*a.length, kShortestSound);
}

Change read(const AppModel& model, const json::Value& args) {
    Change change;
    using Op = ostrel::SubOp::Audio;
    const auto op = AgentArgs::subOp<Op>(args);
    const auto& clips = model.audio().clips;
    if (op == Op::list) return change;
    if (op == Op::recording) {
        // The step's name follows the level asked, before it is held to the range.
        const auto volume = AgentArgs::parse<Recording>(args).volume;
        if (!volume)
            throw Refusal("BAD_REQUEST", "volume is needed: 0 mutes the recording, 1 is as recorded, up to 2.");
        change.kind = Change::Kind::recording;
        change.name = volume->sent == 0 ? "Mute Recording" : "Recording Volume";
        change.recordingVolume = float(volume->held);
        return change;
    }
    if (op == Op::add) {
        const Added added = AgentArgs::parse<Added>(args);
        const Sound sound = AgentArgs::parse<Sound>(args);
        const auto& path = added.path;
        std::error_code ec;
        // Only a regular file is added: a FIFO or a device would hang whatever reads it later.
        if (!path || path->empty() || !std::filesystem::exists(*path, ec) ||
            !ostrel::SafeFs::checkReadable(*path, std::numeric_limits<uint64_t>::max()).ok())
            throw Refusal("NOT_FOUND", "path is an audio (or video) file on this Mac.");
        const AudioLane lane = added.lane;
        // What a new clip of each lane starts as, and its step's name.
        struct Defaults {
            float volume;
            double fadeIn, fadeOut;
            bool loopAndDuck;
            const char* name;
        };
        static constexpr Defaults kLanes[] = {{0.8f, 0.5, 1.5, true, "Add Music"},
                                              {1.0f, 0, 0, false, "Add Voice-Over"},
                                              {0.9f, 0, 0, false, "Add Sound"}};
        const Defaults& d = kLanes[size_t(lane)];
        AudioClip c = AudioClip::make(*path, lane, std::max(sound.time.value_or(0.0), 0.0));
        c.sourceIn = 0;
        c.duration.reset();
        c.speed = 1;
        c.volume = d.volume;
        c.fadeIn = d.fadeIn;
        c.fadeOut = d.fadeOut;
        c.loop = c.duck = d.loopAndDuck;
        change.name = d.name;
        apply(sound, c);
        change.kind = Change::Kind::add;
        change.clips.push_back(std::move(c));
        return change;
    }
    if (op == Op::set || op == Op::remove) {
        change.clips = AgentArgs::namedItems(args, clips);
        if (op == Op::set) {
            const Sound sound = AgentArgs::parse<Sound>(args);
            for (AudioClip& c : change.clips) apply(sound, c);
            change.kind = Change::Kind::set;
            change.name = "Audio Change";
        } else {
            change.kind = Change::Kind::remove;
            change.name = "Delete Audio";
        }
        return change;
    }
    throw AgentArgs::unknownSubOp<Op>();
}

json::Value clip(const AudioClip& c) {
    json::Value j = {{"id", c.id.string()},
                     {"lane", c.lane == AudioLane::voice     ? "voice"
                              : c.lane == AudioLane::effects ? "effects"
                                                             : "music"},
                     {"file", c.url.string()},
                     {"start", c.start},
                     {"volume", double(c.volume)},
                     {"loop", c.loop},
                     {"duck", c.duck}};
    if (c.duration) j["length"] = *c.duration;
    return j;
}

json::Value run(Features& window, const json::Value& args, const std::string& agent) {
    AppModel& m = window.model;
    const Change change = read(m, args);
    // Refused before the step begins, so a file that is no sound leaves no trace.
    if (change.kind == Change::Kind::add) accepted(window.items.soundUsable(change.clips.front().url));
    if (change.kind == Change::Kind::list) {
        json::Value all = json::Value::array();
        for (const AudioClip& c : m.audio().clips) all.push_back(clip(c));
        return {{"audio", std::move(all)}, {"recording_volume", double(m.audio().recordingVolume)}};
    }
    // Each form refuses a locked lane itself, inside the step it leaves untouched.
    m.agentStep(change.name, agent, AgentArgs::group(args), [&] {
        ItemEdits& items = window.items;
        switch (change.kind) {
        case Change::Kind::recording: accepted(items.setRecordingVolume(change.recordingVolume)); break;
        case Change::Kind::add: accepted(items.editAudioClips(ListEdit<AudioClip>::adding(change.clips.front()))); break;
        case Change::Kind::set: accepted(items.editAudioClips(ListEdit<AudioClip>::changing(change.clips))); break;
        case Change::Kind::remove: accepted(items.editAudioClips(ListEdit<AudioClip>::removing(change.clips))); break;
        case Change::Kind::list: break;
        }
    });
    json::Value keys = json::Value::object();
    if (change.kind == Change::Kind::recording) keys["recording_volume"] = double(m.audio().recordingVolume);
    const bool one = change.kind == Change::Kind::add || (change.kind == Change::Kind::set && change.clips.size() == 1);
    if (one)
        for (const AudioClip& c : m.audio().clips)
            if (c.id == change.clips.front().id) {
                keys["clip"] = clip(c);
                if (c.lane == AudioLane::music) keys["note"] = kBeatNote;
            }
    return keys;
}

}  // namespace nimbalo::AudioOp

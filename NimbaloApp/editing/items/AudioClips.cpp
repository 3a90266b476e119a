// Audio clips on the music, voice and effects lanes, the lengths and
// waveform peaks of their files, and importing a mix of footage and sounds.
#include "NimbaloApp/editing/items/ItemEdits.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "NimbaloApp/editing/clips/ClipEdits.h"
#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/model/Refusals.h"
#include "OstrelKit/platform/FileTypes.h"

namespace nimbalo {

using ostrel::AudioClip;
using ostrel::AudioLane;

namespace {

constexpr double kShortestSound = 0.05;
// A dropped sound longer than this is music; a shorter one an effect.
constexpr double kLongestEffect = 8;

AudioClip newClip(const ItemEdits::Path& url, AudioLane lane, double start) {
    AudioClip c = AudioClip::make(url, lane, start);
    c.sourceIn = 0;
    c.duration.reset();
    c.speed = 1;
    switch (lane) {
        case AudioLane::music:
            c.volume = 0.8f, c.fadeIn = 0.5, c.fadeOut = 1.5, c.loop = true, c.duck = true;
            break;
        case AudioLane::voice:
            c.volume = 1.0f, c.fadeIn = 0, c.fadeOut = 0, c.loop = false, c.duck = false;
            break;
        case AudioLane::effects:
            c.volume = 0.9f, c.fadeIn = 0, c.fadeOut = 0, c.loop = false, c.duck = false;
            break;
    }
    return c;
}

}  // namespace

double ItemEdits::length(const AudioClip& clip) const {
    const double room = model_.outputLength() - clip.start;
    double l;
    if (clip.duration) {
        l = std::min(*clip.duration, room);
    } else if (clip.loop) {
        l = room;
    } else {
        const auto& lengths = audioLengths();
        const auto it = lengths.find(clip.url);
        const double file = it == lengths.end() ? 0 : it->second;
        l = std::min(room, (file - clip.sourceIn) / clip.rate());
    }
    return std::max(kShortestSound, l);
}

void ItemEdits::loadAudioInfo(const Path& url) {
    const auto& clips = model_.audio().clips;
    if (std::any_of(clips.begin(), clips.end(), [&](const AudioClip& c) {
            return c.url == url && c.lane == AudioLane::music;
        }))
        timing_.loadBeat(url);
    if (audioLengths().contains(url)) return;
    // 0 stands in while the file is read, so the file is read once.
    auto lengths = audioLengths();
    lengths[url] = 0;
    setAudioLengths(lengths);
    model_.tasks().keep(audioInfoTask(url));
}

ostrel::Task<> ItemEdits::audioInfoTask(Path url) {
    AudioFiles* files = ports.audioFiles;
    auto read = [files, url] {
        if (!files) return std::make_pair(0.0, std::vector<float>{});
        const double l = files->length(url);
        return std::make_pair(l, files->peaks(url, 40));
    };
    auto [l, peaks] = co_await ostrel::onWorker(model_.workers(), model_.tasks().token(), read);
    auto lengths = audioLengths();
    lengths[url] = l;
    setAudioLengths(lengths);
    auto all = audioPeaks();
    all[url] = std::move(peaks);
    setAudioPeaks(all);
}

ItemEdits::OptionalUuid ItemEdits::selectedAudio() const {
    const auto s = model_.selection();
    if (s && s->kind == Selection::Kind::audio) return s->id;
    return std::nullopt;
}

void ItemEdits::setSelectedAudio(OptionalUuid id) {
    if (id) {
        model_.select(Selection::audio(*id));
    } else if (selectedAudio()) {
        model_.select(std::nullopt);
    }
}

bool ItemEdits::splitAudioAtPlayhead(OptionalUuid only) {
    const double t = model_.query().time() - model_.query().trimStart();
    auto clips = model_.audio().clips;
    auto holds = [&](const AudioClip& c) {
        return t > c.start + kShortestSound && t < c.start + length(c) - kShortestSound;
    };
    auto byId = [&](const ostrel::Uuid& id) {
        return std::find_if(clips.begin(), clips.end(), [&](const AudioClip& c) { return c.id == id; });
    };
    auto chosen = clips.end();
    if (only) {
        chosen = byId(*only);
        if (chosen != clips.end() && !holds(*chosen)) chosen = clips.end();
    } else {
        if (const auto sel = selectedAudio()) {
            chosen = byId(*sel);
            if (chosen != clips.end() && !holds(*chosen)) chosen = clips.end();
        }
        if (chosen == clips.end()) chosen = std::find_if(clips.begin(), clips.end(), holds);
    }
    if (chosen == clips.end()) return false;
    model_.checkpoint();
    const AudioClip whole = *chosen;
    const double w = t - whole.start;
    AudioClip first = whole;
    first.duration = w;
    first.fadeOut = 0;
    AudioClip second = whole;
    second.id = ostrel::Uuid::random();
    second.start = t;
    second.duration = length(whole) - w;
    second.fadeIn = 0;
    double offset = std::isfinite(whole.speed) ? w * whole.rate() : w;
    if (whole.loop) {
        const auto it = audioLengths().find(whole.url);
        const double rest = (it == audioLengths().end() ? 0 : it->second) - whole.sourceIn;
        if (rest > kShortestSound) offset = std::fmod(offset, rest);
    }
    second.sourceIn = whole.sourceIn + offset;
    const auto index = chosen - clips.begin();
    clips[size_t(index)] = first;
    auto a = model_.audio();
    a.clips = clips;
    model_.setAudio(a);
    clips.insert(clips.begin() + index + 1, second);
    a.clips = clips;
    model_.setAudio(a);
    setSelectedAudio(second.id);
    return true;
}

void ItemEdits::addAudio(AudioLane lane) {
    if (noticed(model_, laneOpen(model_, ostrel::trackLane(lane)))) return;
    if (!model_.prompter()) return;
    model_.tasks().keep(addAudioTask(lane, model_.tasks().token()));
}

ostrel::Task<> ItemEdits::addAudioTask(AudioLane lane, ostrel::CancelToken token) {
    const char* message = lane == AudioLane::music   ? "Choose a music track"
                          : lane == AudioLane::voice ? "Choose a voice-over"
                                                     : "Choose sounds";
    const OpenPanel panel{FileKinds::audio, message, {}, {}, lane == AudioLane::effects};
    const auto chosen = co_await model_.prompter()->opened(panel, token);
    if (!chosen.empty()) addAudio(chosen, lane);
}

EditStatus ItemEdits::soundUsable(const Path& url) const {
    if (!ports.audioFiles) return ostrel::Ok{};
    if (const auto problem = ports.audioFiles->soundProblem(url))
        return refuseEdit(EditRefusal::Kind::badValue,
                          url.filename().string() + " can't be used as a sound: " + *problem + ".");
    return ostrel::Ok{};
}

void ItemEdits::addAudio(const Paths& urls, AudioLane lane) {
    if (urls.empty() || noticed(model_, laneOpen(model_, ostrel::trackLane(lane)))) return;
    Paths usable;
    for (const auto& url : urls) {
        if (auto status = soundUsable(url); !status)
            model_.notify(status.error().message);
        else
            usable.push_back(url);
    }
    if (usable.empty()) return;
    model_.checkpoint();
    const double start =
        lane == AudioLane::music ? 0 : std::max(0.0, model_.query().time() - model_.query().trimStart());
    for (const auto& url : usable) {
        const auto clip = newClip(url, lane, start);
        auto a = model_.audio();
        a.clips.push_back(clip);
        model_.setAudio(a);
        loadAudioInfo(url);
        setSelectedAudio(clip.id);
    }
    model_.window().setMode(AppMode::edit);
}

const std::vector<std::string>& ItemEdits::audioTypes() {
    static const std::vector<std::string> types = {"audio", "mp3", "mpeg4Audio", "wav", "aiff"};
    return types;
}

void ItemEdits::importMedia() {
    if (!model_.prompter()) return;
    model_.tasks().keep(importMediaTask(model_.tasks().token()));
}

ostrel::Task<> ItemEdits::importMediaTask(ostrel::CancelToken token) {
    const OpenPanel panel{FileKinds::mediaOrAudio, "Choose screenshots, recordings, music or sounds", {}, {}, true};
    const auto chosen = co_await model_.prompter()->opened(panel, token);
    if (!chosen.empty()) importFiles(chosen);
}

bool ItemEdits::importFiles(const Paths& urls) {
    Paths footageFiles, sounds;
    for (const auto& url : urls) {
        // A movie with a sound track is footage, never a sound.
        if (ostrel::FileTypes::isMovie(url) || ostrel::FileTypes::isPicture(url))
            footageFiles.push_back(url);
        else if (ostrel::FileTypes::isSound(url))
            sounds.push_back(url);
    }
    bool used = false;
    if (!footageFiles.empty()) {
        model_.window().setMode(AppMode::edit);
        clips_.addClips(footageFiles);
        used = true;
    }
    if (!sounds.empty()) {
        model_.tasks().keep(dropAudio(sounds));
        used = true;
    }
    return used;
}

ostrel::Task<> ItemEdits::dropAudio(Paths urls) {
    // Sorted on a later turn, after the footage files started joining.
    co_await ostrel::sleep(model_.scheduler(), model_.tasks().token(), 0);
    // The files themselves are read: a length in `audioLengths` may still be
    // the 0 that stands in while it is read.
    AudioFiles* files = ports.audioFiles;
    auto read = [files, urls] {
        std::vector<double> out;
        for (const auto& url : urls) out.push_back(files ? files->length(url) : 0);
        return out;
    };
    const auto lengths = co_await ostrel::onWorker(model_.workers(), model_.tasks().token(), read);
    Paths music, effects;
    for (size_t i = 0; i < urls.size(); ++i) (lengths[i] > kLongestEffect ? music : effects).push_back(urls[i]);
    if (!music.empty()) addAudio(music, AudioLane::music);
    if (!effects.empty()) addAudio(effects, AudioLane::effects);
}

void ItemEdits::updateAudio(const ostrel::Uuid& id, const std::function<void(AudioClip&)>& change) {
    auto a = model_.audio();
    auto it = std::find_if(a.clips.begin(), a.clips.end(), [&](const AudioClip& c) { return c.id == id; });
    if (it == a.clips.end()) return;
    model_.checkpoint();
    AudioClip copy = *it;
    change(copy);
    // Comparisons that are false for NaN leave such a value for the checks of the model.
    if (copy.start < 0) copy.start = 0;
    if (copy.sourceIn < 0) copy.sourceIn = 0;
    if (copy.duration && *copy.duration < kShortestSound) copy.duration = kShortestSound;
    a = model_.audio();
    it = std::find_if(a.clips.begin(), a.clips.end(), [&](const AudioClip& c) { return c.id == id; });
    if (it == a.clips.end()) return;
    *it = copy;
    model_.setAudio(a);
}

void ItemEdits::removeAudio(const ostrel::Uuid& id) {
    model_.checkpoint();
    auto a = model_.audio();
    std::erase_if(a.clips, [&](const AudioClip& c) { return c.id == id; });
    model_.setAudio(a);
    if (selectedAudio() == id) setSelectedAudio(std::nullopt);
}

void ItemEdits::placeOnEveryTap(const ostrel::Uuid& id) {
    const auto& clips = model_.audio().clips;
    const auto it = std::find_if(clips.begin(), clips.end(), [&](const AudioClip& c) { return c.id == id; });
    if (it == clips.end()) return;
    const AudioClip source = *it;
    std::vector<double> times;
    const double end = model_.outputLength();
    for (const auto& track : model_.editedTouches().tracks) {
        const double t = ostrel::beginTime(track) - model_.query().trimStart();
        if (t >= 0 && t < end) times.push_back(t);
    }
    if (times.empty()) {
        refuse(model_, "There are no taps in the video to place the sound on.");
        return;
    }
    model_.checkpoint();
    auto a = model_.audio();
    for (double t : times) {
        if (!(std::abs(t - source.start) > 0.02)) continue;
        AudioClip copy = source;
        copy.id = ostrel::Uuid::random();
        copy.start = t;
        copy.lane = AudioLane::effects;
        copy.loop = false;
        a.clips.push_back(copy);
    }
    model_.setAudio(a);
}

}  // namespace nimbalo

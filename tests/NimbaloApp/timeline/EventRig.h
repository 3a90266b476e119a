#pragma once
// A model over a 10 s recording (the fake preview's timing set to match)
// with makers for every kind of item on the event row, and the row's bars
// read back by their item.
#include <algorithm>
#include <string>
#include <vector>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/timeline/EventRows.h"

namespace nimbalo::test {

struct EventRig : ModelRig {
    explicit EventRig(double length = 10, Defaults* settings = nullptr) : ModelRig(true, settings) {
        m().setSourceDuration(length);
        preview->durationValue = length;
        preview->trimEndValue = length;
        clock.turn();
        settle();
        m().resetHistory();
    }

    void trimStart(double t) { preview->trimStartValue = t; }

    ostrel::Uuid title(double start, double duration, std::string text = "Headline") {
        ostrel::Title t;
        t.text = std::move(text);
        t.start = start;
        t.duration = duration;
        m().updateTitles([&](auto& l) { l.push_back(t); });
        return t.id;
    }
    ostrel::Uuid callout(double start, double duration, std::string text = "Tap here",
                         ostrel::CalloutStyle style = ostrel::CalloutStyle::label) {
        ostrel::Callout c;
        c.text = std::move(text);
        c.start = start;
        c.duration = duration;
        c.style = style;
        m().updateCallouts([&](auto& l) { l.push_back(c); });
        return c.id;
    }
    ostrel::Uuid caption(double start, double end, std::string text = "Hello there",
                         std::vector<ostrel::CaptionWord> words = {}) {
        ostrel::CaptionCue cue;
        cue.start = start;
        cue.end = end;
        cue.text = std::move(text);
        cue.words = std::move(words);
        m().updateCaptions([&](auto& c) { c.cues.push_back(cue); });
        return cue.id;
    }
    ostrel::Uuid shot(double start, double duration, ostrel::CameraMoveKind kind = ostrel::CameraMoveKind::pushIn) {
        auto s = ostrel::CameraShot::make(kind, start, duration);
        m().updateShots([&](auto& l) { l.push_back(s); });
        return s.id;
    }
    // A custom move with keys at `places`, each keying `keyed`.
    ostrel::Uuid keyMove(double start, double duration, std::vector<double> places, bool device = false,
                         uint16_t keyed = ostrel::CameraChannels::all) {
        auto s = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, start, duration);
        if (device) s.target = ostrel::ShotTarget::device;
        s.keys.clear();
        for (double at : places) {
            auto k = ostrel::CameraKeyframe::make(at);
            k.keyed = keyed;
            s.keys.push_back(k);
        }
        m().updateShots([&](auto& l) { l.push_back(s); });
        return s.id;
    }
    ostrel::Uuid rotation(double at, double duration = 0.65, float angle = 90) {
        ostrel::DeviceRotation r;
        r.at = at;
        r.duration = duration;
        r.angleDeg = angle;
        m().updateRotationMarkers([&](auto& l) { l.push_back(r); });
        return r.id;
    }
    ostrel::Uuid fold(double at, double duration = 0.75, ostrel::Foldcast pose = ostrel::Foldcast::open) {
        auto f = ostrel::DeviceFold::make(at, pose, std::nullopt, duration);
        m().updateFoldMarkers([&](auto& l) { l.push_back(f); });
        return f.id;
    }
    ostrel::Uuid censor(double start, double end, std::string label = "Face", float y = 0.2f, bool whole = false) {
        ostrel::Censor c;
        c.rect = {0.1f, y, 0.2f, 0.1f};
        c.start = start;
        c.end = end;
        c.label = std::move(label);
        c.wholeVideo = whole;
        m().updateCensors([&](auto& l) { l.push_back(c); });
        return c.id;
    }
    ostrel::Uuid audioClip(double start) {
        auto clip = ostrel::AudioClip::make("/sounds/whoosh.wav", ostrel::AudioLane::effects, start);
        m().updateAudio([&](auto& a) { a.clips.push_back(clip); });
        return clip.id;
    }

    std::vector<TimelineEvent> events() { return EventRows::events(m(), *preview); }
    // The first bar (not lane) of the item.
    TimelineEvent bar(const ostrel::Uuid& id) {
        const auto all = events();
        const auto it = std::find_if(all.begin(), all.end(), [&](const auto& e) { return e.modelID == id && !e.lane; });
        return it == all.end() ? TimelineEvent{} : *it;
    }
    // Undo steps recorded so far.
    int64_t steps() const { return model->historyPosition(); }
};

}  // namespace nimbalo::test

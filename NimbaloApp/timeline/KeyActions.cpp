#include "NimbaloApp/timeline/KeyActions.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/keyframes/ShotWrites.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

constexpr double kKeyAddSnap = 0.02;

const ostrel::CameraShot* findKeyShot(const AppModel& model, const ostrel::Uuid& id) {
    const auto& shots = model.shots();
    const auto s = std::find_if(shots.begin(), shots.end(), [&](const auto& x) { return x.id == id; });
    return s == shots.end() ? nullptr : &*s;
}

void showKeyframe(AppModel& model, const ostrel::Uuid& shot, const ostrel::Uuid& key) {
    model.select(Selection::shot(shot));
    model.window().setSelectedKeyframe(key);
    if (!model.window().showInspector()) model.window().setShowInspector(true);
}

}  // namespace

double clampedPlace(double at) {
    if (!(at >= 0)) return 0;
    return at > 1 ? 1 : at;
}

void seekToKey(AppModel& model, const ostrel::Uuid& shot, const ostrel::Uuid& key) {
    const auto& shots = model.shots();
    const auto s = std::find_if(shots.begin(), shots.end(), [&](const auto& x) { return x.id == shot; });
    if (s == shots.end()) return;
    const auto k = std::find_if(s->keys.begin(), s->keys.end(), [&](const auto& x) { return x.id == key; });
    if (k == s->keys.end()) return;
    model.transport().seek(model.query().trimStart() + s->start + k->at * s->duration);
}

KeyActions KeyActions::of(AppModel& model, const ostrel::Uuid& shot) {
    AppModel* m = &model;
    KeyActions a;
    a.select = [m, shot](const ostrel::Uuid& key) {
        showKeyframe(*m, shot, key);
        seekToKey(*m, shot, key);
    };
    a.move = [m, shot](const ostrel::Uuid& key, double at) {
        const bool moved = ShotWrites::change(*m, shot, [&](ostrel::CameraShot& s) {
            const auto k = std::find_if(s.keys.begin(), s.keys.end(), [&](const auto& x) { return x.id == key; });
            if (k == s.keys.end()) return false;
            k->at = clampedPlace(at);
            return true;
        });
        if (!moved) return;
        ShotWrites::change(*m, shot, [](ostrel::CameraShot& s) {
            s.settle();
            return true;
        });
        seekToKey(*m, shot, key);
    };
    a.add = [m, shot](double at) {
        if (!findKeyShot(*m, shot)) return;
        m->checkpoint();
        ostrel::Uuid key;
        ShotWrites::change(*m, shot, [&](ostrel::CameraShot& s) {
            key = s.keys[s.keyframe(clampedPlace(at), kKeyAddSnap)].id;
            return true;
        });
        showKeyframe(*m, shot, key);
    };
    a.remove = [m, shot](const ostrel::Uuid& key) {
        const auto* s = findKeyShot(*m, shot);
        if (!s) return;
        if (s->keys.size() < 3) return m->notify(kTooFewKeys);
        m->checkpoint();
        ShotWrites::change(*m, shot, [&](ostrel::CameraShot& edited) {
            edited.removeKey(key);
            return true;
        });
        if (m->window().selectedKeyframe() == key) m->window().setSelectedKeyframe(std::nullopt);
    };
    return a;
}

std::optional<KeyActions> KeyActions::forEvent(AppModel& model, const TimelineEvent& event) {
    if (event.kind != EventKind::camera && event.kind != EventKind::device) return std::nullopt;
    if (event.marks.empty()) return std::nullopt;
    return of(model, event.modelID);
}

}  // namespace nimbalo

#include "NimbaloApp/timeline/KeyActions.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

constexpr double kKeyAddSnap = 0.02;

using ShotList = std::vector<ostrel::CameraShot>;

ShotList::iterator findKeyShot(ShotList& shots, const ostrel::Uuid& id) {
    return std::find_if(shots.begin(), shots.end(), [&](const auto& s) { return s.id == id; });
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
    model.preview().seek(model.preview().trimStart() + s->start + k->at * s->duration);
}

KeyActions KeyActions::of(AppModel& model, const ostrel::Uuid& shot) {
    AppModel* m = &model;
    KeyActions a;
    a.select = [m, shot](const ostrel::Uuid& key) {
        showKeyframe(*m, shot, key);
        seekToKey(*m, shot, key);
    };
    a.move = [m, shot](const ostrel::Uuid& key, double at) {
        auto shots = m->shots();
        const auto s = findKeyShot(shots, shot);
        if (s == shots.end()) return;
        const auto k = std::find_if(s->keys.begin(), s->keys.end(), [&](const auto& x) { return x.id == key; });
        if (k == s->keys.end()) return;
        k->at = clampedPlace(at);
        m->setShots(shots);
        s->settle();
        m->setShots(shots);
        seekToKey(*m, shot, key);
    };
    a.add = [m, shot](double at) {
        auto shots = m->shots();
        const auto s = findKeyShot(shots, shot);
        if (s == shots.end()) return;
        m->checkpoint();
        const size_t i = s->keyframe(clampedPlace(at), kKeyAddSnap);
        const ostrel::Uuid key = s->keys[i].id;
        m->setShots(shots);
        showKeyframe(*m, shot, key);
    };
    a.remove = [m, shot](const ostrel::Uuid& key) {
        auto shots = m->shots();
        const auto s = findKeyShot(shots, shot);
        if (s == shots.end()) return;
        if (s->keys.size() < 3) return m->notify(kTooFewKeys);
        m->checkpoint();
        s->removeKey(key);
        m->setShots(shots);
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

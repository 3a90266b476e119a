#include "NimbaloApp/editing/keyframes/KeyframeEdits.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Refusals.h"

namespace nimbalo {

using ostrel::CameraShot;

KeyframeEdits::KeyframeEdits(AppModel& model) : model_(model) {}

KeyframeEdits::Shot KeyframeEdits::shot(const ostrel::Uuid& id) const {
    AppModel* m = &model_;
    const auto find = [id](auto& shots) {
        return std::find_if(shots.begin(), shots.end(), [&](const CameraShot& x) { return x.id == id; });
    };
    return Shot(
        [m, find] {
            const auto shots = m->shots();
            const auto it = find(shots);
            return it == shots.end() ? CameraShot{} : *it;
        },
        [m, find](const CameraShot& s) {
            auto shots = m->shots();
            const auto it = find(shots);
            if (it == shots.end()) return;
            *it = s;
            m->setShots(shots);
        },
        [m](std::function<void()> changed) -> std::shared_ptr<void> {
            return std::make_shared<QPropertyNotifier>(m->bindableShots().addNotifier(std::move(changed)));
        });
}

double KeyframeEdits::span(const CameraShot& shot) { return std::fmax(shot.duration, 0.01); }
double KeyframeEdits::snap(const CameraShot& shot) { return (1.0 / 30.0) / span(shot); }

double KeyframeEdits::local(const CameraShot& shot) const {
    const ostrel::PreviewQuery& p = model_.query();
    const double x = (p.time() - p.trimStart() - shot.start) / span(shot);
    return std::isfinite(x) ? std::clamp(x, 0.0, 1.0) : 0.0;
}

double KeyframeEdits::timeAt(const CameraShot& shot, double x) const {
    return model_.query().trimStart() + shot.start + x * shot.duration;
}

void KeyframeEdits::seek(const CameraShot& shot, double x) {
    model_.transport().pause();
    model_.transport().seek(timeAt(shot, x));
    const auto i = shot.keyIndex(x, snap(shot));
    model_.window().setSelectedKeyframe(i ? std::optional(shot.keys[*i].id) : std::nullopt);
}

void KeyframeEdits::landed(const CameraShot& shot, std::optional<size_t> index, double x) {
    if (index && *index < shot.keys.size()) model_.window().setSelectedKeyframe(shot.keys[*index].id);
    const double t = timeAt(shot, x);
    if (std::fabs(model_.query().time() - t) > 0.001) {
        model_.transport().pause();
        model_.transport().seek(t);
    }
}

void KeyframeEdits::setValue(const Shot& binding, ostrel::CameraChannel channel, float value) {
    CameraShot s = binding.get();
    const double x = local(s);
    const size_t i = s.set(channel, value, x, snap(s));
    binding.set(s);
    landed(s, i, x);
}

void KeyframeEdits::toggleKey(const Shot& binding, ostrel::CameraChannel channel) {
    CameraShot s = binding.get();
    const double x = local(s);
    if (s.isKeyed(channel, x, snap(s))) {
        if (!s.unkey(channel, x, snap(s))) {
            refuse(model_, "This key stays: it's the only one that sets this value, or the move would be left with "
                          "fewer than two keyframes.");
            return;
        }
        binding.set(s);
        return;
    }
    const float here = ostrel::CameraChannels::field(s.framing(x), channel);
    const size_t i = s.set(channel, here, x, snap(s));
    binding.set(s);
    landed(s, i, x);
}

void KeyframeEdits::keyAll(const Shot& binding) {
    CameraShot s = binding.get();
    const double x = local(s);
    const size_t i = s.keyAll(x, snap(s));
    binding.set(s);
    landed(s, i, x);
}

void KeyframeEdits::deleteHere(const Shot& binding) {
    CameraShot s = binding.get();
    const auto i = s.keyIndex(local(s), snap(s));
    if (!i || s.keys.size() <= 2) return;
    const ostrel::Uuid id = s.keys[*i].id;
    s.removeKey(id);
    binding.set(s);
    if (model_.window().selectedKeyframe() == id) model_.window().setSelectedKeyframe(std::nullopt);
}

void KeyframeEdits::setEasing(const Shot& binding, size_t index, ostrel::CameraEasing easing) {
    CameraShot s = binding.get();
    if (index >= s.keys.size()) return;
    s.keys[index].easing = easing;
    binding.set(s);
    if (const auto points = ostrel::bezier(easing)) {
        s.keys[index].curve.assign(points->begin(), points->end());
        binding.set(s);
    }
    s.settle();
    binding.set(s);
}

std::vector<float> KeyframeEdits::curve(const CameraShot& shot, size_t index) {
    if (index >= shot.keys.size()) return {};
    const auto& k = shot.keys[index];
    if (const auto points = ostrel::bezier(k.easing)) return {points->begin(), points->end()};
    return k.curve;
}

void KeyframeEdits::setCurve(const Shot& binding, size_t index, const std::vector<float>& points) {
    CameraShot s = binding.get();
    if (index >= s.keys.size()) return;
    s.keys[index].curve = points;
    binding.set(s);
    s.keys[index].easing = ostrel::CameraEasing::custom;
    binding.set(s);
    s.settle();
    binding.set(s);
}

void KeyframeEdits::setLinked(const Shot& binding, bool linked) {
    CameraShot s = binding.get();
    if (linked)
        s.blendOut.reset();
    else
        s.blendOut = s.blend;
    binding.set(s);
}

double KeyframeEdits::out(const CameraShot& shot) { return shot.blendOut.value_or(shot.blend); }

void KeyframeEdits::setOut(const Shot& binding, double seconds) {
    CameraShot s = binding.get();
    if (s.blendOut)
        s.blendOut = seconds;
    else
        s.blend = seconds;
    binding.set(s);
}

void KeyframeEdits::flipKeyLanes() { model_.window().setShowKeyLanes(!model_.window().showKeyLanes()); }

}  // namespace nimbalo

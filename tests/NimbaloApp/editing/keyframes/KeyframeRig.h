#pragma once
// A started model holding one custom camera move, bound the way the shot
// inspector hands it to the keyframe editor, with the beeper that counts.
#include <set>

#include "../EditingRig.h"
#include "NimbaloApp/editing/keyframes/KeyframeEdits.h"
#include "OstrelKit/timeline/CameraShot.h"

namespace nimbalo::test {

// A key at `at` keying every channel, with these values (the rest at rest).
inline ostrel::CameraKeyframe keyAt(double at, std::initializer_list<std::pair<ostrel::CameraChannel, float>> values,
                                    ostrel::CameraEasing easing = ostrel::CameraEasing::linear) {
    auto k = ostrel::CameraKeyframe::make(at);
    for (auto [c, v] : values) ostrel::CameraChannels::field(k, c) = v;
    k.easing = easing;
    return k;
}

struct KeyframeRig : ModelRig {
    CountingBeeper beeper;
    ostrel::Uuid shotId;
    std::set<ostrel::CameraChannel> hidden;

    // A custom camera move starting 1 s after the trim start, `duration` long.
    explicit KeyframeRig(std::vector<ostrel::CameraKeyframe> keys, double duration = 1.0,
                         ostrel::ShotTarget target = ostrel::ShotTarget::camera, Defaults* defaults = nullptr)
        : ModelRig(true, defaults) {
        auto s = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 1.0, duration);
        s.target = target;
        s.keys = std::move(keys);
        shotId = s.id;
        m().setShots({s});
        m().setBeeper(&beeper);
        settle();
    }
    KeyframeEdits::Shot binding() { return f().keyframes.shot(shotId); }
    ostrel::CameraShot shot() { return binding().get(); }
    Binding<std::set<ostrel::CameraChannel>> hiddenBinding() { return Binding<std::set<ostrel::CameraChannel>>::variable(hidden); }
    // The playhead at fraction x of the shot.
    void playAt(double x) {
        const auto s = shot();
        preview->timeValue = preview->trimStartValue + s.start + x * s.duration;
    }
    // A change the next checkpoint records, so that a test can count them.
    void pendingChange() {
        auto c = m().color1();
        c.red = c.red > 0.5 ? 0.1 : 0.9;
        m().setColor1(c);
    }
    size_t steps() const { return model->history().size(); }
};

}  // namespace nimbalo::test

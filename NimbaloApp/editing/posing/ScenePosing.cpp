#include "NimbaloApp/editing/posing/ScenePosing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "NimbaloApp/editing/FormatTime.h"
#include "NimbaloApp/editing/hover/HoverPreviews.h"
#include "NimbaloApp/editing/modes/Modes.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/model/Refusals.h"
#include "OstrelBindings/CameraMove.h"

namespace nimbalo {

namespace {

bool isSceneCamera(const ostrel::CameraShot& s) {
    return s.target == ostrel::ShotTarget::camera && s.kind == ostrel::CameraMoveKind::keyframes && !s.keys.empty();
}

// The first six sampled channels onto a keyframe; false when the sample is short.
bool takeSample(const ostrel::CameraShot& s, double t, ostrel::CameraKeyframe& k) {
    const std::vector<float> v = ostrel::sampleCameraMove(s.move(), t);
    if (v.size() < 6) return false;
    k.yaw = v[0];
    k.pitch = v[1];
    k.zoom = v[2];
    k.panX = v[3];
    k.panY = v[4];
    k.lens = v[5];
    return true;
}

void foldStaticCamera(ostrel::CameraKeyframe& k, const ostrel::Style& c) {
    k.yaw += c.cameraYawDeg;
    k.pitch += c.cameraPitchDeg;
    k.panX += c.cameraPanX;
    k.panY += c.cameraPanY;
    k.zoom /= std::max(c.cameraDistance, 0.2f);
    k.lens *= std::max(c.cameraLens, 0.3f);
}

}  // namespace

double ScenePosing::playhead() const {
    const ostrel::PreviewQuery& p = model_.query();
    return std::max(0.0, p.time() - p.trimStart());
}

std::optional<size_t> ScenePosing::sceneCameraMoveIndex(double t) const {
    const auto& shots = model_.shots();
    for (size_t i = 0; i < shots.size(); ++i) {
        const auto& s = shots[i];
        if (isSceneCamera(s) && s.start - 0.02 <= t && t <= s.start + s.duration + 0.02) return i;
    }
    std::optional<size_t> held;
    for (size_t i = 0; i < shots.size(); ++i) {
        const auto& s = shots[i];
        if (!isSceneCamera(s) || !s.hold || !(s.start + s.duration < t)) continue;
        if (!held || s.start > shots[*held].start) held = i;
    }
    return held;
}

std::optional<ostrel::CameraShot> ScenePosing::sceneCameraMove() const {
    const auto i = sceneCameraMoveIndex(playhead());
    if (!i) return std::nullopt;
    return model_.shots()[*i];
}

KeyedCamera ScenePosing::keyedCameraAtPlayhead() const {
    if (model_.query().isPlaying()) return {};
    const double p = playhead();
    const auto i = sceneCameraMoveIndex(p);
    if (!i) return {};
    const std::vector<float> v = ostrel::sampleCameraMove(model_.shots()[*i].move(), p);
    if (v.size() < 6) return {};
    return KeyedCamera{v[0], v[1], v[2], v[3], v[4], v[5]};
}

void ScenePosing::addCameraKeyframe() {
    if (noticed(model_, laneOpen(model_, ostrel::TrackLane::camera))) return;
    ostrel::PreviewQuery& preview = model_.query();
    const ostrel::Style c = model_.style();
    model_.checkpoint();
    const double p = playhead();
    auto shots = model_.shots();
    if (const auto i = sceneCameraMoveIndex(p)) {
        ostrel::CameraShot s = shots[*i];
        const bool hadLeadIn = s.hasLeadIn();
        struct Pair {
            ostrel::CameraKeyframe key;
            double time;
        };
        std::vector<Pair> pairs;
        for (const auto& k : s.keys) pairs.push_back({k, s.start + k.at * s.duration});
        const double d = std::max(s.duration, 0.000001);
        ostrel::CameraShot work = s;
        ostrel::CameraKeyframe k = work.keys[work.keyframe((p - s.start) / d, 0.05 / d)];
        takeSample(s, p, k);
        foldStaticCamera(k, c);
        const auto close = std::find_if(pairs.begin(), pairs.end(),
                                        [&](const Pair& pr) { return std::abs(pr.time - p) < 0.05; });
        if (close != pairs.end()) {
            k.id = close->key.id;
            k.easing = close->key.easing;
            k.curve = close->key.curve;
            close->key = k;
        } else {
            k.id = ostrel::Uuid::random();
            pairs.push_back({k, p});
        }
        std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.time < b.time; });
        if (hadLeadIn && pairs.size() >= 2 && pairs.front().key.id != k.id) {
            const ostrel::Uuid own = pairs[0].key.id;
            pairs[0].key = pairs[1].key;
            pairs[0].key.id = own;
        }
        const double start = std::min(p, s.start);
        const double end = std::max(p, s.start + s.duration);
        const double duration = std::max(end - start, 0.1);
        s.keys.clear();
        for (auto& pr : pairs) {
            pr.key.at = (pr.time - start) / duration;
            s.keys.push_back(pr.key);
        }
        s.start = start;
        s.duration = duration;
        shots[*i] = s;
    } else {
        ostrel::CameraKeyframe k = ostrel::CameraKeyframe::make(0);
        foldStaticCamera(k, c);
        ostrel::CameraShot s = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 0, std::max(p, 0.1));
        s.target = ostrel::ShotTarget::camera;
        s.keys = {k};
        if (p >= 0.05) {
            ostrel::CameraKeyframe last = k;
            last.id = ostrel::Uuid::random();
            last.at = 1;
            s.keys.push_back(last);
        }
        s.hold = true;
        shots.push_back(s);
    }
    model_.setShots(shots);

    // Back to a neutral static camera, one field at a time as the inspector would.
    const auto reset = [this](auto change) {
        ostrel::Style s = model_.style();
        change(s);
        model_.setStyle(s);
    };
    reset([](ostrel::Style& s) { s.cameraYawDeg = 0; });
    reset([](ostrel::Style& s) { s.cameraPitchDeg = 0; });
    reset([](ostrel::Style& s) { s.cameraPanX = 0; });
    reset([](ostrel::Style& s) { s.cameraPanY = 0; });
    reset([](ostrel::Style& s) { s.cameraDistance = 1; });
    reset([](ostrel::Style& s) { s.cameraLens = 1; });

    // The time as the output video shows it, the opening card counted.
    const double opening = preview.cardTiming().intro;
    model_.notify("Camera keyframe at " + formatTime(p + std::max(opening - 0.5, 0.0)) +
                  ". Move the playhead, set the camera and add another to animate it.");
}

void ScenePosing::editSceneCameraKeyframes() {
    const double p = playhead();
    const auto i = sceneCameraMoveIndex(p);
    if (!i) return;
    const ostrel::CameraShot s = model_.shots()[*i];
    modes_.switchMode(AppMode::edit);
    model_.select(Selection::shot(s.id));
    std::optional<size_t> nearest;
    double best = 0;
    for (size_t k = 0; k < s.keys.size(); ++k) {
        const double gap = std::abs(s.start + s.keys[k].at * s.duration - p);
        if (!nearest || gap <= best) {
            nearest = k;
            best = gap;
        }
    }
    if (!nearest) return;
    model_.window().setSelectedKeyframe(s.keys[*nearest].id);
    if (best > 1.0 / 30) {
        model_.transport().pause();
        model_.transport().seek(model_.query().trimStart() + s.start + s.keys[*nearest].at * s.duration);
    }
}

void ScenePosing::editMotionAsKeyframes() {
    if (model_.motion() == ostrel::MotionPreset::static_) {
        refuse(model_, "The device doesn't move, so there's no motion to turn into keyframes. Pick a motion first.");
        return;
    }
    hover_.previewMotion(std::nullopt, std::nullopt);
    ostrel::PreviewQuery& preview = model_.query();
    const double length = std::clamp(preview.trimEnd() - preview.trimStart(), 0.1, 60.0);
    const auto baked = preview.bakeMotion(length);
    if (!baked) {
        refuse(model_, "The motion can't be turned into keyframes until the preview has loaded the recording.");
        return;
    }
    model_.checkpoint();
    auto shots = model_.shots();
    shots.push_back(*baked);
    model_.setShots(shots);
    model_.setMotion(ostrel::MotionPreset::static_);
    modes_.switchMode(AppMode::edit);
    model_.select(Selection::shot(baked->id));
}

bool ScenePosing::posingCamera(const AppModel& model) {
    const auto sel = model.selection();
    if (!sel || sel->kind != Selection::Kind::shot) return false;
    for (const auto& s : model.shots()) {
        if (s.id != sel->id) continue;
        if (s.kind != ostrel::CameraMoveKind::keyframes) return false;
        const ostrel::PreviewQuery& p = model.query();
        const double local = p.time() - p.trimStart() - s.start;
        // A millisecond either side, that millisecond itself included despite rounding.
        constexpr double kWindow = 0.001 + 1e-9;
        return -kWindow <= local && local <= s.duration + kWindow;
    }
    return false;
}

}  // namespace nimbalo

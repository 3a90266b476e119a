#include "NimbaloApp/inspector/scene/SceneCameraRules.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace SceneCameraRules {

float wrap(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    float m = std::fmod(degrees + 180.0f, 360.0f);
    if (m < 0) m += 360.0f;
    return m - 180.0f;
}

bool hasLeadIn(const ostrel::CameraShot& shot) {
    if (shot.start >= 0.001 || shot.keys.size() < 2) return false;
    std::vector<const ostrel::CameraKeyframe*> keys;
    for (const auto& k : shot.keys) keys.push_back(&k);
    std::stable_sort(keys.begin(), keys.end(), [](auto* a, auto* b) { return a->at < b->at; });
    const auto& a = *keys[0];
    const auto& b = *keys[1];
    if (!(a.at < 0.001) || !(b.at > 0.001)) return false;
    const auto near = [](float x, float y, float tolerance) { return std::fabs(x - y) <= tolerance; };
    return near(a.yaw, b.yaw, 0.01f) && near(a.pitch, b.pitch, 0.01f) && near(a.roll, b.roll, 0.01f) &&
           near(a.panX, b.panX, 0.01f) && near(a.panY, b.panY, 0.01f) && near(a.zoom, b.zoom, 0.001f) &&
           near(a.lens, b.lens, 0.001f) && near(a.focus, b.focus, 0.001f) && near(a.blur, b.blur, 0.001f);
}

std::string keyframeCount(const ostrel::CameraShot& shot) {
    const long long n = (long long)shot.keys.size() - (hasLeadIn(shot) ? 1 : 0);
    return n == 1 ? "1 keyframe" : std::to_string(n) + " keyframes";
}

SceneCameraSource sourceOf(ScenePosing& posing) {
    ScenePosing* p = &posing;
    return {[p] { return p->keyedCameraAtPlayhead(); }, [p] { return p->sceneCameraMove(); },
            [p] { p->addCameraKeyframe(); }, [p] { p->editSceneCameraKeyframes(); }};
}

}  // namespace SceneCameraRules

namespace {

float zoomOf(const KeyedCamera& k) { return std::fmax(k.zoom, 0.05f); }

}  // namespace

SceneCameraView::SceneCameraView(AppModel& model, const SceneCameraSource& source)
    : model_(model),
      source_(source),
      keyed_(source.keyedAtPlayhead ? source.keyedAtPlayhead() : KeyedCamera{}),
      move_(source.moveAtPlayhead ? source.moveAtPlayhead() : std::nullopt) {}

void SceneCameraView::write(float ostrel::Style::*field, float value) {
    SceneEdits::setStyleValue(model_, field, value);
}

float SceneCameraView::orbit() const { return SceneCameraRules::wrap(keyed_.yaw + model_.style().cameraYawDeg); }
void SceneCameraView::setOrbit(float v) { write(&ostrel::Style::cameraYawDeg, SceneCameraRules::wrap(v - keyed_.yaw)); }
float SceneCameraView::tilt() const { return keyed_.pitch + model_.style().cameraPitchDeg; }
void SceneCameraView::setTilt(float v) { write(&ostrel::Style::cameraPitchDeg, v - keyed_.pitch); }
float SceneCameraView::panX() const { return keyed_.panX + model_.style().cameraPanX; }
void SceneCameraView::setPanX(float v) { write(&ostrel::Style::cameraPanX, v - keyed_.panX); }
float SceneCameraView::panY() const { return keyed_.panY + model_.style().cameraPanY; }
void SceneCameraView::setPanY(float v) { write(&ostrel::Style::cameraPanY, v - keyed_.panY); }
float SceneCameraView::distance() const { return model_.style().cameraDistance / zoomOf(keyed_); }
void SceneCameraView::setDistance(float v) { write(&ostrel::Style::cameraDistance, v * zoomOf(keyed_)); }
float SceneCameraView::focal() const { return keyed_.lens * model_.style().cameraLens; }
void SceneCameraView::setFocal(float v) { write(&ostrel::Style::cameraLens, v / std::fmax(keyed_.lens, 1.0f)); }

float SceneCameraView::distanceDefault() const { return 1.0f / zoomOf(keyed_); }

void SceneCameraView::resetAngle() {
    write(&ostrel::Style::cameraYawDeg, 0);
    write(&ostrel::Style::cameraPitchDeg, 0);
}

void SceneCameraView::resetAll() {
    write(&ostrel::Style::cameraYawDeg, 0);
    write(&ostrel::Style::cameraPitchDeg, 0);
    write(&ostrel::Style::cameraPanX, 0);
    write(&ostrel::Style::cameraPanY, 0);
    write(&ostrel::Style::cameraDistance, 1);
    write(&ostrel::Style::cameraLens, 1);
}

std::string SceneCameraView::angleResetHelp() const {
    return move_ ? "Back to the keyframes' angle" : "Reset camera angle";
}

std::string SceneCameraView::resetHelp() const {
    return move_ ? "The camera back to what its keyframes say here" : "The camera back where the motion puts it";
}

bool SceneCameraView::canAddKeyframe() const { return bool(source_.addKeyframe) && !model_.query().isPlaying(); }

void SceneCameraView::addKeyframe() {
    if (canAddKeyframe()) source_.addKeyframe();
}

bool SceneCameraView::canEditKeyframes() const { return bool(source_.editKeyframes) && move_.has_value(); }

void SceneCameraView::editKeyframes() {
    if (canEditKeyframes()) source_.editKeyframes();
}

}  // namespace nimbalo

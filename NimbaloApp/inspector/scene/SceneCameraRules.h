#pragma once
// The rules of the scene camera section: the camera shown is the keyed
// camera at the playhead composed with the style's camera base, and every
// edit writes only the base, solved backwards so the shown value becomes
// the one typed or dragged. The keyed camera, the move at the playhead and
// the keyframe operations come through `SceneCameraSource`, which the
// composition wires to the posing operations; an empty source answers a
// neutral camera and no move, and offers no keyframe operations.
#include <functional>
#include <optional>
#include <string>

#include "NimbaloApp/editing/posing/ScenePosing.h"
#include "OstrelKit/timeline/CameraShot.h"

namespace nimbalo {

class AppModel;

struct SceneCameraSource {
    std::function<KeyedCamera()> keyedAtPlayhead;
    std::function<std::optional<ostrel::CameraShot>()> moveAtPlayhead;
    std::function<void()> addKeyframe;
    std::function<void()> editKeyframes;
};

namespace SceneCameraRules {

// An angle into -180 to 180; 0 for one that is not finite.
float wrap(float degrees);
// The move starts with a copy of its second keyframe at 0.
bool hasLeadIn(const ostrel::CameraShot& shot);
// "1 keyframe" or "n keyframes", not counting a lead-in.
std::string keyframeCount(const ostrel::CameraShot& shot);
// The window's posing operations as the section's source.
SceneCameraSource sourceOf(ScenePosing& posing);

}  // namespace SceneCameraRules

// Read once per build of the section, as the section reads them.
class SceneCameraView {
public:
    SceneCameraView(AppModel& model, const SceneCameraSource& source);

    const KeyedCamera& keyed() const { return keyed_; }
    const std::optional<ostrel::CameraShot>& move() const { return move_; }

    float orbit() const;
    void setOrbit(float v);
    float tilt() const;
    void setTilt(float v);
    float panX() const;
    void setPanX(float v);
    float panY() const;
    void setPanY(float v);
    float distance() const;
    void setDistance(float v);
    float focal() const;
    void setFocal(float v);

    // The sliders' defaults: the shown value with a neutral base.
    float distanceDefault() const;

    // The angle row's reset: base orbit, then base tilt, to 0.
    void resetAngle();
    // All six base fields back to neutral, one write each.
    void resetAll();
    std::string angleResetHelp() const;
    std::string resetHelp() const;

    bool canAddKeyframe() const;
    void addKeyframe();
    bool canEditKeyframes() const;
    void editKeyframes();

private:
    AppModel& model_;
    SceneCameraSource source_;
    KeyedCamera keyed_;
    std::optional<ostrel::CameraShot> move_;

    void write(float ostrel::Style::*field, float value);
};

}  // namespace nimbalo

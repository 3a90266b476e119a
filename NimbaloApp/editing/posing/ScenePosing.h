#pragma once
// The scene camera's keyframes at the playhead: the move that animates the
// camera there, its pose, keying the camera from the view the user set up
// (the static camera folds into the keyframe and goes back to neutral, so
// the picture does not jump), opening the move on the timeline, and turning
// the motion preset into an editable device move. Also whether the canvas
// poses the selected keyframed shot. Interface thread only.
#include <optional>

#include "OstrelKit/timeline/CameraShot.h"

namespace nimbalo {

class AppModel;
class HoverPreviews;
class Modes;

// The camera pose at the playhead; the resting values when nothing animates it.
struct KeyedCamera {
    float yaw = 0, pitch = 0, zoom = 1, panX = 0, panY = 0, lens = 50;
    bool operator==(const KeyedCamera&) const = default;
};

class ScenePosing {
public:
    ScenePosing(AppModel& model, Modes& modes, HoverPreviews& hover) : model_(model), modes_(modes), hover_(hover) {}

    // The playhead on the shots' clock: preview time less the trim start, at least 0.
    double playhead() const;
    KeyedCamera keyedCameraAtPlayhead() const;
    std::optional<ostrel::CameraShot> sceneCameraMove() const;
    // The keyframed camera move for time `t`: the first that spans it (20 ms
    // either side), else the latest-starting held one that ended before it.
    std::optional<size_t> sceneCameraMoveIndex(double t) const;

    // Keys the scene camera at the playhead, making the move when there is none.
    void addCameraKeyframe();
    void editSceneCameraKeyframes();
    void editMotionAsKeyframes();

    // Whether canvas drags pose the selected shot: a keyframed one with the
    // playhead inside it, a millisecond either side.
    bool posingCamera() const { return posingCamera(model_); }
    static bool posingCamera(const AppModel& model);

private:
    AppModel& model_;
    Modes& modes_;
    HoverPreviews& hover_;
};

}  // namespace nimbalo

#pragma once
// Small scenes for the scene store's tests: a 1920 x 1080 output with a
// still phone showing a tall recording, and moves to put into it.
#include <cmath>
#include <vector>

#include "engine/camera/CameraMove.h"
#include "engine/scene/SceneStore.h"

namespace engine::test {

inline SceneStore still_phone(float screen_aspect = 0.46f) {
    SceneStore s;
    s.width = 1920;
    s.height = 1080;
    s.screen_aspect = screen_aspect;
    s.preset = motion::Preset::Static;
    s.refresh_dims();
    return s;
}

inline camera::CameraMove area_move(double start, double end, float x, float y, float w, float h) {
    camera::CameraMove m;
    m.kind = camera::CameraMoveKind::ZoomToArea;
    m.start = start;
    m.end = end;
    m.x = x;
    m.y = y;
    m.w = w;
    m.h = h;
    return m;
}

// A keyframe move that holds one pose from 0 to 100 s.
inline camera::CameraMove held_pose(camera::CameraKey pose) {
    camera::CameraMove m;
    m.kind = camera::CameraMoveKind::Keyframes;
    pose.t = 0;
    camera::CameraKey last = pose;
    last.t = 100;
    m.keys = {pose, last};
    m.end = 100;
    return m;
}

inline touch::TouchTrack tap(float t0, float t1, float x, float y) {
    touch::TouchTrack tr;
    tr.points = {{t0, x, y}, {t1, x, y}};
    return tr;
}

inline float distance(Vec3 a, Vec3 b) { return mesh::length(a - b); }

}  // namespace engine::test

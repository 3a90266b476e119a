#pragma once
// A device move that slides the device across the frame between t = 0 and 1:
// every sub-frame of a blurred frame inside it differs from the one before.
#include "engine/camera/CameraMove.h"

namespace fixtures {

inline engine::camera::CameraMove slideMove(float pan) {
    using namespace engine::camera;
    CameraMove m;
    m.kind = CameraMoveKind::Keyframes;
    m.blend = 0.5;
    CameraKey a;
    a.t = 0;
    a.mask = kMaskPanX;
    CameraKey b = a;
    b.t = 1;
    b.pan_x = pan;
    m.keys = {a, b};
    m.start = 0;
    m.end = 1;
    return m;
}

}  // namespace fixtures

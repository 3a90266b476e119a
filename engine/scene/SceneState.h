#pragma once
// Everything one frame needs, worked out from the stored scene and a time.
#include "engine/scene/Globals.h"
#include "engine/math/Mat4.h"

namespace engine {

struct SceneState {
    // The device's own motion (transition, device moves, preset) without the
    // look's rotation, the placement and rotation markers; extra devices that
    // follow the primary device take it.
    Mat4 motion;
    Mat4 view_proj;
    Globals globals;
    Vec3 eye;
    Vec3 target;

    friend bool operator==(const SceneState&, const SceneState&) = default;
};

}  // namespace engine

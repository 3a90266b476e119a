#pragma once
// How big the device of a look is, for the aspect of the picture its screen
// shows. Twice `half_h` is the unit of pans, placements and focus offsets.
#include "engine/Style.h"
#include "engine/geometry/PhoneDims.h"

namespace engine {

// Screen-only displays and the foldable are sized here; every other body
// comes unchanged from the geometry's own record.
mesh::PhoneDims style_dims(const Style& style, float screen_aspect);

// The screen-only display: a bare screen `aspect` units wide and 2 tall.
mesh::PhoneDims screen_only_dims(float aspect, float screen_corner);

}  // namespace engine

#pragma once
// The two entry points the engine builds a device from, and the meshes made
// here directly: the screen fan and the flat device's plain slab.
#include <array>

#include "engine/geometry/DeviceKinds.h"
#include "engine/geometry/Mesh.h"
#include "engine/geometry/PhoneDims.h"

namespace engine::mesh {

// island: the look's island width, height and vertical place (zeros for extra devices).
Mesh phone_body_island(const PhoneDims& dims, DeviceColor colour, bool logo, std::array<float, 3> island);
Mesh phone_screen(const PhoneDims& dims);

// The screen fan of every device not handed to its own screen builder.
Mesh screen_fan(const PhoneDims& dims);
// The plain rounded slab of a flat device (any size but the foldable).
Mesh flat_slab(const PhoneDims& dims);

}  // namespace engine::mesh

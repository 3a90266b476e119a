#pragma once
// Two measures of device bodies that the scene needs beyond their dimensions:
// the floor mirror of a laptop standing on its base, and the points a watch
// band can reach, so the camera frames the band as well as the case.
#include <array>

#include "engine/geometry/PhoneDims.h"
#include "engine/scene/Mat4.h"

namespace engine {

// The reflection about the plane of the base's bottom face: through
// (0, hinge_y - thickness cos lean, hinge_z - thickness sin lean) with normal
// (0, cos lean, sin lean).
Mat4 laptop_floor_mirror(const mesh::LaptopBase& base);

// Two points (x = +w, then -w) for each of 17 angles from `a` round to
// 2 pi - a; `f` shifts them in depth.
std::array<Vec3, 34> watch_loop_reach(float a, float f, float w);

}  // namespace engine

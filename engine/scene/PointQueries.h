#pragma once
// Pieces of the point queries that the other devices in a scene share.
#include <array>
#include <optional>

#include "engine/geometry/PhoneDims.h"
#include "engine/scene/Mat4.h"

namespace engine {

// A point of the output frame or of the recording, as fractions, y down.
using Point2 = std::array<float, 2>;

// A device body a focus ray can hit: its model matrix and dimensions.
struct FocusBody {
    Mat4 model;
    mesh::PhoneDims dims;
};

// Distance from `eye` to where the line of sight from `near` towards `far`
// (world space, `near` on the near plane) enters the body's box; absent
// when it misses.
std::optional<float> focus_ray_hit(const FocusBody& body, Vec3 near, Vec3 far, Vec3 eye);

}  // namespace engine

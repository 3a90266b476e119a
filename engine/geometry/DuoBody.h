#pragma once
// The foldable phone's body for one fold state: two leaves with rails, backs,
// fronts and screen borders, the hinge, the crease strips and the hardware.
#include <cstdint>
#include <vector>

#include "engine/geometry/DeviceKinds.h"
#include "engine/geometry/FoldState.h"
#include "engine/geometry/Mesh.h"
#include "engine/geometry/Outline.h"

namespace engine::duo {

enum class Leaf : uint8_t { left, right };

// A leaf's outline, inset by b, with superellipse corners: 1.2515 c on the
// outer side, 1.2515 e on the hinge side (each at least 0.001).
mesh::Outline leaf_outline(Leaf side, int count, float b, float c, float e);

// The outline with a 0.017-wide gap (flag 1 points) cut at each break point
// lying on a long enough edge; one flag per returned point.
struct BrokenOutline {
    mesh::Outline outline;
    std::vector<uint8_t> flags;
};
BrokenOutline with_breaks(const mesh::Outline& o, const std::vector<mesh::Vec2>& breaks);

mesh::Mesh body(const FoldState& state, DeviceColor colour, bool logo, bool flat);

}  // namespace engine::duo

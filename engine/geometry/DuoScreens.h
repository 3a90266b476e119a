#pragma once
// The foldable's two screen meshes for a fold state: the inner screen across
// both leaves (bending through the hinge) and the cover screen on the back of
// the left leaf.
#include "engine/geometry/FoldState.h"
#include "engine/geometry/Mesh.h"

namespace engine::duo {

// 69 x 17 grid: 1173 vertices, 6528 indices.
mesh::Mesh inner_screen(const FoldState& state);
// A fan of 60 outline points round a centre: 61 vertices, 180 indices.
mesh::Mesh outer_screen(const FoldState& state);

}  // namespace engine::duo

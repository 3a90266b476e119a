#pragma once
// The stage's slabs are the device geometry's plain rounded slab in one
// paint: slab (a, b, r, t; bevel e) is a rounded rectangle a by b with corner
// radius r, extruded from local z = -t to +t, both edges rounded by e.
#include "engine/geometry/RoundedShell.h"
#include "engine/stage/StagePaint.h"

namespace engine::stage {

inline void slab(mesh::Mesh& mesh, const mesh::Affine& placement, const StagePaint& paint, float a, float b, float r,
                 float t, float e) {
    shell::slab(mesh, placement, shell::ShellFaces::all(paint), a, b, r, t, e);
}

// Lying flat: a turn of -90 degrees about x (local +z up, local +y towards
// the back wall), then the move to its centre.
inline mesh::Affine flat_at(mesh::Vec3 centre) { return {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, centre}; }

}  // namespace engine::stage

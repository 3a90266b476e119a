#pragma once
// The flat rounded slab the stage and its props are made of: a rounded
// rectangle half_w by half_h with corner radius corner_r in the local x-y
// plane, extruded from local z = -half_t to +half_t, both edges rounded by
// edge_r, closed by flat caps, all through the placement.
//
// Stands in for the device geometry's laptop slab (the same construction
// with equal edge radii and no baked shading) until that lands beside it.
#include "engine/geometry/Mesh.h"
#include "engine/stage/StagePaint.h"

namespace engine::stage {

struct SlabFaces {
    StagePaint top, bottom, side;
};

void slab(mesh::Mesh& mesh, const mesh::Affine& placement, const SlabFaces& faces, float half_w, float half_h,
          float corner_r, float half_t, float edge_r);

// Slab (a, b, r, t; bevel e) in one paint.
inline void slab(mesh::Mesh& mesh, const mesh::Affine& placement, const StagePaint& paint, float a, float b, float r,
                 float t, float e) {
    slab(mesh, placement, SlabFaces{paint, paint, paint}, a, b, r, t, e);
}

// Lying flat: a turn of -90 degrees about x (local +z up, local +y towards
// the back wall), then the move to its centre.
inline mesh::Affine flat_at(mesh::Vec3 centre) { return {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, centre}; }

}  // namespace engine::stage

#pragma once
// The desktop display: a thin aluminium panel with a black glass front and a
// camera, a dark strip on its back, a hinge block, a tilted neck with a round
// hole, a flat foot and a dark pad under it. The screen is made separately.
#include "engine/geometry/DeviceKinds.h"
#include "engine/geometry/Mesh.h"
#include "engine/geometry/PhoneDims.h"
#include "engine/geometry/RoundedShell.h"

namespace engine::monitor {

using shell::Surface;
using mesh::Vec3;

// Display lengths: one device unit is 239 mm.
inline constexpr float UNIT_MM = 239.0f;
constexpr float mm(float n) { return n * (1.0f / UNIT_MM); }

mesh::Mesh body(const mesh::PhoneDims& dims, DeviceColor colour);

// A flat disc facing +z: a centre vertex then `segments` (at least 2) rim vertices.
void push_disc(mesh::Mesh& mesh, Vec3 centre, uint32_t segments, const Surface& surface, float radius);

// The stand's neck: a 7.6 mm plate from the foot up into the hinge block,
// with a round hole, for a display of half depth `half_depth`; `s` is the
// neck's half width.
void push_holed_neck(mesh::Mesh& mesh, float half_depth, float s, const Surface& face, const Surface& edge);

// The aluminium of the displays: light, or dark for black and obsidian.
struct Finish {
    Surface panel;  // flat faces
    Surface edge;   // side walls and rounded edges
    static Finish of(DeviceColor colour);
};

// The blasted grain on the displays' metal: uv.y = 0.5 on every material-3
// vertex from `from` on whose metalness is above 0.4.
void grain(mesh::Mesh& mesh, size_t from = 0);

}  // namespace engine::monitor

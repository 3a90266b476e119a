#pragma once
// The display on a stand arm: the panel with its glass front and camera,
// perforated vents along its top and bottom edges, ports, mark and round
// plate on its back, the stand (arm, upright with its hole, foot), and the
// back face rebuilt as a grid carrying the stand's baked soft shadow.
#include <vector>

#include "engine/geometry/DeviceKinds.h"
#include "engine/geometry/Mesh.h"
#include "engine/geometry/Monitor.h"
#include "engine/geometry/Outline.h"
#include "engine/geometry/PhoneDims.h"

namespace engine::monitor_xdr {

using shell::Surface;
using mesh::Affine;
using mesh::Vec2;
using mesh::Vec3;

// Lengths of this display: one device unit is 265.5 mm.
constexpr float mm(float n) { return n * (1.0f / 265.5f); }

mesh::Mesh body(const mesh::PhoneDims& dims, DeviceColor colour, bool logo);

// The perforated strip along the top (`up`) or bottom edge, at height y.
void vent(mesh::Mesh& mesh, bool up, const Surface& surface, float half_w, float y);
// Holes in an even row of the vents of a display of half width `half_w`.
uint32_t vent_holes(float half_w);

// A flat band lying inside the first `count` points of the outline.
void band(mesh::Mesh& mesh, const Affine& place, const mesh::Outline& outline, size_t count, const Surface& surface,
          float width);
// A flat disc facing the placement's +z.
void disc(mesh::Mesh& mesh, const Affine& place, uint32_t segments, const Surface& surface, float radius);
// An upright stadium outline (round top and bottom), 2 n + 2 points.
mesh::Outline stadium(int n, float half_w, float half_h, float centre_h);

// Sizes of the stand that the back's baked shadow follows.
struct StandSizes {
    float upright_half_w = 0;  // A: also the foot's half width
    float arm_half_t = 0;      // T
    float hole_half_w = 0;     // H
    static StandSizes of(float half_w);
};

// Appends the stand (arm with pads, grooves and screws, upright, foot,
// strips and fillets) to the display's mesh.
void stand(mesh::Mesh& mesh, const mesh::PhoneDims& dims, const monitor::Finish& finish);

// A concave quarter-round fillet across x from -a to a, joining the foot's
// top to a vertical face at depth b, on the side of the face toward c (+-1).
void fillet(mesh::Mesh& mesh, const Surface& surface, float a, float b, float c);

// The back face as a grid with the stand's shadow, seamed to `ring` (the
// back cap's rim positions, in order).
void shaded_back(mesh::Mesh& mesh, const std::vector<Vec3>& ring, float corner_r, const StandSizes& stand,
                 const Surface& panel);

// The stand's shadow on the back at (x, y) inside a grid of half extents ex, ey.
float back_shadow(float x, float y, float ex, float ey, const StandSizes& stand);

}  // namespace engine::monitor_xdr

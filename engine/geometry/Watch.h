#pragma once
// The two watches: a rounded case with its crystal, a back with a dome and
// small discs, a knurled crown, a side button, small openings, and a band
// that leaves the top and bottom of the case and loops round behind it. The
// Ultra adds a crown guard and an orange button, a flat crystal proud of a
// flat bezel, and a ridged band.
#include <array>
#include <vector>

#include "engine/geometry/DeviceKinds.h"
#include "engine/geometry/Mesh.h"
#include "engine/geometry/PhoneDims.h"
#include "engine/geometry/RoundedShell.h"

namespace engine::watch {

using shell::Surface;
using mesh::Affine;
using mesh::Vec2;
using mesh::Vec3;

mesh::Mesh body(const mesh::PhoneDims& dims, DeviceColor colour);
mesh::Mesh screen(const mesh::PhoneDims& dims);

// 34 points along the band, in pairs across it, from its upper end round to
// its lower end: what the camera's rest framing must also take in.
std::vector<Vec3> loop_reach(const mesh::PhoneDims& dims);

// One point of a lathe profile.
struct LathePoint {
    float radius = 0;
    float axial = 0;
    Vec2 normal;  // (radial, axial)
    bool grooved = false;
    friend constexpr bool operator==(const LathePoint&, const LathePoint&) = default;
};

// A surface of revolution in the placement's frame (axis along its z), 104
// segments a ring; grooved points sink by `groove` in every other pair of
// segments. Its triangles face its normals.
void lathe(mesh::Mesh& mesh, const Affine& place, const std::vector<LathePoint>& profile, const Surface& surface,
           float groove);

// Triangles between `rings` consecutive rings of `length` vertices from `first`.
void skin(mesh::Mesh& mesh, uint32_t first, uint32_t rings, uint32_t length);

// Turns every triangle from index position `from` on to face its normals.
void orient(mesh::Mesh& mesh, size_t from);

// The loop the band follows, in the y-z plane, and where it starts and ends.
struct BandLoop {
    float start = 0;   // Y: the parameter of the band's upper end; it ends at 2 pi - Y
    float centre = 0;  // Z: the loop's middle depth
    float reach = 0;   // q: the ends' height over the loop's half width
    Vec2 at(float t) const;
    // The ring normal at t: across the band, away from the loop's inside.
    Vec2 outward(float t) const;
    static BandLoop of(const mesh::PhoneDims& dims);
};

// The case's half width W and half height H.
Vec2 case_half_size(const mesh::PhoneDims& dims);

// Appends the band (and, on the watch, its stud, backing disc and spots).
void band(mesh::Mesh& mesh, const mesh::PhoneDims& dims, const Vec3& colour);

}  // namespace engine::watch

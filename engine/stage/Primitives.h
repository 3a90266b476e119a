#pragma once
// The geometry primitives of the desk stage. Each appends vertices and
// triangles to the mesh it is given, painting every vertex it writes; all are
// pure functions of their arguments. Triangles face the side their normals
// point to; lengths are stage units, angles radians.
#include <cstdint>
#include <span>

#include "engine/geometry/Mesh.h"
#include "engine/stage/StagePaint.h"

namespace engine::stage {

using mesh::Affine;
using mesh::Mesh;
using mesh::Vec2;
using mesh::Vec3;

// Four corners with one normal (normalised) and uv (0, 0); triangles
// (p0, p1, p2), (p0, p2, p3).
void push_quad(Mesh& mesh, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 normal, const StagePaint& paint);

// A box of the given half extents centred on the transform's origin: six
// faces of four corners, each with its own normal.
void push_box(Mesh& mesh, Vec3 half_extents, const Affine& transform, const StagePaint& paint);

// A flat disc facing +y: a centre and `segments` rim vertices (segments + 1 vertices, segments triangles).
void push_disc_xz(Mesh& mesh, Vec3 centre, uint32_t segments, const StagePaint& paint, float radius);

// A capped cylinder along the transform's local y, centred on its origin
// (4 x segments + 2 vertices, 4 x segments triangles).
void push_cylinder_xf(Mesh& mesh, const Affine& transform, uint32_t segments, const StagePaint& paint, float radius,
                      float height);

// A cylinder from a to b; nothing when the points (nearly) coincide.
void push_strut(Mesh& mesh, Vec3 a, Vec3 b, uint32_t segments, const StagePaint& paint, float radius);

// A round tube of 12-vertex rings along a Catmull-Rom curve through the
// points (6 x count - 7 rings), open at both ends. Fewer than two points add nothing.
void push_cable_curve(Mesh& mesh, std::span<const Vec3> points, const StagePaint& paint, float radius);

// One ring of a lathe profile: radius, height along the axis, and the normal's
// radial and axial parts.
struct LatheRing {
    float r = 0, h = 0, nr = 0, ny = 0;
};

// The frame a lathe turns in: a ring point at angle t lies at
// origin + ucos r cos t + usin r sin t + up h.
struct LatheFrame {
    Vec3 origin;
    Vec3 ucos{1, 0, 0}, usin{0, 0, 1}, up{0, 1, 0};
};

// Rings of `segments` vertices each, joined by quads that wrap round; no caps.
void push_lathe(Mesh& mesh, const LatheFrame& frame, std::span<const LatheRing> rings, uint32_t segments,
                const StagePaint& paint);

// Helpers shared by the props.

// A rotation (and origin) whose local y is `dir` (unit), the other two axes
// built from world x when dir is nearly vertical and from world y otherwise.
Affine along_y(Vec3 dir, Vec3 origin);

// Appends one vertex.
void push_vertex(Mesh& mesh, Vec3 pos, Vec3 normal, Vec2 uv, const StagePaint& paint);

// Quads over a grid of rows x cols vertices stored row by row from `base`:
// (r, c), (r, c+1), (r+1, c+1), (r+1, c) split (0, 1, 2), (0, 2, 3); `flip`
// reverses every triangle; `wrap` joins the last column to the first.
void push_grid(Mesh& mesh, uint32_t base, uint32_t rows, uint32_t cols, bool wrap, bool flip);

}  // namespace engine::stage

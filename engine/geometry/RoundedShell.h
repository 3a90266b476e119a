#pragma once
// The closed rounded slab the bigger devices are built from: a rounded
// rectangle extruded through a thickness, both edges rounded with their own
// radii, closed by flat caps; the top cap may have a hole cut out of it.
// Laptop lids, bases and keys, display panels and stands, watch parts and the
// desk stage's props are all made of it.
#include <functional>
#include <vector>

#include "engine/geometry/Mesh.h"

namespace engine::shell {

using mesh::Affine;
using mesh::Vec2;
using mesh::Vec3;

// What a face is made of, copied unchanged into each of its vertices.
struct Surface {
    float material = 0;
    Vec3 color;
    Vec2 pbr;  // metalness, roughness
    friend constexpr bool operator==(const Surface&, const Surface&) = default;
};

struct ShellFaces {
    Surface top;     // the cap at +half thickness
    Surface bottom;  // the cap at -half thickness
    Surface side;    // the wall and both rounded edges
    friend constexpr bool operator==(const ShellFaces&, const ShellFaces&) = default;

    static constexpr ShellFaces all(const Surface& s) { return {s, s, s}; }
};

struct ShellSpec {
    // uv.x of the side at height fraction t (0 bottom face .. 1 top face);
    // called once per profile row. Empty: 0.
    std::function<float(float t)> side_shadow;
    // uv.x of a top-cap vertex at its point in the shell's own plane. Empty: 0.
    std::function<float(Vec2 p)> top_shadow;
    float bottom_r = 0;
    float top_r = 0;
    std::vector<Vec2> hole;  // counter-clockwise, cut out of the top cap; empty for none
    float bottom_shadow = 0;
    float rim_tilt = 0;      // leans the top rim's normals inward: a flat top shades dished
};

// Appends the shell to `mesh` (indices count from the vertices already there).
// Positions go through `place` as points; normals through its linear part,
// normalised (zero when that has no usable length).
void shell(mesh::Mesh& mesh, const Affine& place, const ShellFaces& faces, const ShellSpec& spec,
           float half_w, float half_h, float corner_r, float half_t);

// The plain shell: equal edge radii, no hole, no baked shading.
void slab(mesh::Mesh& mesh, const Affine& place, const ShellFaces& faces, float half_w, float half_h,
          float corner_r, float half_t, float edge_r);

// A vertex of a part with its own surface (uv as given).
mesh::Vertex surface_vertex(Vec3 pos, Vec3 normal, const Surface& s, Vec2 uv = {});

// The placement's linear part applied to n, normalised; zero when degenerate.
Vec3 placed_normal(const Affine& place, Vec3 n);

}  // namespace engine::shell

namespace engine::laptop {

// The laptop's parts are the first made of slabs; their code names them here.
using mesh::Affine;
using mesh::Vec2;
using mesh::Vec3;
using shell::placed_normal;
using shell::shell;
using shell::ShellFaces;
using shell::ShellSpec;
using shell::slab;
using shell::Surface;
using shell::surface_vertex;

}  // namespace engine::laptop

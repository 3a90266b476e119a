#pragma once
// One checker for every device mesh: triangle list shape, indices in range,
// finite values, unit (or zero) normals, known material codes, faces wound
// towards their normals, an optional box the mesh must stay inside, and
// optionally a closed surface.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "engine/geometry/Mesh.h"

namespace meshcheck {

using engine::mesh::Mesh;
using engine::mesh::Vec3;

struct Box {
    Vec3 lo, hi;
};

// Every material code of a device mesh, and each of them on a laptop's lid.
std::vector<float> device_materials();

struct Rules {
    std::vector<float> materials = device_materials();
    float normal_tolerance = 1e-4f;
    bool winding = true;              // each kept triangle faces its vertex normals
    int flipped_allowed = 0;          // triangles that may face away (a known fold in a grid)
    bool allow_degenerate = true;     // zero-area triangles (fixed-pattern fans may have them)
    bool allow_empty = false;
    bool two_sided = false;           // a face may look away when its reverse is there too (prints, logos)
    std::optional<Box> within;        // every position inside (inclusive)
    float box_tolerance = 1e-5f;
    // Closed surface: with positions closer than `weld` taken as one point,
    // every edge of a triangle with three distinct points is shared by
    // exactly two such triangles, running opposite ways.
    bool closed = false;
    float weld = 1e-6f;
};

::testing::AssertionResult valid_mesh(const Mesh& mesh, const Rules& rules = {});

Box bounds(const Mesh& mesh);
std::set<float> materials_of(const Mesh& mesh);

}  // namespace meshcheck

#pragma once
// Closed outlines in a plane: rounded rectangles with circular or superellipse
// corners, the starting shape of almost every device part.
#include <vector>

#include "engine/math/Vec.h"

namespace engine::mesh {

// One outline entry: a point and its outward unit normal.
struct OutlineEntry {
    Vec2 p;
    Vec2 n;
    friend constexpr bool operator==(OutlineEntry, OutlineEntry) = default;
};

// Counter-clockwise seen from +z, closed implicitly. Made of four quarter arcs
// (top right, top left, bottom left, bottom right) of count + 1 entries each,
// starting at the top end of the right edge.
using Outline = std::vector<OutlineEntry>;

// Circular corners of radius r, taken as it comes.
Outline outline(int count, float w, float h, float r);

// Superellipse corners (exponent 2.6) spaced evenly along the curve; the
// radius is scaled by 1.2515 and kept within 0.99 of each half size.
Outline squircle_outline(int count, float w, float h, float r);

// The outline with every point moved by d (normals unchanged).
Outline moved(Outline o, Vec2 d);

// The outline with every point moved inwards along its normal by `inset`.
Outline inset(Outline o, float inset);

}  // namespace engine::mesh

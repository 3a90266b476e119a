#pragma once
// Flat brand marks printed on device backs. The badges are plain generic
// shapes (a rounded body with a small leaf above it) fitted into the boxes
// the bodies leave for them; the ring mark is a letter-like ring with a bar.
#include <vector>

#include "engine/math/Vec.h"

namespace engine::hardware {

using mesh::Vec2;

// A closed simple polygon, counter-clockwise.
using Polygon = std::vector<Vec2>;

// The pro phone's badge on its back panel, upright: a 120-point body within
// x -0.0875 .. 0.0875, y -0.1075 .. 0.0555 and a 70-point leaf within
// x -0.0009 .. 0.0430, y 0.0579 .. 0.1075 of the panel's centre.
Polygon pro_logo_outer();
Polygon pro_logo_leaf();

// The tablet's badge, lying on its side with its top towards -x: the body
// within x -0.0517 .. 0.1, y -0.0814 .. 0.0814, the leaf within
// x -0.1 .. -0.0539, y -0.0008 .. 0.04.
Polygon tablet_logo_outer();
Polygon tablet_logo_leaf();

// The ring mark of radius R: 97 points on the outer circle, two for the
// bar, 73 on the inner circle (172 in all).
Polygon ring_mark(float R);

// The points mapped (per axis) so that their bounding box is [lo, hi].
Polygon fit_to_box(Polygon pts, Vec2 lo, Vec2 hi);

}  // namespace engine::hardware

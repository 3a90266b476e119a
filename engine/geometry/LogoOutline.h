#pragma once
// The printed mark on the back of the laptop lid and the display: a rounded
// body with a leaf above it, as two closed outlines fitted to given boxes.
#include <vector>

#include "engine/math/Vec.h"

namespace engine::mesh {

inline constexpr size_t LOGO_BODY_POINTS = 120;
inline constexpr size_t LOGO_LEAF_POINTS = 70;

// Counter-clockwise outlines spanning exactly the box from lo to hi.
std::vector<Vec2> logo_body(Vec2 lo, Vec2 hi);
std::vector<Vec2> logo_leaf(Vec2 lo, Vec2 hi);

}  // namespace engine::mesh

#pragma once
// The stage's own fixed parts, laid out by stage::build.
#include <cstdint>

#include "engine/geometry/Mesh.h"

namespace engine::stage {

// Keyboard (with its 63 key caps) and trackpad in front of a monitor at device x.
void add_keyboard_and_trackpad(mesh::Mesh& mesh, float device_x, bool has_mat);
// The external trackpad beside a laptop, 1.24 times the monitor's.
void add_large_trackpad(mesh::Mesh& mesh);
// The monitor's cable from its back down to the desk and back to the wall.
void add_display_cable(mesh::Mesh& mesh, uint8_t arrangement, float device_x);
// The framed print, the shelf and what stands on it.
void add_wall_art(mesh::Mesh& mesh);

// Whether a point of the desk lies under the mat (and so a prop there rests at y = 0).
constexpr bool on_mat_x(float x) { return x < 2.55f && x > -2.55f; }

}  // namespace engine::stage

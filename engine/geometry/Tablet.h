#pragma once
// The hardware of a tablet (any phone size with a tablet-shaped screen): the
// camera module in the back's corner, the logo, three connector pins, the
// top, bottom and right walls with their holes, port and buttons, and the
// front camera in the bezel. Tablets have no antenna bands.
#include <vector>

#include "engine/geometry/FrameDetails.h"
#include "engine/geometry/PhoneBody.h"

namespace engine::hardware {

// The cuts of the top, bottom and right walls, in each wall's own frame.
struct TabletWalls {
    std::vector<Cut> top, bottom, right;
};
TabletWalls tablet_cuts(const std::array<Finish, 8>& palette, const BodyFrame& fr);

// Where the camera module's centre lies in the back frame.
Vec2 tablet_module_centre(const BodyFrame& fr);

// The three walls the shell left open, each a flat face with its cuts.
void tablet_hardware(Builder& b, const BodyFrame& fr);

// The whole family: module, logo (with `logo`), pins, walls, front camera.
void tablet_family(Builder& b, const BodyFrame& fr, bool logo);

}  // namespace engine::hardware

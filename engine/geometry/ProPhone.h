#pragma once
// The hardware of a pro phone (sizes pro and proMax with a tall screen): the
// camera plateau and glass back, then the buttons in the long sides, the
// bottom wall with its port, holes and screws, the earpiece and the display
// island. Both halves build in the family frame of the detailed body.
#include <array>
#include <optional>
#include <vector>

#include "engine/geometry/PhoneBody.h"

namespace engine::hardware {

// The back space: the family frame turned onto the back face and scaled by
// the size's scale about the top edge, so y = 1 is the top whatever the size.
mesh::Affine pro_back_space(const BodyFrame& fr);

// Where the plateau's lenses go, in the back space.
struct PlateauLayout {
    float W = 0;                 // the plateau's half width
    float R = 0;                 // lens radius
    float x1 = 0, x2 = 0, x3 = 0;
    float yh = 0, yl = 0;        // upper and lower lens rows
};
PlateauLayout plateau_layout(const BodyFrame& fr);

// The camera plateau with its lenses, flash, depth sensor and microphone, the
// raised back panel and, with `logo`, the logo on it.
void pro_back(Builder& b, const BodyFrame& fr, bool logo);

// One button along a long side: position and half length in units of L,
// height out of the wall in device units.
struct SideButton {
    float position = 0;
    float half_length = 0;
    float height = 0;
    Finish finish;
};
// The buttons of the right (s = +1) or left (s = -1) side, positions clamped
// so a button's end stays 0.01 from where the side starts to curve.
std::vector<SideButton> side_buttons(const std::array<Finish, 8>& palette, const BodyFrame& fr, int s);

// The bottom wall: panel, charging port, speaker and microphone holes, screws.
void bottom_hardware(Builder& b, const BodyFrame& fr);

// The two long sides with their buttons, the bottom wall, then the earpiece
// slot and the display island on the front.
void pro_sides_bottom_front(Builder& b, const BodyFrame& fr, std::array<float, 3> island);

// The display island drawn on the screen (x = 0, centre y, half width and
// height, in the family frame); none when the screen is not of the island's
// proportions.
struct Island {
    float y = 0, half_w = 0, half_h = 0;
    friend constexpr bool operator==(const Island&, const Island&) = default;
};
std::optional<Island> display_island(const BodyFrame& fr, std::array<float, 3> measured);

}  // namespace engine::hardware

#pragma once
// The uniform record the plate shaders read for one pass (std140, 112 bytes).
#include <array>
#include <cstdint>

#include "engine/plate/Homography.h"

namespace engine::plate {

using Vec4 = std::array<float, 4>;

struct PlateParams {
    Vec4 h0{};  // homography rows, each with a fourth 0
    Vec4 h1{};
    Vec4 h2{};
    Vec4 slot{};   // screen index, screen count, shape (w / h), clockwise quarter turns
    Vec4 light{};  // brightness, glow gain, 1 when there is a glow picture, 0
    Vec4 view{};   // shown part of the plate: x, y, w, h
    Vec4 crop{};   // shown part of the upright recording: x, y, w, h

    bool operator==(const PlateParams&) const = default;
};
static_assert(sizeof(PlateParams) == 112);

// Slots 0 to 3 draw the first four screens, slot 4 the room.
inline constexpr uint32_t kScreenSlots = 4;
inline constexpr uint32_t kRoomSlot = 4;
inline constexpr uint32_t kSlotCount = 5;

// What one screen of a plate frame needs besides its recording.
struct ScreenInputs {
    uint32_t index = 0;          // among the scene's screens
    uint32_t count = 0;          // screens in the scene
    float aspect = 1.0f;         // the screen's width / height
    uint32_t quarter_turns = 0;  // the recording's clockwise turns
    float brightness = 1.0f;
    float spill_gain = 0.0f;
    bool glow = false;  // the scene has a glow picture
    Vec4 view{0, 0, 1, 1};
    Vec4 crop{0, 0, 1, 1};
};

// The room pass: every row zero but the view.
PlateParams room_params(const Vec4& view);

// A screen pass under the mapping `h` (negative brightness and gain count as 0).
PlateParams screen_params(const Homography& h, const ScreenInputs& s);

}  // namespace engine::plate

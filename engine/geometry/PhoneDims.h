#pragma once
// The dimensions record every body and screen builder works from.
#include <optional>

#include "engine/geometry/DeviceKinds.h"
#include "engine/geometry/FoldState.h"

namespace engine::mesh {

// A laptop's base, in the lid's space.
struct LaptopBase {
    float hinge_y = 0;
    float hinge_z = 0;
    float depth = 0;      // front to back
    float thickness = 0;
    float lean = 0;       // radians the open lid leans back past upright
    friend constexpr bool operator==(const LaptopBase&, const LaptopBase&) = default;
};

struct PhoneDims {
    std::optional<LaptopBase> laptop;  // only for a laptop that is not flat
    float half_w = 0;
    float half_h = 1;
    float corner_r = 0;
    float half_depth = 0;
    float edge_r = 0;
    float bezel = 0;         // body outline to screen outline; screen corner = corner_r - bezel
    float screen_half_w = 0;
    float screen_half_h = 0;
    float screen_z = 0;
    float scale = 1;         // units a 75 mm measure spans on a tall phone
    float centre_y = 0;      // body outline's middle above the screen's middle
    bool flat = false;       // a plain matte slab without hardware
    DeviceSize size = DeviceSize::pro;
    friend bool operator==(const PhoneDims&, const PhoneDims&) = default;

    // aspect: the recording's width over height as shown; corner: the look's
    // corner roundness (0.05 + 0.2 x corner radius setting).
    static PhoneDims for_device(bool flat, DeviceSize size, float aspect, float corner);

    // The foldable's record for a fold state: its framing box grows as the
    // folded phone's depth passes 0.12.
    static PhoneDims for_duo(const duo::FoldState& state, bool flat);

    // A thin flat slab that is all screen, half_w = aspect and half_h = 1,
    // with the given corner radius: the screen shown alone, or a frame picture.
    static PhoneDims flat_screen(float aspect, float corner_r);
};

// Phones and tablets keep their screen aspect within 1/PHONE_ASPECT_LIMIT ..
// PHONE_ASPECT_LIMIT: beyond it the phone hardware's own limits cross.
inline constexpr float PHONE_ASPECT_LIMIT = 7.5f;

// Laptop and watch screens are at most this many times as wide as tall (and
// at least 0.3): an absurd or infinite aspect would give a body of
// non-finite size.
inline constexpr float LAPTOP_ASPECT_LIMIT = 4.0f;
inline constexpr float WATCH_ASPECT_LIMIT = 3.0f;

// Phone screens at least this long over their width are tall phones.
inline constexpr float TALL_SCREEN = 1.7f;

// max(r, 1/r) of the screen's half width over half height.
float screen_elongation(const PhoneDims& dims);

}  // namespace engine::mesh

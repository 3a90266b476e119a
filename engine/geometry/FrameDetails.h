#pragma once
// Routines the phone, tablet and laptop bodies share: polygon triangulation,
// the side rail's cross-section, antenna bands across the rail, and flat side
// faces with their ports, slots and buttons.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/geometry/HardwareBuilder.h"
#include "engine/geometry/PhoneDims.h"

namespace engine::hardware {

// One opening along a flat side face.
struct Cut {
    enum Kind : int32_t { round_port = 0, charging_port = 1, slot = 2, button = 3 };
    int32_t kind = round_port;
    float at = 0;    // centre along the face's x axis
    float w = 0;     // half width (radius of a round port)
    float h = 0;     // half height
    float lift = 0;  // how far a button stands proud of the face
    Finish finish;   // the button's own surface
    friend constexpr bool operator==(const Cut&, const Cut&) = default;
};
static_assert(sizeof(Cut) == 48);

// Ear clipping: n - 2 triangles (indices into points) for n >= 3, each wound
// as the polygon winds; none for fewer points.
std::vector<std::array<uint32_t, 3>> ears(const std::vector<Vec2>& points);

// The 50 rows of a phone's side rail, from the back face round to the front.
std::vector<ProfileRow> shell_profile(const mesh::PhoneDims& dims);

// A band across the rail following `rows`, in palette finish 4, lifted a hair
// off the rail. axis: the rail's outward direction; extent: half the band's
// width along the rail.
void antenna_band(Builder& b, const std::vector<ProfileRow>& rows, Vec3 origin, Vec3 axis, Vec3 extent);

// A flat face over [-half_len, half_len] x [-half_h, half_h] at z = 0 with one
// dressed opening per cut (cuts in order along x).
void edge(Builder& b, const std::vector<Cut>& cuts, float half_len, float half_h);

}  // namespace engine::hardware

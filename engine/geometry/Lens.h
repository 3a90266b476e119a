#pragma once
// Camera lenses standing on a camera plateau: the full lens with collar,
// barrel, aperture and domed front element, and the flat optic disc whose
// shading paints a lens interior. The builder's placement puts local
// (0, 0, 0) at the lens centre on the plateau, +z outwards.
#include <cstdint>

#include "engine/geometry/HardwareBuilder.h"

namespace engine::hardware {

// The lens kind also picks the optic's variant.
enum class LensKind : uint8_t {
    round = 0,      // plain round aperture (ultra-wide, a tablet's camera)
    iris = 1,       // the main camera's six-bladed iris
    telephoto = 2,  // rounded-square telephoto window
};

// A flat disc of radius r at height z; its uv runs from (0, 0) at the centre
// to the unit circle at the rim.
void optic(Builder& b, LensKind kind, float r, float z);

// A whole lens of radius R on a plateau of finish `plateau`. c: where the inner
// bezel ends (radius c R); e: the aperture's radius (e R). On a frosted-glass
// back (palette entry 3 of material 6) the interior is one optic disc.
void lens(Builder& b, LensKind kind, const Finish& plateau, float R, float c, float e);

}  // namespace engine::hardware

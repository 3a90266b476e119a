#pragma once
// The laptop: the lid with its screen border, camera notch and mark, and,
// when it stands open, the base with its keyboard well, keyboard, speaker
// grilles, trackpad, finger notch, hinge barrel and side ports. The lid's
// vertices carry material + LID so that the shader turns them about the hinge.
#include "engine/geometry/DeviceKinds.h"
#include "engine/geometry/Keyboard.h"
#include "engine/geometry/Mesh.h"
#include "engine/geometry/PhoneDims.h"

namespace engine::laptop {

mesh::Mesh body(const mesh::PhoneDims& dims, DeviceColor colour, bool logo);
// The same with the keyboard lettered through `lettering`.
mesh::Mesh body(const mesh::PhoneDims& dims, DeviceColor colour, bool logo, Lettering& lettering);

// The base frame of an open laptop, from its base record.
BaseFrame base_frame(const mesh::LaptopBase& base);

// The key unit K: the keyboard is 14.5 K wide and 6 K deep.
float key_unit(const mesh::PhoneDims& dims);

// The mirror about the surface the base stands on, for the floor reflection.
Affine floor_mirror(const mesh::LaptopBase& base);

}  // namespace engine::laptop

#pragma once
// The desk stage: a desk with its apron, the room around it, an optional desk
// mat and the props laid out for the device on show, as one mesh whose
// surfaces carry material ids. Deterministic: equal inputs give identical meshes.
#include <cstdint>

#include "engine/geometry/Mesh.h"

namespace engine::stage {

// An extra charging stand for an extra device of the scene, in whole numbers
// so that the engine can compare requests exactly.
struct StageStand {
    uint32_t present = 0;  // bit 0
    int32_t x = 0;         // thousandths of a stage unit
    int32_t z = 0;         // thousandths
    int32_t height = 0;    // thousandths: the puck's centre above the desk
    int32_t yaw = 0;       // tenths of a degree
    int32_t scale = 0;     // thousandths
    friend constexpr bool operator==(const StageStand&, const StageStand&) = default;
};

// Prop bits of the look's prop mask; other bits are ignored.
inline constexpr uint32_t PROP_PERIPHERALS = 1;
inline constexpr uint32_t PROP_LAMP = 2;
inline constexpr uint32_t PROP_PLANT = 4;
inline constexpr uint32_t PROP_WALL_ART = 8;

// has_mat: the stage kind has a desk mat. arrangement: 0 none, 1 a monitor,
// 2 an XDR monitor, 3 a device on a laptop base, 4 an upright portrait device
// (above 4 acts as 4). device_x: the main device's horizontal position.
mesh::Mesh build(bool has_mat, uint8_t arrangement, uint32_t prop_mask, const StageStand& stand, float device_x);

// The desk top's height: lowered under a mat so that the mat's top is y = 0.
constexpr float desk_top(bool has_mat) { return has_mat ? -0.014f : 0.0f; }

}  // namespace engine::stage

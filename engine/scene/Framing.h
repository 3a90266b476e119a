#pragma once
// Where the camera rests so the device sits framed in the output, and how
// rotation markers turn the device (and the picture on its screen).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/DeviceMarkers.h"
#include "engine/Style.h"
#include "engine/geometry/FoldState.h"
#include "engine/geometry/PhoneDims.h"
#include "engine/motion/Preset.h"
#include "engine/math/Mat4.h"

namespace engine {

// Tangent of half the 30-degree rest field of view.
inline constexpr float TAN15 = 0.2679492f;
// Degrees to radians in single precision.
inline constexpr float DEG = 0.017453292f;

// The rest view: the camera `distance` from the device, looking at height
// -`offset`.
struct RestFraming {
    float distance = 0;
    float offset = 0;

    bool operator==(const RestFraming&) const = default;
};

// A device turned by rotation markers: its roll (radians) and the quarter
// turns (0..3) that the picture on its screen takes to stay upright.
struct ContentTurn {
    float angle = 0;
    uint8_t quarter_turns = 0;

    bool operator==(const ContentTurn&) const = default;
};

// The look's roll in whole quarter turns (halves away from zero); a roll that
// is not a number counts as none.
int64_t roll_quarter_turns(float roll_deg);
// Turned by an odd number of quarter turns: lying on its side.
bool on_its_side(const Style& style);

// The look's own turn of the device: Ry(yaw) Rx(-pitch) Rz(-roll).
Mat4 style_rotation(const Style& style);

// The device dimensions the framing uses. A foldable keeps the widest of its
// resting pose and every fold marker's pose, so folding during the video
// never moves the camera; its screen plane stays that of the resting pose.
mesh::PhoneDims framing_dims(const Style& style, float screen_aspect,
                             const std::vector<duo::FoldMarker>& fold_markers);

// The rest framing for an output of width / height `aspect`, with head-room
// for the motion preset.
RestFraming rest_framing(const Style& style, const mesh::PhoneDims& dims, motion::Preset preset,
                         float aspect);

// The factor (1 to 1.12) by which the camera backs off so the device keeps a
// 5 % margin to the top and bottom edges through the preset's motion.
float motion_headroom(const Style& style, const mesh::PhoneDims& dims, motion::Preset preset,
                      RestFraming rest);

// Markers with a time that is not a number are left out: they have no place
// on the timeline. Equal times keep their list order.
ContentTurn rotation_at(std::span<const RotationMarker> markers, double t);

}  // namespace engine

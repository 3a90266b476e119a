#pragma once
// The device carrying a cut between clips: it leaves with the outgoing
// recording and arrives with the incoming one.
#include <cstdint>
#include <span>

namespace engine::transition {

// Same numbering as the interface enum; a number above Push acts as Push.
enum class TransitionKind : uint8_t { Slide = 0, Flip, Tumble, Drop, Push };

struct DeviceTransition {
    double at = 0.0;        // the cut, seconds
    double duration = 0.1;  // the whole transition, seconds
    TransitionKind kind = TransitionKind::Slide;

    bool operator==(const DeviceTransition&) const = default;
};

// Extra device pose on top of the motion preset; the defaults are neutral.
struct TransitionRuvi {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float turn = 0.0f;  // radians about the vertical axis
    float tip = 0.0f;   // radians about the horizontal axis
    float presence = 1.0f;

    bool operator==(const TransitionRuvi&) const = default;
};

// The pose of the first transition active at t, or the neutral pose.
TransitionRuvi ruvi_at(std::span<const DeviceTransition> transitions, double t);

}  // namespace engine::transition

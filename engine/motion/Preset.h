#pragma once
// The 40 device motion presets: the device's own entering choreography and
// idle drift, as a pose offset from its resting place at a time.
#include <cstdint>

namespace engine::motion {

// Engine numbering (differs from the interface enum, see preset_from_interface).
enum class Preset : uint8_t {
    TiltSlide = 0, Static, Float, ParallaxTilt, ZoomToArea, SpinReveal, SlideIn, OrbitGlide,
    OrbitHigh, OrbitLow, RiseUp, FlipForward, FlipBack, TurnAround, TurnFromSide, DropIn, LiftUp,
    PushTop, PushCenter, PushBottom, DriftAcross, HoverIn, SweepUp, TwistIn, TiltPop, Showcase,
    FlatGlide, LeanIn, Dangle, HoistDown, EdgeReveal, RollUp, RiseFromAfar, TipUp, TurnAndSink,
    GrandEntrance, RiseAndGrow, DoubleFlip, ZoomLookAround, FrontOn,
};
inline constexpr int kPresetCount = 40;

// Pose offset: scene units (+x right, +y up, +z toward the camera) and
// radians. All zero is the device at rest.
struct Ruvi {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float pitch = 0.0f;
    float yaw = 0.0f;
    float roll = 0.0f;

    bool operator==(const Ruvi&) const = default;
};

// The interface orders static sixth; the engine keeps it second.
Preset preset_from_interface(uint32_t n);

// Pose of `preset` t seconds into the motion. Any number outside 0..39
// poses like tiltSlide; a NaN time counts as 0.
Ruvi ruvi_on(Preset preset, bool laptop, double t, float speed, float bounce);

// Shared shapes: the three push presets (lift) and the three orbits
// (tilt in degrees, rise in scene units); tau is motion time, base the
// bounce factor 2^(1 - 2 bounce).
Ruvi push(double tau, double lift, double base);
Ruvi orbit(double tau, double tilt, double rise, double base);

}  // namespace engine::motion

#pragma once
// One move on the timeline as the engine sees it: a zoom onto an area, one of
// four whole-scene moves, or a free move given by keyframes. The same record
// moves the camera or, in a device-move list, a device.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "OstrelBindings/EnumCases.h"

namespace ostrel {

enum class CameraMoveKind : uint8_t { zoomToArea, orbit, pushIn, pullBack, sweep, keyframes };

// The easing of the stretch that starts at a key.
enum class CameraEase : uint8_t {
    linear, ease, easeIn, easeOut, easeInOut, spring, smooth, custom,
};

// Bits of CameraKey::mask, one per channel; a clear bit leaves the channel
// unconstrained by that key.
namespace CameraKeyMask {
inline constexpr uint16_t yaw = 1 << 0;
inline constexpr uint16_t pitch = 1 << 1;
inline constexpr uint16_t roll = 1 << 2;
inline constexpr uint16_t zoom = 1 << 3;
inline constexpr uint16_t panX = 1 << 4;
inline constexpr uint16_t panY = 1 << 5;
inline constexpr uint16_t lensMm = 1 << 6;
inline constexpr uint16_t focus = 1 << 7;
inline constexpr uint16_t blur = 1 << 8;
inline constexpr uint16_t all = 0x1ff;
}  // namespace CameraKeyMask

struct CameraKey {
    double t = 0;          // seconds of output time (absolute)
    float yawDeg = 0;
    float pitchDeg = 0;
    float rollDeg = 0;
    float zoom = 1;        // 2 is twice as close
    float panX = 0;        // device heights, positive looks right
    float panY = 0;        // device heights, positive looks down
    float lensMm = 50;
    float focus = 0;
    float blur = 0;
    CameraEase ease = CameraEase::linear;
    float x1 = 0;          // control points of a `custom` ease
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    uint16_t mask = 0;

    bool operator==(const CameraKey&) const = default;
};

struct CameraMove {
    CameraMoveKind kind = CameraMoveKind::zoomToArea;
    double start = 0;      // seconds of output time
    double end = 0;
    float amount = 0;      // strength of orbit, push-in, pull-back and sweep
    float x = 0;           // area a zoom frames: fractions of the upright recording
    float y = 0;
    float w = 0;
    float h = 0;
    std::vector<CameraKey> keys;  // ascending t
    bool hold = false;
    double blend = 0;             // seconds of easing in (and out, without blendOut)
    std::optional<double> blendOut;

    bool operator==(const CameraMove&) const = default;
};

// The nine channel values that `mv`, taken alone, gives the camera at t:
// yaw, pitch (degrees), zoom, panX, panY, lens (mm), roll (degrees), focus, blur.
// Always nine numbers. Any thread.
std::vector<float> sampleCameraMove(const CameraMove& mv, double t);

}  // namespace ostrel

OSTREL_ENUM_CASES(CameraMoveKind, "zoomToArea", "orbit", "pushIn", "pullBack", "sweep",
                  "keyframes");
OSTREL_ENUM_CASES(CameraEase, "linear", "ease", "easeIn", "easeOut", "easeInOut", "spring",
                  "smooth", "custom");

template <>
struct std::hash<ostrel::CameraKey> {
    size_t operator()(const ostrel::CameraKey& k) const noexcept;
};
template <>
struct std::hash<ostrel::CameraMove> {
    size_t operator()(const ostrel::CameraMove& m) const noexcept;
};

#pragma once
// One camera or device move as the engine samples it: keyframed poses,
// a zoom onto an area of the recording, or a procedural orbit, push-in,
// pull-back or sweep. Angles are radians, times seconds.
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::camera {

// Same numbering as the interface enum.
enum class CameraMoveKind : uint8_t { ZoomToArea = 0, Orbit, PushIn, PullBack, Sweep, Keyframes };

// Same numbering as the interface enum `CameraEase`.
enum class EaseTag : uint8_t { Linear = 0, Ease, EaseIn, EaseOut, EaseInOut, Spring, Smooth, Custom };

// Easing of the segment that starts at a key; the control points of a
// cubic bezier from (0, 0) to (1, 1) matter only for Custom.
struct Ease {
    EaseTag tag = EaseTag::Linear;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 1.0f;
    float y2 = 1.0f;

    static constexpr Ease of(EaseTag t) { return Ease{t}; }
    static constexpr Ease custom(float x1, float y1, float x2, float y2) {
        return Ease{EaseTag::Custom, x1, y1, x2, y2};
    }
    bool operator==(const Ease&) const = default;
};

// Channel bits of `CameraKey::mask`.
inline constexpr uint16_t kMaskYaw = 1u << 0;
inline constexpr uint16_t kMaskPitch = 1u << 1;
inline constexpr uint16_t kMaskRoll = 1u << 2;
inline constexpr uint16_t kMaskZoom = 1u << 3;
inline constexpr uint16_t kMaskPanX = 1u << 4;
inline constexpr uint16_t kMaskPanY = 1u << 5;
inline constexpr uint16_t kMaskLens = 1u << 6;
inline constexpr uint16_t kMaskFocus = 1u << 7;
inline constexpr uint16_t kMaskBlur = 1u << 8;
inline constexpr uint16_t kMaskAll = 0x1ff;

// One keyframe; the defaults are the rest pose.
struct CameraKey {
    double t = 0.0;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    float zoom = 1.0f;
    float pan_x = 0.0f;
    float pan_y = 0.0f;
    float lens_mm = 50.0f;
    float focus = 0.0f;
    float blur = 0.0f;
    Ease ease{};
    uint16_t mask = kMaskAll;

    bool operator==(const CameraKey&) const = default;
};

struct CameraMove {
    CameraMoveKind kind = CameraMoveKind::Keyframes;
    double start = 0.0;
    double end = 0.0;
    float amount = 0.0f;  // procedural strength, used clamped to 0..1
    float x = 0.0f;       // zoom-to-area rectangle, passed through unchanged
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    std::vector<CameraKey> keys;  // ascending time; never sorted here
    bool hold = false;
    double blend = 0.0;
    std::optional<double> blend_out;

    bool operator==(const CameraMove&) const = default;
};

}  // namespace engine::camera

#pragma once
// The camera offset a list of moves gives at one time: summed keyframed
// poses, the framed area of chained zoom-to-area moves, and the procedural
// orbit, push-in, pull-back and sweep.
#include <cstdint>
#include <optional>
#include <span>

#include "engine/camera/CameraMove.h"

namespace engine::camera {

// Defaults are the rest values; the area fields mean nothing while
// `has_area` is 0.
struct CameraOffset {
    uint32_t has_area = 0;
    float area_weight = 0.0f;
    float area_x = 0.0f;
    float area_y = 0.0f;
    float area_w = 0.0f;
    float area_h = 0.0f;
    float dist = 1.0f;  // product of 1 / zoom; below 1 is closer
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    float pan_x = 0.0f;
    float pan_y = 0.0f;
    float lens = 1.0f;  // product of lens / 50
    float focus = 0.0f;
    float blur = 0.0f;

    bool operator==(const CameraOffset&) const = default;
};

struct FramedArea {
    float weight = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    bool operator==(const FramedArea&) const = default;
};

// Samples a list of moves (may be empty) at t. A NaN t gives the rest.
CameraOffset offset_at(std::span<const CameraMove> moves, double t);

// The zoom-to-area stage of offset_at: the area framed at t, if any.
std::optional<FramedArea> chained_area(std::span<const CameraMove> moves, double t);

// Envelope pieces shared by the area chains and the procedural moves.
double area_spring(double s);  // spring in, damping 0.9 at 1.8 pi rad/s
double area_settle(double s);  // critically damped out at 2.2 pi rad/s

}  // namespace engine::camera

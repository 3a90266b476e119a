#pragma once
// How many sub-frames a frame is averaged from, and over what interval: one
// sub-frame per 1.5 pixels of the largest on-screen movement, never across a
// cut, never more than the caller allows.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/camera/CameraMove.h"
#include "engine/scene/SceneStore.h"

namespace engine::render {

// The most sub-frames one frame is drawn from, whatever the caller allows:
// past this the frame takes no visible benefit, only time.
inline constexpr uint32_t kMostSubFrames = 64;

struct MotionBlurPlan {
    uint32_t samples = 1;  // 1: a single sample at t
    double span = 0;       // seconds of shutter, centred on t

    bool operator==(const MotionBlurPlan&) const = default;
};

// True when a keyframes move among `moves` cuts inside (t0, t1]: two keys at
// most 0.025 s apart with the later inside, or a blend-in of at most 0.025 s
// whose first key (its start without keys) lies inside and after 0.0001 s.
bool cuts_inside(std::span<const camera::CameraMove> moves, double t0, double t1);

// The largest movement in output pixels of the primary screen's four corners
// and centre between t0 and t1, or nothing when one of them is behind the
// camera at either end (NaN when the scene's numbers are not finite).
std::optional<float> screen_motion(const SceneStore& scene, double t0, double t1);

// The background's own drift in output pixels when its motion is orbs at t0,
// else 0.
float background_motion(const SceneStore& scene, double t0, double t1);

// Further movement the plan must see (overlay layers), in output pixels.
using ExtraMotion = std::function<float(double t0, double t1)>;

MotionBlurPlan plan_motion_blur(const SceneStore& scene, uint32_t max_samples, double t, double frame_duration,
                                std::span<const std::vector<camera::CameraMove>> extra_device_moves = {},
                                const ExtraMotion& extra_motion = {});

}  // namespace engine::render

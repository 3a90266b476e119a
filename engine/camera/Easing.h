#pragma once
// Easing of one keyframe segment: the progress actually shown at a share
// x of the segment. Computed in 64 bits; callers round where the result
// meets 32-bit pose values.
#include "engine/camera/CameraMove.h"

namespace engine::camera {

// y of the cubic bezier (0,0) (x1,y1) (x2,y2) (1,1) at the x given, the
// curve parameter found by 40 bisection steps.
double bezier_at(double x1, double y1, double x2, double y2, double x);

// Eased progress of a segment lasting `duration` seconds at share `x`
// (clamped to 0..1; NaN counts as 0). Only the spring uses the duration.
double eased(const Ease& ease, double x, double duration);

}  // namespace engine::camera

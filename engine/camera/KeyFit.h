#pragma once
// Fitting few keyframes to a dense, evenly timed motion so that playback
// reproduces it within one degree, 0.01 pan and about 1 % of focal length.
#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "engine/camera/CameraMove.h"
#include "engine/camera/RuviSample.h"

namespace engine::camera {

// A sample in the one error scale of every channel: yaw, pitch, roll in
// degrees, pan x and y times 100, 100 ln(lens / 50).
using FitValues = std::array<float, 6>;

// The error a fit leaves, in that scale, unless its caller asks for less.
inline constexpr float kFitTolerance = 1.0f;

FitValues fit_values(const RuviSample& s);

struct StretchFit {
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 1.0f;
    float y2 = 1.0f;
    float error = 0.0f;  // largest error over the stretch's inner samples

    bool operator==(const StretchFit&) const = default;
};

// Best custom easing for samples a..b (a < b) and its largest error.
StretchFit fit_stretch(std::span<const FitValues> values, std::span<const double> times,
                       std::size_t a, std::size_t b);

// Every fit measures its error on every sample but puts keys only on the
// first and the last sample and on every `stride`-th one at least a stride
// before the last: playback jumps over keys closer than 0.025 s, so a fit
// of dense samples keeps its keys that far apart and still sees the motion
// between them.

// Smooth keys placed where the error is worst, at most about max_keys.
CameraMove fit_keys(std::span<const RuviSample> samples, std::size_t max_keys, float tolerance = kFitTolerance,
                    std::size_t stride = 1);

// Long stretches each shaped by one custom bezier; absent for no samples or
// when it would need max_keys keys or more before the last sample.
std::optional<CameraMove> fit_keys_curved(std::span<const RuviSample> samples, std::size_t max_keys,
                                          float tolerance = kFitTolerance, std::size_t stride = 1);

// The curved fit when it needs strictly fewer keys (and at least 2), else
// the smooth fit.
CameraMove fit_keys_fewest(std::span<const RuviSample> samples, std::size_t max_keys,
                           float tolerance = kFitTolerance, std::size_t stride = 1);

}  // namespace engine::camera

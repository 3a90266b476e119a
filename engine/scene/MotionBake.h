#pragma once
// A motion preset baked into an ordinary keyframe move, so the user can edit
// it: the device's poses restated as camera values 60 times a second, the
// still tail cut, and the fewest keys that reproduce the rest.
#include <cstddef>
#include <vector>

#include "engine/Style.h"
#include "engine/camera/CameraMove.h"
#include "engine/camera/RuviSample.h"
#include "engine/motion/Preset.h"

namespace engine {

inline constexpr double kBakeRate = 60;
// Keys every other sample at the closest: playback jumps over keys at most
// 0.025 s apart (and motion blur takes them for a cut).
inline constexpr std::size_t kBakeKeyStride = 2;
// Lengths are read within 0.1 s .. one hour: a longer one would only add
// samples of a motion long settled (or idly drifting) at great cost.
inline constexpr double kMinBakeLength = 0.1;
inline constexpr double kMaxBakeLength = 3600;
inline constexpr std::size_t kMaxBakeKeys = 240;
// A bake reproduces the preset to far under a pixel: a thousandth of a
// degree, of a hundredth of a device height and of a percent of focal length.
inline constexpr float kBakeTolerance = 0.001f;

// One device pose as camera values: pans in device heights (2 half_h), the
// angles with camera signs, a push towards the camera as a longer lens.
// `push`: the share of a push towards the camera that the framing lets the
// device make (the preset's pushes are held back in a close framing).
camera::RuviSample pose_as_camera(const motion::Ruvi& pose, const Style& style, float half_h, double t,
                                  float push = 1.0f);

// The samples the key fitter gets: from t = 0 up to 0.1 s past the last
// change (the first seven when nothing changes). `recede`: how much further
// from the camera the device stands (scene units, as a shorter lens), for a
// preset framed from further away than the still device is.
std::vector<camera::RuviSample> bake_samples(motion::Preset preset, const Style& style, float half_h,
                                             double length, float push = 1.0f, float recede = 0.0f);

camera::CameraMove bake_preset(motion::Preset preset, const Style& style, float half_h, double length,
                               float push = 1.0f, float recede = 0.0f);

}  // namespace engine

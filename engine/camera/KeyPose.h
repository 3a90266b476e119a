#pragma once
// Poses of keyframes moves: per-channel interpolation, the smooth
// (cubic Hermite) segments and the blends into and out of a move.
#include <cstddef>
#include <optional>
#include <span>

#include "engine/camera/CameraMove.h"

namespace engine::camera {

// Pose of a key list at t, each channel interpolated among the keys that
// set it; the result has time t, ease linear and mask 0x1ff.
CameraKey ruvi_by_channel(std::span<const CameraKey> keys, double t);

// Smooth pose between keys i and i + 1 at progress u (all channels, tangents
// from the neighbouring keys); time and ease of key i, mask 0x1ff.
// Gives key i unchanged when i + 1 is not a valid index.
CameraKey smooth_between(std::span<const CameraKey> keys, std::size_t i, double u);

// The pose that keyframes move `index` of `moves` contributes at t, if any
// (a move of another kind, or without keys, contributes nothing).
std::optional<CameraKey> keyframes_pose(std::span<const CameraMove> moves, std::size_t index,
                                        double t);

}  // namespace engine::camera

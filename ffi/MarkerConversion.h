#pragma once
// Rotation and fold markers, stored as they arrive (the engine sorts them
// by `at`, stably, wherever it reads them).
#include <span>
#include <vector>

#include "OstrelBindings/DeviceLayerConfig.h"
#include "engine/DeviceMarkers.h"
#include "engine/geometry/FoldState.h"

namespace ffi {

std::vector<engine::RotationMarker> to_engine_rotation_markers(
    std::span<const ostrel::RotationMarker> markers);

// Throws Fault for a pose that is not a case.
std::vector<engine::duo::FoldMarker> to_engine_fold_markers(
    std::span<const ostrel::FoldMarker> markers);

}  // namespace ffi

#include "ffi/MarkerConversion.h"

#include "ffi/Fault.h"

namespace ffi {

std::vector<engine::RotationMarker> to_engine_rotation_markers(
    std::span<const ostrel::RotationMarker> markers) {
    std::vector<engine::RotationMarker> out;
    out.reserve(markers.size());
    for (const ostrel::RotationMarker& m : markers) {
        out.push_back({m.at, m.duration, m.angleDeg, m.rotateContent});
    }
    return out;
}

std::vector<engine::duo::FoldMarker> to_engine_fold_markers(
    std::span<const ostrel::FoldMarker> markers) {
    std::vector<engine::duo::FoldMarker> out;
    out.reserve(markers.size());
    for (const ostrel::FoldMarker& m : markers) {
        out.push_back({m.at, m.duration, m.foldDeg,
                       to_engine_case<engine::duo::Foldcast>(m.ruvi, "marker.ruvi"), m.turned});
    }
    return out;
}

}  // namespace ffi

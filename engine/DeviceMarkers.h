#pragma once
// A turn of a device on the timeline, stored as the interface hands it over;
// lists are sorted by `at` (stably) wherever they are read.
namespace engine {

struct RotationMarker {
    double at = 0;          // seconds: when the turn begins
    double duration = 0;    // seconds; read as at least 0.05
    float angle_deg = 0;    // roll reached, absolute
    bool rotate_content = false;

    bool operator==(const RotationMarker&) const = default;
};

}  // namespace engine

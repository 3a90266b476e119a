#pragma once
// One sample of a baked device motion, expressed as camera values.
namespace engine::camera {

struct RuviSample {
    double t = 0.0;  // seconds, ascending through a sample list
    float pan_x = 0.0f;
    float pan_y = 0.0f;
    float yaw = 0.0f;  // radians
    float pitch = 0.0f;
    float roll = 0.0f;
    float lens_mm = 50.0f;

    bool operator==(const RuviSample&) const = default;
};

}  // namespace engine::camera

#pragma once
// The frame state of an extra device: where it stands at a time, how it
// moves, and the uniform block it is shaded with. Pure: no GPU.
#include <optional>

#include "engine/ExtraDeviceConfig.h"
#include "engine/extra/ExtraFit.h"
#include "engine/geometry/PhoneDims.h"
#include "engine/scene/SceneStore.h"

namespace engine {

// What an extra device was built as.
struct ExtraShape {
    mesh::PhoneDims dims;
    extra::Crop crop;         // the part of its recording on its screen
    float aspect = 1;         // the screen aspect it was built for
    bool has_model = false;   // its dimensions and meshes come from a device model
};

// The dimensions of an extra device without a model, for screen aspect `a`:
// the look's sizing rules applied to the device's own settings, the foldable
// open flat.
mesh::PhoneDims extra_dims(const ExtraDeviceConfig& c, float a);

// The device's model matrix at t (its motion, then its placement) and the
// presence factor of its transitions.
struct ExtraPose {
    Mat4 model;
    float presence = 1;
};
ExtraPose extra_pose(const SceneStore& scene, const ExtraDeviceConfig& c, const SceneState& frame, double t);

// The device's uniform block at t: the frame's block with the device's own
// pose, screen, floor, touches, blurred regions, finish and face cam.
Globals extra_globals(const SceneStore& scene, const ExtraDeviceConfig& c, const ExtraShape& shape,
                      const Globals& frame, const SceneState& state, double t);

// The device's screen as the frame at t sees it.
ScreenView extra_screen_view(const ExtraShape& shape, const Globals& device);

}  // namespace engine

#pragma once
// The engine's record of one extra device layer, made from the interface's
// DeviceLayerConfig: every field but the model's name, with the model itself
// (shared with the process-wide store) in its place.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/DeviceMarkers.h"
#include "engine/ScreenRecords.h"
#include "engine/Style.h"
#include "engine/camera/CameraMove.h"
#include "engine/motion/Preset.h"
#include "engine/touch/TouchTrack.h"
#include "engine/transition/DeviceTransition.h"

namespace engine::model {
struct DeviceModel;
}

namespace engine {

// A face-cam bubble; x, y and size are finite, ring_width is finite.
struct FaceCamLayout {
    float x = 0;
    float y = 0;
    float size = 0;
    bool rounded = false;
    Rgb ring;
    float ring_width = 0;

    bool operator==(const FaceCamLayout&) const = default;
};

struct ExtraDeviceConfig {
    float screen_aspect = 0;
    uint32_t input_quarter_turns = 0;  // 0..3
    float crop_x = 0;                  // a valid crop: sides 0.05..1, inside the picture
    float crop_y = 0;
    float crop_w = 1;
    float crop_h = 1;
    double start = 0;
    double end = 0;
    float pos_x = 0;
    float pos_y = 0;
    float pos_z = 0;
    float scale = 1;
    float yaw_deg = 0;
    float pitch_deg = 0;
    float roll_deg = 0;
    std::shared_ptr<const model::DeviceModel> model;  // none: the procedural body
    DeviceColor device_color = DeviceColor::silver;
    DeviceSize device_size = DeviceSize::pro;
    bool device_logo = true;
    bool flat = false;
    bool screen_only = false;
    float screen_corner = 0;
    bool clay = false;
    Rgb clay_color;
    float corner_radius = 0;
    bool linked = false;
    motion::Preset preset = motion::Preset::TiltSlide;
    float motion_speed = 1;
    float motion_bounce = 0.5f;
    std::optional<transition::TransitionKind> enter;
    std::optional<transition::TransitionKind> leave;
    std::vector<RotationMarker> rotation_markers;
    std::vector<CensorRegion> censors;
    std::vector<touch::TouchTrack> touches;
    double touch_offset = 0;
    float indicator_radius = 0;
    float ripple_size = 0;
    Rgb ripple_color;
    bool ripple_auto_color = false;
    bool hide_indicators = false;
    std::vector<camera::CameraMove> device_moves;
    std::optional<FaceCamLayout> face_cam;
    std::optional<double> motion_start;  // finite when present
};

}  // namespace engine

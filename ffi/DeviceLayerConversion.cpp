#include "ffi/DeviceLayerConversion.h"

#include <cmath>
#include <string>

#include "ffi/CameraConversion.h"
#include "ffi/Fault.h"
#include "ffi/MarkerConversion.h"
#include "ffi/ScreenConversion.h"
#include "ffi/Settings.h"
#include "ffi/StyleConversion.h"

namespace ffi {

namespace {

std::optional<engine::FaceCamLayout> to_engine_face_cam(
    const std::optional<ostrel::FaceCamLayout>& f) {
    if (!f || !std::isfinite(f->x) || !std::isfinite(f->y) || !std::isfinite(f->size)) {
        return std::nullopt;
    }
    return engine::FaceCamLayout{f->x, f->y, f->size, f->rounded, to_engine(f->ring),
                                 std::isfinite(f->ringWidth) ? f->ringWidth : 0.0f};
}

template <class EngineEnum, class E>
EngineEnum same_case(E value, const std::string& argument) {
    return to_engine_case<EngineEnum>(value, argument);
}

engine::ExtraDeviceConfig to_engine_layer(const ostrel::DeviceLayerConfig& l, size_t index,
                                          const ModelLookup& lookup) {
    const std::string at = "devices[" + std::to_string(index) + "].";
    engine::ExtraDeviceConfig e;
    e.screen_aspect = l.screenAspect;
    e.input_quarter_turns = l.inputQuarterTurns % 4;
    const Crop crop = clamp_crop(l.cropX, l.cropY, l.cropW, l.cropH);
    e.crop_x = crop.x;
    e.crop_y = crop.y;
    e.crop_w = crop.w;
    e.crop_h = crop.h;
    e.start = l.start;
    e.end = l.end;
    e.pos_x = l.posX;
    e.pos_y = l.posY;
    e.pos_z = l.posZ;
    e.scale = l.scale;
    e.yaw_deg = l.yawDeg;
    e.pitch_deg = l.pitchDeg;
    e.roll_deg = l.rollDeg;
    e.device_color = same_case<engine::DeviceColor>(l.deviceColor, at + "deviceColor");
    e.device_size = same_case<engine::DeviceSize>(l.deviceSize, at + "deviceSize");
    e.device_logo = l.deviceLogo;
    e.flat = l.flat;
    e.screen_only = l.screenOnly;
    e.screen_corner = l.screenCorner;
    e.clay = l.clay;
    e.clay_color = to_engine(l.clayColor);
    e.corner_radius = l.cornerRadius;
    e.linked = l.linked;
    e.preset = static_cast<engine::motion::Preset>(engine_preset_number(l.preset));
    e.motion_speed = l.motionSpeed;
    e.motion_bounce = l.motionBounce;
    if (l.enter) e.enter = to_engine_kind(*l.enter, "layer.enter");
    if (l.leave) e.leave = to_engine_kind(*l.leave, "layer.leave");
    e.rotation_markers = to_engine_rotation_markers(l.rotationMarkers);
    e.censors = to_engine_censors(l.censors);
    e.touches.reserve(l.touches.size());
    for (const ostrel::TouchTrack& track : l.touches) {  // kept as they are, empty ones too
        engine::touch::TouchTrack& copy = e.touches.emplace_back();
        for (const ostrel::TouchPoint& p : track.points) copy.points.push_back({p.t, p.x, p.y});
    }
    e.touch_offset = l.touchOffset;
    e.indicator_radius = l.indicatorRadius;
    e.ripple_size = l.rippleSize;
    e.ripple_color = to_engine(l.rippleColor);
    e.ripple_auto_color = l.rippleAutoColor;
    e.hide_indicators = l.hideIndicators;
    e.device_moves = to_engine_moves(l.deviceMoves);
    e.face_cam = to_engine_face_cam(l.faceCam);
    if (l.motionStart && std::isfinite(*l.motionStart)) e.motion_start = l.motionStart;
    // Last, once every value has crossed: the lookup may read a file.
    if (!l.screenOnly) e.model = lookup(l.deviceModel);
    return e;
}

}  // namespace

std::vector<engine::ExtraDeviceConfig> to_engine_layers(
    std::span<const ostrel::DeviceLayerConfig> layers, const ModelLookup& lookup) {
    std::vector<engine::ExtraDeviceConfig> out;
    out.reserve(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) out.push_back(to_engine_layer(layers[i], i, lookup));
    return out;
}

}  // namespace ffi

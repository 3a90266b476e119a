#pragma once
// Camera and device moves on the timeline, with their keyframes.
#include <cstdint>
#include <optional>
#include <vector>

#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/project/InterfaceTypes.h"
#include "OstrelKit/project/RawEnum.h"

namespace ostrel {

enum class CameraEasing : uint8_t { linear, ease, easeIn, easeOut, easeInOut, smooth, spring, custom };
// Whether a shot moves the camera or the device.
enum class ShotTarget : uint8_t { camera, device };

struct CameraKeyframe {
    Uuid id = Uuid::random();
    double at = 0;  // no initial value: given by the maker
    float yaw = 0;
    float pitch = 0;
    float roll = 0;
    float zoom = 1.0f;
    float panX = 0;
    float panY = 0;
    float lens = 50;
    float focus = 0;
    float blur = 0;
    CameraEasing easing = CameraEasing::smooth;
    std::vector<float> curve{0.42f, 0, 0.58f, 1};
    uint16_t keyed = 0x1FF;  // one bit per channel, all nine keyed

    bool operator==(const CameraKeyframe&) const = default;
};

struct CameraShot {
    Uuid id = Uuid::random();
    CameraMoveKind kind = CameraMoveKind::zoomToArea;  // no initial value: given by the maker
    ShotTarget target = ShotTarget::camera;
    std::optional<Uuid> deviceTrack;
    double start = 0;  // no initial value: given by the maker
    double duration = 3.0;
    float amount = 0.5f;
    std::vector<float> rect{0.25f, 0.3f, 0.5f, 0.3f};
    std::vector<CameraKeyframe> keys;
    bool hold = false;
    double blend = 0.8;
    std::optional<double> blendOut;

    bool operator==(const CameraShot&) const = default;
};

// Lenient: a keyframe needs only "at", a shot only "kind" and "start".
void fromJson(const json::Value& v, CameraKeyframe& out);
void fromJson(const json::Value& v, CameraShot& out);
json::Value toJson(const CameraKeyframe& key);
json::Value toJson(const CameraShot& shot);

}  // namespace ostrel

OSTREL_RAW_ENUM(CameraEasing, {"linear", linear}, {"ease", ease}, {"easeIn", easeIn}, {"easeOut", easeOut},
                {"easeInOut", easeInOut}, {"smooth", smooth}, {"spring", spring}, {"custom", custom});
OSTREL_RAW_ENUM(ShotTarget, {"camera", camera}, {"device", device});

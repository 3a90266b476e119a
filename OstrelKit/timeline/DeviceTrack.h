#pragma once
// Extra devices with their own recordings, the main device's placement, its
// rotation and fold markers, and the face-camera bubble.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/analysis/Censor.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/project/InterfaceTypes.h"
#include "OstrelKit/project/RawEnum.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace ostrel {

struct DeviceRotation {
    Uuid id = Uuid::random();
    double at = 0;  // no initial value: given by the maker
    float angleDeg = 90;
    double duration = 0.65;
    bool rotateContent = false;
    bool operator==(const DeviceRotation&) const = default;
};

struct DeviceFold {
    Uuid id = Uuid::random();
    double at = 0;  // no initial value: given by the maker
    Foldcast ruvi = Foldcast::open;
    float foldDeg = 180;
    double duration = 0.75;
    std::optional<bool> turned;
    bool operator==(const DeviceFold&) const = default;
};

struct FaceCam {
    enum class Corner : uint8_t { bottomRight, bottomLeft, topRight, topLeft };

    Corner corner = Corner::bottomRight;
    float size = 0.28f;
    bool rounded = false;
    Rgb ring{1, 1, 1};
    bool operator==(const FaceCam&) const = default;
};

// The identity placement of the main device.
struct PrimaryPlacement {
    float posX = 0;
    float posY = 0;
    float posZ = 0;
    float scale = 1.0f;
    bool operator==(const PrimaryPlacement&) const = default;
};

struct DeviceTrack {
    Uuid id = Uuid::random();
    std::string name;            // no initial value: given by the maker
    std::filesystem::path url;   // no initial value: given by the maker
    double start = 0;
    double duration = 6.0;
    double sourceIn = 0;
    float posX = 0.34f;
    float posY = 0;
    float posZ = 0;
    float scale = 0.9f;
    float yawDeg = -16;
    float pitchDeg = 0;
    float rollDeg = 0;
    std::string deviceModel;
    DeviceColor deviceColor = DeviceColor::black;
    DeviceSize deviceSize = DeviceSize::pro;
    bool deviceLogo = false;
    bool flat = false;
    std::optional<bool> screenOnly;
    std::optional<float> screenCorner;
    bool clay = false;
    Rgb clayColor{0.93f, 0.93f, 0.92f};
    bool linked = true;
    MotionPreset motion = MotionPreset::float_;
    float motionSpeed = 1.0f;
    float motionBounce = 0.5f;
    std::optional<TransitionKind> enter;
    std::optional<TransitionKind> leave;
    CropSettings crop;
    std::vector<DeviceRotation> rotationMarkers;
    std::vector<Censor> censors;
    TouchSet touches;
    bool hidden = false;
    std::optional<std::string> label;
    std::optional<EditList> edits;
    std::optional<Uuid> lane;
    std::optional<FaceCam> face;

    bool operator==(const DeviceTrack&) const = default;
};

// All strict: every key that is not optional must be present; nothing is clamped.
void fromJson(const json::Value& v, DeviceRotation& out);
void fromJson(const json::Value& v, DeviceFold& out);
void fromJson(const json::Value& v, FaceCam& out);
void fromJson(const json::Value& v, PrimaryPlacement& out);
void fromJson(const json::Value& v, DeviceTrack& out);
json::Value toJson(const DeviceRotation& marker);
json::Value toJson(const DeviceFold& marker);
json::Value toJson(const FaceCam& face);
json::Value toJson(const PrimaryPlacement& placement);
json::Value toJson(const DeviceTrack& track);

}  // namespace ostrel

OSTREL_RAW_ENUM(FaceCam::Corner, {"bottomRight", bottomRight}, {"bottomLeft", bottomLeft},
                {"topRight", topRight}, {"topLeft", topLeft});

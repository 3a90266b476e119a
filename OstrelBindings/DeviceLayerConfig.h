#pragma once
// What a scene holds besides its primary device: extra device layers (with an
// optional face-cam bubble) and the markers that turn a device or fold the
// foldable phone. Times are seconds on the render clock, angles degrees.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "OstrelBindings/CameraMove.h"
#include "OstrelBindings/Hashing.h"
#include "OstrelBindings/MotionPreset.h"
#include "OstrelBindings/Rgb.h"
#include "OstrelBindings/ScreenRecords.h"
#include "OstrelBindings/StyleEnums.h"

namespace ostrel {

// A face-cam bubble showing the middle square of the layer's recording.
struct FaceCamLayout {
    float x = 0;       // centre, fraction of the output width
    float y = 0;       // centre, fraction of the output height from the top
    float size = 0;    // diameter, fraction of the output height
    bool rounded = false;  // a rounded square instead of a circle
    Rgb ring;
    float ringWidth = 0;   // share of the diameter

    bool operator==(const FaceCamLayout&) const = default;
};

// One turn of a device, reaching `angleDeg` (absolute roll).
struct RotationMarker {
    double at = 0;
    float angleDeg = 0;
    double duration = 0;
    bool rotateContent = false;

    bool operator==(const RotationMarker&) const = default;
};

// One fold change of the foldable phone.
struct FoldMarker {
    double at = 0;
    Foldcast ruvi = Foldcast::open;
    float foldDeg = 0;
    double duration = 0;
    bool turned = false;

    bool operator==(const FoldMarker&) const = default;
};

// One extra device layer. Fields named as in Style, RenderSettings or the
// primary device's touches carry the same meaning for this layer.
struct DeviceLayerConfig {
    float screenAspect = 0;
    uint32_t inputQuarterTurns = 0;
    float cropX = 0;
    float cropY = 0;
    float cropW = 0;
    float cropH = 0;
    double start = 0;
    double end = 0;
    float posX = 0;
    float posY = 0;
    float posZ = 0;
    float scale = 0;
    float yawDeg = 0;
    float pitchDeg = 0;
    float rollDeg = 0;
    std::string deviceModel;
    DeviceColor deviceColor = DeviceColor::silver;
    DeviceSize deviceSize = DeviceSize::pro;
    bool deviceLogo = false;
    bool flat = false;
    bool screenOnly = false;
    float screenCorner = 0;
    bool clay = false;
    Rgb clayColor;
    float cornerRadius = 0;
    bool linked = false;
    MotionPreset preset = MotionPreset::tiltSlide;
    float motionSpeed = 0;
    float motionBounce = 0;
    std::optional<TransitionKind> enter;
    std::optional<TransitionKind> leave;
    std::vector<RotationMarker> rotationMarkers;
    std::vector<CensorRegion> censors;
    std::vector<TouchTrack> touches;
    double touchOffset = 0;
    float indicatorRadius = 0;
    float rippleSize = 0;
    Rgb rippleColor;
    bool rippleAutoColor = false;
    bool hideIndicators = false;
    std::vector<CameraMove> deviceMoves;
    std::optional<FaceCamLayout> faceCam;
    std::optional<double> motionStart;

    bool operator==(const DeviceLayerConfig&) const = default;
};

}  // namespace ostrel

OSTREL_DECLARE_HASH(FaceCamLayout);
OSTREL_DECLARE_HASH(RotationMarker);
OSTREL_DECLARE_HASH(FoldMarker);
OSTREL_DECLARE_HASH(DeviceLayerConfig);

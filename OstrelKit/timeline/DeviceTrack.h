#pragma once
// An extra device of a multi-device scene: a recording that plays on its own
// rendered device, placed on the timeline (timeline seconds), with its look,
// motion, crop, markers, blurs, touches and cut. Clips with the same `row()`
// play one after another on one device.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/records/RawEnum.h"
#include "OstrelKit/timeline/DeviceMarkers.h"
#include "OstrelKit/timeline/FaceCam.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace ostrel {

struct DeviceTrack {
    static constexpr double kShortestTrack = 0.2;  // seconds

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

    // A new track for a recording: without a name, the file name without its
    // last extension; at least 0.2 s long; every other field at its default.
    static DeviceTrack make(Uuid id, std::optional<std::string> name, std::filesystem::path url, double duration,
                            double start);

    // The row's key: the leading track's id.
    Uuid row() const { return lane.value_or(id); }
    bool isFaceCam() const { return face.has_value(); }

    // The device settings (place, turn, size, look, motion, hidden, face cam)
    // as opposed to the clip's own fields (times, crop, markers, blurs,
    // touches, cut, label, row).
    void takeDevice(const DeviceTrack& other);
    bool sameDevice(const DeviceTrack& other) const;

    // `tracks` with one device per row again, taken from the clip whose
    // device differs from its version in `old` (the list before the change),
    // else from the row's leader, else from its first clip. Same tracks, same
    // order; only device settings change.
    static std::vector<DeviceTrack> syncRows(std::vector<DeviceTrack> tracks, const std::vector<DeviceTrack>& old);

    // The earliest start of this track's row in `tracks`; its own start when
    // no track there shares its row.
    double rowStart(const std::vector<DeviceTrack>& tracks) const;
};

// Strict: every key that is not optional must be present; nothing is clamped.
void fromJson(const json::Value& v, DeviceTrack& out);
json::Value toJson(const DeviceTrack& track);

}  // namespace ostrel

#pragma once
// Timed markers that turn a device or fold the foldable phone, and the
// catalogue of the foldable's poses that menus and recording use.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelBindings/DeviceLayerConfig.h"
#include "OstrelKit/records/InterfaceTypes.h"

namespace ostrel {

// At `at` (timeline seconds) the device turns to `angleDeg`, absolute.
struct DeviceRotation {
    Uuid id = Uuid::random();
    double at = 0;  // no initial value: given by the maker
    float angleDeg = 90;
    double duration = 0.65;
    bool rotateContent = false;
    bool operator==(const DeviceRotation&) const = default;

    // `at` moved to the engine's clock; turns shorter than 0.05 s (or NaN) last
    // 0.05 s, longer than a day (or infinite) a day.
    RotationMarker marker(double trimStart) const;
    // "Portrait (0°)", "Landscape Right (90°)", "Rotate 45°" ...
    std::string label() const;
};

// At `at` (timeline seconds) the foldable phone moves to a pose and hinge angle.
struct DeviceFold {
    Uuid id = Uuid::random();
    double at = 0;  // no initial value: given by the maker
    Foldcast ruvi = Foldcast::open;
    float foldDeg = 180;
    double duration = 0.75;
    std::optional<bool> turned;
    bool operator==(const DeviceFold&) const = default;

    // Without a hinge angle the marker takes the pose's own.
    static DeviceFold make(double at, Foldcast pose = Foldcast::open, std::optional<float> foldDeg = std::nullopt,
                           double duration = 0.75, std::optional<bool> turned = std::nullopt,
                           Uuid id = Uuid::random());

    // As DeviceRotation::marker; an unset `turned` is false.
    FoldMarker marker(double trimStart) const;
    // The pose's title and the hinge angle: "Book (132°)".
    std::string label() const;
};

// What menus and recording know of each pose of the foldable phone.
namespace FoldcastInfo {
std::string_view title(Foldcast pose);  // also the pose's id
inline std::string_view id(Foldcast pose) { return title(pose); }
std::string_view symbol(Foldcast pose);
// The pose holds the phone turned to landscape.
bool isTurned(Foldcast pose);
float defaultFoldDeg(Foldcast pose);
// Every pose in the order of every pose menu (not the engine's case order).
const std::vector<Foldcast>& allCases();
}  // namespace FoldcastInfo

// Strict: every key but a fold's "turned" is required; nothing is clamped.
void fromJson(const json::Value& v, DeviceRotation& out);
void fromJson(const json::Value& v, DeviceFold& out);
json::Value toJson(const DeviceRotation& marker);
json::Value toJson(const DeviceFold& marker);

}  // namespace ostrel

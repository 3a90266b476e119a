#pragma once
// Where the main device stands when extra devices share the scene, and the
// ready-made arrangements of the main device with the extra device tracks.
// Positions are in device heights from the scene's centre (x right, y down,
// z toward the camera); scales are relative to the main device's normal size.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/records/RawEnum.h"
#include "OstrelKit/timeline/DeviceTrack.h"

namespace ostrel {

struct PrimaryPlacement {
    float posX = 0;
    float posY = 0;
    float posZ = 0;
    float scale = 1.0f;
    bool operator==(const PrimaryPlacement&) const = default;

    // Within 0.0001 of no offset and scale 1.
    bool isIdentity() const;
};

// Strict: all four keys are required; nothing is clamped.
void fromJson(const json::Value& v, PrimaryPlacement& out);
json::Value toJson(const PrimaryPlacement& placement);

enum class MultiDeviceLayout : uint8_t { angledPair, sideBySide, heroAndSupport, fan, sequence, ecosystemDesk };

namespace MultiDeviceLayouts {

std::string_view title(MultiDeviceLayout layout);
std::string_view symbol(MultiDeviceLayout layout);
std::string_view help(MultiDeviceLayout layout);

// Arranges the main device (its placement and angles in `primaryStyle`) and
// `tracks`, in their order. Returns the main device's visible end for
// `sequence` (`primaryDuration`, the seconds its footage plays), none for the
// others. Without tracks only the placement changes, back to the identity.
std::optional<double> apply(MultiDeviceLayout layout, double primaryDuration, Style& primaryStyle,
                            PrimaryPlacement& primaryPlacement, std::vector<DeviceTrack>& tracks);

// The slide with which the main device hands over to the next device, when
// its visible end falls inside the trimmed footage.
std::optional<Transition> handoffTransition(std::optional<double> primaryVisibleEnd, double trimStart,
                                            double trimEnd);

}  // namespace MultiDeviceLayouts

}  // namespace ostrel

OSTREL_RAW_ENUM(MultiDeviceLayout, {"angledPair", angledPair}, {"sideBySide", sideBySide},
                {"heroAndSupport", heroAndSupport}, {"fan", fan}, {"sequence", sequence},
                {"ecosystemDesk", ecosystemDesk});

namespace ostrel {
// A layout's id is its raw value.
inline std::string_view id(MultiDeviceLayout layout) { return rawValue(layout); }
}  // namespace ostrel

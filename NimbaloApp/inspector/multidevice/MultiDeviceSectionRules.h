#pragma once
// The rules of the scene page's multi-device section: the device count, the
// pills (one for the main device, one per device track in list order), the
// six layout buttons and the main device's rotation rows. Reads the model
// as it is at the call; records no step except through the layout choice.
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/Selection.h"
#include "OstrelKit/timeline/DeviceMarkers.h"
#include "OstrelKit/timeline/DevicePlacement.h"
#include "OstrelKit/timeline/DeviceTrack.h"

namespace nimbalo {

class AppModel;

struct DevicePill {
    std::string name;                 // "Device 1", "Device 2" ...
    std::string symbol;               // "iphone.gen3" or "link"
    bool selected = false;
    double opacity = 1;               // a hidden track's pill is dimmed, still clickable
    std::optional<ostrel::Uuid> track;  // none: the main device
    bool operator==(const DevicePill&) const = default;
};

struct LayoutButton {
    ostrel::MultiDeviceLayout layout;
    std::string title;
    std::string symbol;
    std::string help;  // "<title>: <description>"
    bool active = false;
};

struct RotationRow {
    ostrel::Uuid id;
    std::string label;
    std::string time;
};

namespace MultiDeviceSectionRules {

inline constexpr const char* kAddHelp = "Composite a second phone, tablet, or landscape clip in the same 3D scene";
inline constexpr const char* kLinkHelp =
    "Linked devices share the motion preset, transitions, and device moves as one rigid 3D group";

// The selected device track, none for any other selection.
std::optional<ostrel::Uuid> selectedDeviceTrack(const std::optional<Selection>& selection);
// The main device and one per row: a track playing in another's row adds none.
int deviceCount(const std::vector<ostrel::DeviceTrack>& devices);
std::string countText(const std::vector<ostrel::DeviceTrack>& devices);
std::vector<DevicePill> pills(const std::vector<ostrel::DeviceTrack>& devices,
                              const std::optional<Selection>& selection);
std::vector<LayoutButton> layouts(std::optional<ostrel::MultiDeviceLayout> active);
std::vector<RotationRow> rotationRows(const std::vector<ostrel::DeviceRotation>& markers);

// The model's device tracks, the face cam aside.
std::vector<ostrel::DeviceTrack> devices(const AppModel& model);
void selectPill(AppModel& model, const DevicePill& pill);
// One step per choice, the same layout again included; nothing without device tracks.
void chooseLayout(AppModel& model, ostrel::MultiDeviceLayout layout);

}  // namespace MultiDeviceSectionRules

}  // namespace nimbalo

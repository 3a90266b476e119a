#include "NimbaloApp/inspector/multidevice/MultiDeviceSectionRules.h"

#include "NimbaloApp/editing/FormatTime.h"
#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::MultiDeviceSectionRules {

using ostrel::MultiDeviceLayout;

std::optional<ostrel::Uuid> selectedDeviceTrack(const std::optional<Selection>& selection) {
    if (selection && selection->kind == Selection::Kind::deviceTrack) return selection->id;
    return std::nullopt;
}

int deviceCount(const std::vector<ostrel::DeviceTrack>& devices) {
    int count = 1;
    for (const auto& t : devices)
        if (!t.lane) ++count;
    return count;
}

std::string countText(const std::vector<ostrel::DeviceTrack>& devices) {
    return std::to_string(deviceCount(devices)) + " devices in scene";
}

std::vector<DevicePill> pills(const std::vector<ostrel::DeviceTrack>& devices,
                              const std::optional<Selection>& selection) {
    const auto selected = selectedDeviceTrack(selection);
    std::vector<DevicePill> out{{"Device 1", "iphone.gen3", !selected, 1, std::nullopt}};
    // Numbered by place in the list, not by row (a follower gets a number too).
    int number = 2;
    for (const auto& t : devices)
        out.push_back({"Device " + std::to_string(number++), t.linked ? "link" : "iphone.gen3", selected == t.id,
                       t.hidden ? 0.45 : 1.0, t.id});
    return out;
}

std::vector<LayoutButton> layouts(std::optional<MultiDeviceLayout> active) {
    std::vector<LayoutButton> out;
    for (const auto layout : {MultiDeviceLayout::angledPair, MultiDeviceLayout::sideBySide,
                              MultiDeviceLayout::heroAndSupport, MultiDeviceLayout::fan, MultiDeviceLayout::sequence,
                              MultiDeviceLayout::ecosystemDesk}) {
        const std::string title(ostrel::MultiDeviceLayouts::title(layout));
        out.push_back({layout, title, std::string(ostrel::MultiDeviceLayouts::symbol(layout)),
                       title + ": " + std::string(ostrel::MultiDeviceLayouts::help(layout)), active == layout});
    }
    return out;
}

std::vector<RotationRow> rotationRows(const std::vector<ostrel::DeviceRotation>& markers) {
    std::vector<RotationRow> out;
    for (const auto& r : markers) out.push_back({r.id, r.label(), formatTime(r.at)});
    return out;
}

std::vector<ostrel::DeviceTrack> devices(const AppModel& model) { return deviceTracks(model.extraTracks()); }

void selectPill(AppModel& model, const DevicePill& pill) {
    model.select(pill.track ? std::optional<Selection>(Selection::deviceTrack(*pill.track)) : std::nullopt);
}

void chooseLayout(AppModel& model, MultiDeviceLayout layout) {
    if (devices(model).empty()) return;
    model.checkpoint();
    applyLayoutWithoutCheckpoint(model, layout);
}

}  // namespace nimbalo::MultiDeviceSectionRules

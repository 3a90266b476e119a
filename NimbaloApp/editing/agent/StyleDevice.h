#pragma once
// The style keys of the device showing the recording: which device and
// finish, the foldable's pose and fold, the laptop lid, the device size, the
// desk stage with its props and lighting. Pure readers from a request's
// arguments to queued changes; a bad value refuses before anything changes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NimbaloApp/editing/agent/StyleChanges.h"
#include "OstrelBindings/Style.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/project/SceneChoice.h"
#include "OstrelKit/scenes/SceneLibrary.h"

namespace nimbalo::StyleDevice {

// A device name agents use: the size it shows (none: the recording alone).
struct DeviceChoice {
    std::string name;
    std::optional<ostrel::DeviceSize> size;
    bool screenOnly = false;
};

// Every device name agents use, in a fixed order; names compare exactly.
const std::vector<DeviceChoice>& deviceChoices();
const DeviceChoice* deviceChoice(const std::string& name);

// The name a reply gives a device size.
std::string deviceName(ostrel::DeviceSize size);

// The finish named exactly `text` when `size` comes in it; refuses
// (BAD_REQUEST) with the finishes it does come in.
ostrel::DeviceColor finish(const std::string& text, ostrel::DeviceSize size);

// What the keys are checked against: the window's look and scene, whether
// its recording has a pointer path, and the scenes installed (asked for only
// when a scene key is given).
struct Current {
    ostrel::Style style;
    std::optional<ostrel::SceneChoice> scene;
    bool hasPointer = false;
    std::function<std::vector<ostrel::SceneLibrary::Shot>()> installedScenes;
};

// Queues the changes of the device, stage, scene, desk and pointer keys, in
// that order.
void read(const ostrel::json::Value& args, const Current& current, StyleChanges& out);

// The set_style members these readers' fields read.
std::vector<std::string_view> fieldKeys();

}  // namespace nimbalo::StyleDevice

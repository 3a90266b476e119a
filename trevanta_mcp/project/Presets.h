#pragma once
// The names the tools accept, as `list_presets` answers them, and the small
// lookups several tools apply to their arguments and answers.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/recording/SimulatorDevice.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/timeline/DevicePlacement.h"

namespace mcp {

using Value = nlohmann::json;

// The whole `list_presets` answer.
Value listPresets();

// {"id", "title", "help"} of a multi-device layout.
Value layoutEntry(ostrel::MultiDeviceLayout layout);

// The first motion table row named exactly `name`.
std::optional<ostrel::MotionPresetInfo> motionEntryNamed(std::string_view name);

// The stored name of a device size; "pro" when the table has none.
std::string deviceSizeName(ostrel::DeviceSize size);

// The first booted simulator whose udid, or failing that whose name, is `key`.
std::optional<ostrel::SimulatorDevice> simulatorNamed(const std::vector<ostrel::SimulatorDevice>& booted,
                                                      std::string_view key);

// A list of numbers rounded to three decimals; any other value as it is.
Value shortList(const Value& value);

// A gesture answer's element with "frame" and "center" rounded, an empty
// list for either one missing.
Value roundedElement(const Value& element);

// What keeps simulator build folders of same-named projects apart: the
// 64-bit FNV-1a hash of the path's bytes modulo a million, in decimal.
std::string buildTag(std::string_view path);

}  // namespace mcp

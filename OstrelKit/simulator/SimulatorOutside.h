#pragma once
// What the simulator operations take from outside, checked before use: the
// ids given to a command, and the paths and lines a tool prints.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/simulator/SimulatorDevice.h"

namespace ostrel::SimulatorOutside {

// Throw SimulatorError naming what is wrong.
void checkDevice(const SimulatorDevice& device);
void checkBundleID(const std::string& bundleID);

// "simctl", `verb`, the device's id, then `rest`.
std::vector<std::string> simctl(const SimulatorDevice& device, std::string verb, std::vector<std::string> rest);

// Without white space and line ends at either end.
std::string trimmed(std::string_view text);
// Split at "\n", empty lines dropped.
std::vector<std::string_view> lines(std::string_view text);

// A folder named by a tool that may be read or changed: an absolute path
// without "." or ".." steps, naming a folder that is itself no symbolic
// link, and neither "/" nor the home folder.
std::optional<std::filesystem::path> safeFolder(std::string_view text);

// A new folder in the temporary folder named `prefix` and a new UUID; throws
// the file system's error.
std::filesystem::path newTempFolder(std::string_view prefix);
// Removes `folder` with everything in it, only when it is one of ours: a
// direct child of the temporary folder named "kestrune-fresh-" or
// "kestrune-kept-" and more. Errors are ignored.
void removeOurFolder(const std::filesystem::path& folder);

}  // namespace ostrel::SimulatorOutside

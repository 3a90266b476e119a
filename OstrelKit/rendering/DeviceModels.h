#pragma once
// The folder of device models (.glb files named "<family>-<colour>.glb", or
// "<family>.glb" for a family's one colour): found once per process, told to
// the engine once, listed as families and colours. Any thread.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrel::DeviceModels {

struct Color {
    std::string id;    // the colour part of the file name; empty for a family's one colour
    std::string name;  // the id with its first letter upper-cased; "Default" for an empty id
    bool operator==(const Color&) const = default;
};

struct Family {
    std::string id;  // the family part of the file names
    std::string name;
    std::vector<Color> colors;
    bool operator==(const Family&) const = default;
};

// The first candidate folder that exists: the application's resources
// "Devices" folder, then "Devices" under the user's application support
// folder. Worked out at first use; none when neither exists.
const std::optional<std::filesystem::path>& folder();

// The first of `candidates` whose path exists (any kind of item).
std::optional<std::filesystem::path> firstExisting(const std::vector<std::filesystem::path>& candidates);

// Tells the engine the model folder on the first call in the process (when
// there is one); later calls do nothing.
void configure();

// The families of `folder()`, listed once; empty without a folder.
const std::vector<Family>& installed();

// The families of the .glb files (any letter case) directly in a folder,
// ordered by file name; empty when the folder cannot be listed.
std::vector<Family> families(const std::filesystem::path& folder);

// "<family>-<color>", or the family alone for an empty colour.
std::string id(std::string_view family, std::string_view color);

// The model id split at its last "-"; none when that family and colour are
// not among `families` (the installed ones when not given).
std::optional<std::pair<Family, std::string>> parse(std::string_view modelId);
std::optional<std::pair<Family, std::string>> parse(std::string_view modelId, const std::vector<Family>& families);

}  // namespace ostrel::DeviceModels

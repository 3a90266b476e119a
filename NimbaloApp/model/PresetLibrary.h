#pragma once
// The presets saved by the user, shared by every window: looks, motions and
// the brand kit, in one JSON file in the application's data folder.
#include <filesystem>
#include <optional>
#include <vector>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/project/BrandKit.h"

namespace nimbalo {

struct PresetLibrary {
    std::vector<ostrel::json::Value> looks;    // saved looks, as stored
    std::vector<ostrel::json::Value> motions;  // saved motions, as stored
    std::optional<ostrel::BrandKit> brand;
    bool operator==(const PresetLibrary&) const = default;

    // $XDG_DATA_HOME/Kestrune/Presets.json; none without a home folder.
    static std::optional<std::filesystem::path> file();
    // Never fails: a missing file gives an empty library; one that cannot be
    // decoded is first copied aside as Presets.unreadable.json.
    static PresetLibrary load();
    static PresetLibrary load(const std::filesystem::path& file);
};

}  // namespace nimbalo

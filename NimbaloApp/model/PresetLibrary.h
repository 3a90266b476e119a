#pragma once
// The presets saved by the user, shared by every window: looks, motions and
// the brand kit, in one JSON file in the application's data folder. The
// same form travels between users as a preset file.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/project/BrandKit.h"
#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

struct SavedLook {
    ostrel::Uuid id = ostrel::Uuid::random();
    std::string name;
    ostrel::Style style;
    ostrel::BackgroundMode background = ostrel::BackgroundMode::auto_;
    ostrel::Rgb color1;
    ostrel::Rgb color2;
    std::optional<std::filesystem::path> backgroundImage;
    bool operator==(const SavedLook&) const = default;
};

struct SavedMotion {
    ostrel::Uuid id = ostrel::Uuid::random();
    std::string name;
    ostrel::MotionPreset motion = ostrel::MotionPreset::tiltSlide;
    float speed = 1;
    float bounce = 0.5f;
    float blur = 0;
    float autoZoom = 0;
    float zoomHold = 1;
    std::optional<std::vector<ostrel::CameraShot>> shots;  // absent: the moves were not kept
    bool operator==(const SavedMotion&) const = default;

    // One line for the motion's card: "Tilt Slide with 2 moves".
    std::string summary() const;
};

struct PresetLibrary {
    std::vector<SavedLook> looks;
    std::vector<SavedMotion> motions;
    std::optional<ostrel::BrandKit> brand;
    bool operator==(const PresetLibrary&) const = default;

    // $NIMBALO_PRESETS_FILE, else $XDG_DATA_HOME/Kestrune/Presets.json; none
    // without a home folder.
    static std::optional<std::filesystem::path> file();
    // Never fails: a missing or unreadable file gives an empty library; one
    // that cannot be decoded is first copied aside as Presets.unreadable.json.
    static PresetLibrary load();
    static PresetLibrary load(const std::filesystem::path& file);
    // Pretty-printed with sorted keys, so equal libraries give equal bytes.
    ostrel::Result<std::string, std::string> encoded() const;
    static ostrel::Result<PresetLibrary, ostrel::json::DecodeError> decode(std::string_view bytes);
    // Writes the library atomically; the sentence of what went wrong on
    // failure (also logged). A file that exists but cannot be read is not
    // written over, so a passing permission fault loses nobody's presets.
    std::optional<std::string> save() const;
    std::optional<std::string> save(const std::filesystem::path& file) const;
};

void fromJson(const ostrel::json::Value& v, SavedLook& out);
ostrel::json::Value toJson(const SavedLook& look);
void fromJson(const ostrel::json::Value& v, SavedMotion& out);
ostrel::json::Value toJson(const SavedMotion& motion);
void fromJson(const ostrel::json::Value& v, PresetLibrary& out);
ostrel::json::Value toJson(const PresetLibrary& library);

}  // namespace nimbalo

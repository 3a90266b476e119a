#pragma once
// A new project made from a recording without the editor: the reduced
// project record the editor's reader accepts, how the tool's arguments fill
// it, the named looks and rotation markers it shares with the demo tool, and
// the safe write of its package.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "OstrelBindings/Style.h"
#include "OstrelKit/project/BackgroundChoice.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/timeline/AudioSettings.h"
#include "OstrelKit/timeline/CaptionTrack.h"
#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/timeline/DeviceMarkers.h"
#include "OstrelKit/timeline/DevicePlacement.h"
#include "OstrelKit/timeline/DeviceTrack.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TouchSet.h"
#include "OstrelKit/timeline/TrackLane.h"
#include "trevanta_mcp/AppLink.h"

namespace mcp {

struct MCPProjectFile {
    int64_t version = 3;
    std::filesystem::path video;
    ostrel::MotionPreset motion = ostrel::MotionPreset::tiltSlide;
    ostrel::OutputAspect aspect = ostrel::OutputAspect::landscape;
    std::string backgroundMode = "auto";
    ostrel::Rgb color1{0.36f, 0.42f, 0.98f};
    ostrel::Rgb color2{0.09f, 0.07f, 0.25f};
    ostrel::Style style;
    ostrel::AudioSettings audio;
    std::vector<ostrel::Title> titles;
    ostrel::CardSettings cards;
    std::vector<ostrel::CameraShot> shots;
    ostrel::CropSettings crop;
    std::vector<ostrel::Censor> censors;
    ostrel::TouchSet touches;
    double trimStart = 0;
    double trimEnd = 0;
    std::optional<std::vector<ostrel::DeviceTrack>> extraTracks;
    std::optional<ostrel::PrimaryPlacement> primaryPlacement;
    std::optional<double> primaryVisibleEnd;
    std::optional<std::vector<ostrel::DeviceRotation>> rotationMarkers;
    std::optional<ostrel::CaptionTrack> captions;
};

// The record as its JSON object; optional fields left out when absent.
Value toJson(const MCPProjectFile& record);

// Changes `style` and `background` to the look named `name` (any letter
// case): studio, daylight, dramatic, floating, mirror or mockup. Any other
// name changes nothing.
void applyNamedLook(const std::string& name, ostrel::Style& style, ostrel::BackgroundChoice& background);

// The markers of a "rotation_markers" argument: objects with "at" (needed),
// "angle_deg", "duration" and "rotate_content"; anything else gives none.
std::vector<ostrel::DeviceRotation> parseRotationMarkers(const Value& value);

// A background choice as the file's mode and two colours.
struct BackgroundFields {
    std::string mode;
    ostrel::Rgb color1;
    ostrel::Rgb color2;
    bool operator==(const BackgroundFields&) const = default;
};
BackgroundFields backgroundFields(const ostrel::BackgroundChoice& background);

// Exact raw names ("16:9", "angledPair"); none for anything else.
std::optional<ostrel::OutputAspect> aspectNamed(const std::string& name);
std::optional<ostrel::MultiDeviceLayout> layoutNamed(const std::string& name);

// The loaded recording, or one extra device's media.
struct LoadedMedia {
    std::filesystem::path file;
    double width = 0;
    double height = 0;
    double duration = 0;
};

// The record create_project writes for `recording` and `extras` from its
// arguments ("look", "preset", "aspect", "layout", "title", "captions_srt",
// "caption_style", "music_path", "rotation_markers").
MCPProjectFile createdProject(const Value& args, const LoadedMedia& recording, const std::vector<LoadedMedia>& extras);

// Writes `record` as the package at `output`, which must be absent or a
// project package; never over a file the project reads (`inputs`). Throws
// ToolError, having changed nothing at `output` when it refuses.
void writeMCPProject(const MCPProjectFile& record, const std::filesystem::path& output,
                     const std::vector<std::filesystem::path>& inputs);

// The tool's answer: "projectPath", "devices", "duration" and "captions".
Value createdAnswer(const MCPProjectFile& record, const std::filesystem::path& output);

}  // namespace mcp

#include "trevanta_mcp/project/MCPProjectFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "OstrelKit/media/DeviceRecognition.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/project/ProjectPackage.h"
#include "OstrelKit/project/StyleJson.h"
#include "OstrelKit/records/DeviceSizeInfo.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/records/NamedEnumCodable.h"
#include "OstrelKit/records/RawEnum.h"
#include "OstrelKit/timeline/CaptionSRT.h"
#include "trevanta_mcp/project/OpenedProject.h"

namespace mcp {

namespace fs = std::filesystem;
using ostrel::Rgb;

namespace {

const Rgb kAutoFirst{0.36f, 0.42f, 0.98f};
const Rgb kAutoSecond{0.09f, 0.07f, 0.25f};

struct NamedLook {
    const char* name;
    std::optional<float> deviceScale;
    float shadowSoftness, shadowOpacity, lightAngleDeg, reflection;
    bool flat;
    ostrel::Studio studio;
    ostrel::BackgroundChoice background;
};

const std::vector<NamedLook>& looks() {
    using ostrel::BackgroundChoice;
    using ostrel::Studio;
    using Gradient = BackgroundChoice::Gradient;
    static const std::vector<NamedLook> rows{
        {"studio", std::nullopt, 0.5f, 0.72f, -35, 0, false, Studio::soft, BackgroundChoice::Auto{}},
        {"daylight", std::nullopt, 0.85f, 0.35f, -20, 0, false, Studio::bright,
         Gradient{{0.96f, 0.97f, 0.99f}, {0.86f, 0.89f, 0.94f}}},
        {"dramatic", std::nullopt, 0.2f, 0.92f, -60, 0, false, Studio::rim,
         Gradient{{0.14f, 0.15f, 0.21f}, {0.04f, 0.04f, 0.06f}}},
        {"floating", 0.68f, 1.0f, 0.45f, 0, 0, false, Studio::soft, BackgroundChoice::Auto{}},
        {"mirror", std::nullopt, 0.5f, 0.5f, -30, 0.7f, false, Studio::strips,
         Gradient{{0.11f, 0.12f, 0.16f}, {0.02f, 0.02f, 0.03f}}},
        {"mockup", std::nullopt, 0.4f, 0.45f, -35, 0, true, Studio::soft,
         BackgroundChoice::Solid{{0.96f, 0.96f, 0.97f}}},
    };
    return rows;
}

std::optional<std::string> creationText(const Value& args, const char* key) {
    if (!args.is_object()) return std::nullopt;
    const auto found = args.find(key);
    if (found == args.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::optional<double> markerNumber(const Value& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

template <class E>
std::optional<E> rawCaseNamed(const std::string& name) {
    return ostrel::fromRawValue<E>(name);
}

// What is at `path` without following a last link: nothing, a folder, or something else.
enum class OutputHolds { nothing, folder, other };
OutputHolds whatIsAtOutput(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? OutputHolds::nothing : OutputHolds::other;
    return S_ISDIR(info.st_mode) ? OutputHolds::folder : OutputHolds::other;
}

}  // namespace

Value toJson(const MCPProjectFile& r) {
    namespace json = ostrel::json;
    Value o = Value::object();
    json::put(o, "version", r.version);
    json::put(o, "video", r.video.string());
    json::put(o, "motion", r.motion);
    json::put(o, "aspect", r.aspect);
    json::put(o, "backgroundMode", r.backgroundMode);
    json::put(o, "color1", r.color1);
    json::put(o, "color2", r.color2);
    json::put(o, "style", r.style);
    json::put(o, "audio", r.audio);
    json::put(o, "titles", r.titles);
    json::put(o, "cards", r.cards);
    json::put(o, "shots", r.shots);
    json::put(o, "crop", r.crop);
    json::put(o, "censors", r.censors);
    json::put(o, "touches", r.touches);
    json::put(o, "trimStart", r.trimStart);
    json::put(o, "trimEnd", r.trimEnd);
    json::putOpt(o, "extraTracks", r.extraTracks);
    json::putOpt(o, "primaryPlacement", r.primaryPlacement);
    json::putOpt(o, "primaryVisibleEnd", r.primaryVisibleEnd);
    json::putOpt(o, "rotationMarkers", r.rotationMarkers);
    json::putOpt(o, "captions", r.captions);
    return o;
}

void applyNamedLook(const std::string& name, ostrel::Style& style, ostrel::BackgroundChoice& background) {
    const std::string wanted = ostrel::TextUnits::lowercased(name);
    for (const auto& look : looks()) {
        if (wanted != look.name) continue;
        if (look.deviceScale) style.deviceScale = *look.deviceScale;
        style.shadowSoftness = look.shadowSoftness;
        style.shadowOpacity = look.shadowOpacity;
        style.lightAngleDeg = look.lightAngleDeg;
        style.reflection = look.reflection;
        style.flat = look.flat;
        style.studio = look.studio;
        background = look.background;
        return;
    }
}

std::vector<ostrel::DeviceRotation> parseRotationMarkers(const Value& value) {
    std::vector<ostrel::DeviceRotation> markers;
    if (!value.is_array()) return markers;
    for (const auto& entry : value) {
        if (!entry.is_object()) continue;
        const auto at = markerNumber(entry, "at");
        if (!at) continue;
        ostrel::DeviceRotation marker;
        marker.at = *at;
        marker.angleDeg = float(markerNumber(entry, "angle_deg").value_or(90));
        marker.duration = markerNumber(entry, "duration").value_or(0.65);
        const auto turn = entry.find("rotate_content");
        marker.rotateContent = turn != entry.end() && turn->is_boolean() && turn->get<bool>();
        markers.push_back(marker);
    }
    return markers;
}

BackgroundFields backgroundFields(const ostrel::BackgroundChoice& background) {
    using ostrel::BackgroundChoice;
    if (const auto* g = std::get_if<BackgroundChoice::Gradient>(&background.value)) return {"gradient", g->top, g->bottom};
    if (const auto* s = std::get_if<BackgroundChoice::Solid>(&background.value)) return {"solid", s->color, s->color};
    if (background.is<BackgroundChoice::BlurredVideo>()) return {"blur", kAutoFirst, kAutoSecond};
    if (background.is<BackgroundChoice::Transparent>()) return {"transparent", {0, 0, 0}, {0, 0, 0}};
    return {"auto", kAutoFirst, kAutoSecond};
}

std::optional<ostrel::OutputAspect> aspectNamed(const std::string& name) {
    return rawCaseNamed<ostrel::OutputAspect>(name);
}

std::optional<ostrel::MultiDeviceLayout> layoutNamed(const std::string& name) {
    return rawCaseNamed<ostrel::MultiDeviceLayout>(name);
}

MCPProjectFile createdProject(const Value& args, const LoadedMedia& recording, const std::vector<LoadedMedia>& extras) {
    MCPProjectFile record;
    record.style = ostrel::defaultStyle();
    record.style.deviceSize = ostrel::DeviceSizes::matching(recording.width, recording.height);
    record.style.screenOnly = ostrel::isComputerScreen(recording.width, recording.height);
    ostrel::BackgroundChoice background = ostrel::BackgroundChoice::Auto{};
    if (auto look = creationText(args, "look")) applyNamedLook(*look, record.style, background);
    if (auto preset = creationText(args, "preset"))
        record.motion = ostrel::motionPresetNamed(*preset).value_or(ostrel::MotionPreset::tiltSlide);
    if (auto aspect = creationText(args, "aspect")) record.aspect = aspectNamed(*aspect).value_or(record.aspect);

    double latestEnd = recording.duration;
    ostrel::PrimaryPlacement placement;
    if (!extras.empty()) {
        std::vector<ostrel::DeviceTrack> tracks;
        for (const auto& media : extras) {
            ostrel::DeviceTrack track;
            track.url = media.file;
            track.duration = media.duration;
            track.start = 0;
            track.deviceSize = ostrel::DeviceSizes::matching(media.width, media.height);
            tracks.push_back(std::move(track));
        }
        const auto layout = layoutNamed(creationText(args, "layout").value_or("")).value_or(ostrel::MultiDeviceLayout::angledPair);
        record.primaryVisibleEnd =
            ostrel::MultiDeviceLayouts::apply(layout, recording.duration, record.style, placement, tracks);
        for (const auto& track : tracks) latestEnd = std::max(latestEnd, track.start + track.duration);
        record.extraTracks = std::move(tracks);
    }
    if (auto title = creationText(args, "title"); title && !title->empty()) {
        ostrel::Title made;
        made.text = *title;
        made.start = 0.4;
        made.duration = std::max(recording.duration - 0.8, 2.0);
        record.titles.push_back(std::move(made));
    }
    ostrel::CaptionTrack captions;
    if (auto srt = creationText(args, "captions_srt")) captions.cues = ostrel::CaptionSRT::parse(*srt);
    if (auto preset = creationText(args, "caption_style"))
        if (auto named = rawCaseNamed<ostrel::CaptionPreset>(*preset)) ostrel::apply(*named, captions.style);
    if (!captions.cues.empty()) record.captions = std::move(captions);
    if (auto music = creationText(args, "music_path")) {
        ostrel::AudioClip clip;
        clip.url = *music;
        clip.lane = ostrel::AudioLane::music;
        clip.start = 0;
        record.audio.clips.push_back(std::move(clip));
    }
    if (auto markers = parseRotationMarkers(args.is_object() ? args.value("rotation_markers", Value()) : Value());
        !markers.empty())
        record.rotationMarkers = std::move(markers);

    const BackgroundFields fields = backgroundFields(background);
    record.backgroundMode = fields.mode;
    record.color1 = fields.color1;
    record.color2 = fields.color2;
    record.video = recording.file;
    record.trimStart = 0;
    record.trimEnd = latestEnd;
    if (!placement.isIdentity()) record.primaryPlacement = placement;
    return record;
}

void writeMCPProject(const MCPProjectFile& record, const fs::path& output, const std::vector<fs::path>& inputs) {
    if (output.empty()) throw ToolError("output_project_path is empty; name the project package to write.");
    for (const auto& input : inputs)
        if (ostrel::SafeFs::sameFile(output, input) || fs::path(output).lexically_normal() == input.lexically_normal())
            throw ToolError("output_project_path " + output.string() +
                            " is a file the project reads; choose a new path for the project.");
    // Only nothing, or a project package, is ever replaced: anything else stays as it is.
    const OutputHolds found = whatIsAtOutput(output);
    if (found == OutputHolds::other)
        throw ToolError("Something that isn't a project package is at " + output.string() +
                        ", so nothing was written. Choose a new path, or remove it yourself.");
    if (found == OutputHolds::folder) {
        if (auto replaceable = ostrel::ProjectPackage::replaceable(output); !replaceable)
            throw ToolError(replaceable.error().description);
    }
    auto encoded = ostrel::json::dump(toJson(record));
    if (!encoded) throw ToolError(encoded.error().description());
    std::error_code error;
    if (const fs::path folder = output.parent_path(); !folder.empty()) {
        fs::create_directories(folder, error);
        if (error) throw ToolError(ostrel::SafeFs::error(error.value(), "create", folder).description);
    }
    if (auto written = ostrel::ProjectPackage::write(*encoded, {}, output); !written)
        throw ToolError(written.error().description);
}

Value createdAnswer(const MCPProjectFile& record, const fs::path& output) {
    return Value{{"projectPath", output.string()},
                 {"devices", 1 + (record.extraTracks ? record.extraTracks->size() : 0)},
                 {"duration", record.trimEnd},
                 {"captions", record.captions ? record.captions->cues.size() : 0}};
}

}  // namespace mcp

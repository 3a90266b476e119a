#pragma once
// The project document as one plain value: everything needed to rebuild a
// project window or to render its video without the editor. Stored as one
// JSON object (a plain file, or Project.json inside a package) whose keys are
// the field names: 17 required keys always written, optional ones only when
// they hold a value. A file written by a newer format version is refused
// before the rest of it is read.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/AudioSettings.h"
#include "OstrelKit/project/BackgroundChoice.h"
#include "OstrelKit/timeline/Callout.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/CaptionTrack.h"
#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/timeline/DevicePlacement.h"
#include "OstrelKit/timeline/DeviceTrack.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/project/ExportOptions.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/project/ProjectError.h"
#include "OstrelKit/project/ProjectNote.h"
#include "OstrelKit/project/SceneChoice.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TouchSet.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace ostrel {

// One clip of the footage as stored.
struct ClipRef {
    std::filesystem::path path;            // absolute path of the clip
    std::optional<std::string> relative;   // relative to where the project was saved
    double duration = 0;                   // seconds of the clip
    std::optional<double> sourceIn;        // where the used part begins; none: 0

    bool operator==(const ClipRef&) const = default;
};

void fromJson(const json::Value& v, ClipRef& out);
json::Value toJson(const ClipRef& clip);

struct ProjectFile {
    static constexpr int64_t currentVersion = 4;

    // Why decode() failed: a newer version, or the reader's own fault.
    using DecodeFault = std::variant<ProjectError, json::DecodeError>;
    // Why read() failed: a file-system fault, unchanged, or a ProjectError.
    using ReadFault = std::variant<SafeFs::Error, ProjectError>;

    int64_t version = currentVersion;
    std::filesystem::path video;  // the main recording (the first clip)
    std::optional<std::string> videoRelative;
    std::optional<std::vector<ClipRef>> clips;
    MotionPreset motion = MotionPreset::tiltSlide;
    OutputAspect aspect = OutputAspect::landscape;
    BackgroundMode backgroundMode = BackgroundMode::auto_;
    Rgb color1;
    Rgb color2;
    std::optional<std::filesystem::path> backgroundImage;
    std::optional<std::filesystem::path> backgroundVideo;
    Style style = defaultStyle();
    AudioSettings audio;
    std::vector<Title> titles;
    CardSettings cards;
    std::vector<CameraShot> shots;
    CropSettings crop;
    std::vector<Censor> censors;
    TouchSet touches;
    std::optional<EditList> edits;
    double trimStart = 0;
    double trimEnd = 0;
    std::optional<double> stillDuration;
    std::optional<std::vector<DeviceTrack>> extraTracks;
    std::optional<std::map<std::string, std::string>> extraTrackRelatives;  // id text -> relative path
    std::optional<PrimaryPlacement> primaryPlacement;
    std::optional<double> primaryVisibleEnd;
    std::optional<std::vector<DeviceRotation>> rotationMarkers;
    std::optional<std::vector<DeviceFold>> foldMarkers;
    std::optional<std::filesystem::path> outerVideo;
    std::optional<double> outerVideoOffset;
    std::optional<CaptionTrack> captions;
    std::optional<std::vector<ProjectNote>> notes;
    std::optional<std::vector<Callout>> callouts;
    std::optional<std::vector<TrackLane>> offLanes;
    std::optional<std::vector<TrackLane>> lockedLanes;
    std::optional<std::vector<Uuid>> lockedDeviceTracks;
    std::optional<std::filesystem::path> environmentImage;
    std::optional<SceneChoice> scene;
    std::optional<std::map<std::string, std::vector<uint8_t>>> bookmarks;  // path -> access grant
    std::optional<std::map<std::string, std::string>> packaged;  // original path -> "Media/<name>"
    std::optional<std::vector<std::string>> keepOutside;

    bool operator==(const ProjectFile&) const = default;

    // ---- file form

    // Indented JSON with sorted keys; fails naming the field when a number is
    // not finite. Writes nothing to disk.
    Result<std::string, json::EncodeError> encoded() const;
    static Result<ProjectFile, DecodeFault> decode(std::string_view bytes);
    // A plain project file, or Project.json of a package folder whose copied
    // media then replace the references they were copied from. A project a
    // save cut short left aside is put back, and that save's leftovers are
    // swept, first (SafeFs::recoverAside, ProjectPackage::sweepStale).
    static Result<ProjectFile, ReadFault> read(const std::filesystem::path& location);

    // ---- media references

    // Every media file the project names, in a fixed order, duplicates kept.
    std::vector<std::filesystem::path> files() const;
    // The media files the project uses with its current settings.
    std::vector<std::filesystem::path> filesInUse() const;
    // Re-points every reference whose path (exact text) is a key of `moved`.
    void follow(const std::map<std::string, std::filesystem::path>& moved);

    // ---- footage (opening a project)

    // Maps a clip that is not where the project says to a location, or none.
    using ClipFallback = std::function<std::optional<std::filesystem::path>(const ClipRef&)>;
    // The length in seconds of a movie or picture file, or none when unknown.
    using DurationProbe = std::function<std::optional<double>(const std::filesystem::path&)>;

    // The recording as footage, every clip found on disk: at its path, then by
    // its relative path against `savedIn`, then through `fallback`. A project
    // without clips has the single clip `video`, whose length `probe` supplies.
    Result<Footage, ProjectError> footage(const std::optional<std::filesystem::path>& savedIn,
                                          const ClipFallback& fallback = {},
                                          const DurationProbe& probe = {}) const;
    // Re-points extra devices whose recording moved together with the project.
    Status<ProjectError> findExtraTracks(const std::optional<std::filesystem::path>& savedIn);

    // ---- render view

    std::set<TrackLane> off() const;
    std::vector<Title> liveTitles() const;
    std::vector<Callout> liveCallouts() const;
    std::vector<CameraShot> liveShots() const;
    std::vector<DeviceRotation> liveRotations() const;
    std::vector<DeviceFold> liveFolds() const;
    std::optional<std::filesystem::path> liveOuter() const;
    AudioSettings liveAudio() const;
    BackgroundChoice background() const;
    // Seconds between the trim marks, never below 0.1.
    double content() const;

    // The folder of a photographic scene's pack, given its id.
    using SceneFolder = std::function<std::filesystem::path(const std::string& id)>;
    // Everything a render of the saved project needs. `sceneFolder` turns the
    // chosen scene's id into its pack folder (the scene library's rule).
    ExportOptions renderOptions(const SceneFolder& sceneFolder) const;
};

void fromJson(const json::Value& v, ProjectFile& out);
json::Value toJson(const ProjectFile& project);

// `relative` resolved against the location a project was saved at: below it
// when it names a folder (its text ends in "/", or the disk holds a folder
// there), beside it when it names a file; "." and ".." components are then
// folded away. A relative path that starts with "/" is taken as it is.
std::filesystem::path resolvedRelative(const std::string& relative, const std::filesystem::path& savedIn);

// The sentence of a read fault.
std::string describe(const ProjectFile::ReadFault& fault);

}  // namespace ostrel

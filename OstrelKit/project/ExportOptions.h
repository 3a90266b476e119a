#pragma once
// Everything one render of a project needs, in one plain value: the output
// shape and codec, the cut and trim, the look, the scene, the overlays, the
// sound and the extra devices. Lives only in memory.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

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
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/project/SceneChoice.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace ostrel {

struct ExportOptions {
    OutputPreset preset = OutputPreset::uhd4k;
    OutputAspect aspect = OutputAspect::landscape;
    OutputCodec codec = OutputCodec::hevc;
    bool tenBit = false;  // honoured with hevc only
    TouchSet touches;
    AudioSettings audio;
    std::vector<Title> titles;
    std::vector<Callout> callouts;
    CaptionTrack captions;
    CardSettings cards;
    std::optional<EditList> edits;
    std::vector<CameraShot> cameraShots;
    CropSettings crop;
    std::vector<CensorRegion> censors;
    int64_t fps = 60;
    MotionPreset motion = MotionPreset::tiltSlide;
    BackgroundChoice background;  // automatic
    std::optional<std::filesystem::path> environment;
    Style style = defaultStyle();
    std::optional<double> maxSeconds;
    double start = 0;
    std::optional<double> end;
    std::optional<OutputKind> kind;
    std::optional<double> stillTime;
    int64_t gifFPS = 20;
    int64_t gifWidth = 800;
    int64_t gifMaxBytes = 15000000;
    double stillDuration = 6.0;
    PrimaryPlacement primaryPlacement;
    std::vector<DeviceRotation> rotationMarkers;
    std::vector<DeviceFold> foldMarkers;
    std::optional<std::filesystem::path> outerVideo;
    double outerVideoOffset = 0;
    std::optional<double> primaryVisibleEnd;
    std::vector<DeviceTrack> extraTracks;
    std::optional<SceneOptions> scene;

    // What to write to `output`: `kind` when set, else what the file's
    // extension asks for, else a movie.
    OutputKind kindFor(const std::filesystem::path& output) const {
        return kind.value_or(outputKind(output).value_or(OutputKind::mp4));
    }

    bool operator==(const ExportOptions&) const = default;
};

}  // namespace ostrel

#pragma once
// The whole project's look as the style clipboard carries it: the scene's
// style, the background and the device motion, without the recording or
// anything on the timeline.
#include <filesystem>
#include <optional>

#include "OstrelBindings/MotionPreset.h"
#include "OstrelBindings/Rgb.h"
#include "OstrelBindings/Style.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

struct ProjectLook {
    ostrel::Style style;
    ostrel::BackgroundMode backgroundMode = ostrel::BackgroundMode::auto_;
    ostrel::Rgb color1;
    ostrel::Rgb color2;
    std::optional<std::filesystem::path> backgroundImage;
    ostrel::MotionPreset motion = ostrel::MotionPreset::tiltSlide;

    bool operator==(const ProjectLook&) const = default;
};

// Strict on every key but "backgroundImage"; unknown keys are ignored.
// Throws json::DecodeError.
void fromJson(const ostrel::json::Value& v, ProjectLook& out);
// Without a picture "backgroundImage" is left out; json::dump refuses a
// number that is not finite.
ostrel::json::Value toJson(const ProjectLook& look);

}  // namespace nimbalo

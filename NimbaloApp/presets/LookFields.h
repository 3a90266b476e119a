#pragma once
// What of a style makes up a look: shape, light, ripples, the device and its
// placement, environment, post effects, pattern, background treatment, clay
// and glow. Camera, stage, scrolling and motion stay with the project.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/project/InterfaceTypes.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

// Overwrites the look fields of `into` with those of `from`.
void copyLook(ostrel::Style& into, const ostrel::Style& from);

// A look as the tray, the thumbnails and the inspector show and apply it.
// Not comparable: `adjust` is code.
struct Look {
    std::string name;
    std::string summary;
    ostrel::BackgroundMode background = ostrel::BackgroundMode::auto_;
    std::pair<ostrel::Rgb, ostrel::Rgb> colors;
    std::function<void(ostrel::Style&)> adjust;
    std::optional<ostrel::Uuid> userID;  // set only for the user's saved looks
    std::optional<std::filesystem::path> backgroundImage;
};

}  // namespace nimbalo

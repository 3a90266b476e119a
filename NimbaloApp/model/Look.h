#pragma once
// A look as the tray, the thumbnails, the inspector and the hover previews
// show and apply it: a named change of the device's style with the
// background that goes with it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "OstrelBindings/Style.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

// Not comparable: `adjust` is code.
struct Look {
    std::string name;
    std::string summary;
    ostrel::BackgroundMode background = ostrel::BackgroundMode::auto_;
    std::pair<ostrel::Rgb, ostrel::Rgb> colors;
    std::function<void(ostrel::Style&)> adjust;
    std::optional<ostrel::Uuid> userID;  // set only for the user's saved looks
    std::optional<std::filesystem::path> backgroundImage;

    // The style the look shows over `from`.
    ostrel::Style style(const ostrel::Style& from) const {
        ostrel::Style s = from;
        if (adjust) adjust(s);
        return s;
    }
};

}  // namespace nimbalo

#pragma once
// A look as the tray, the thumbnails, the inspector and the hover previews
// show and apply it: a named change of the device's style with the
// background that goes with it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/model/ModelTypes.h"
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
    // Absent when the look keeps the project's colours.
    std::optional<std::pair<ostrel::Rgb, ostrel::Rgb>> colors;
    std::function<void(ostrel::Style&)> adjust;
    std::optional<ostrel::Uuid> userID;  // set only for the user's saved looks
    std::optional<std::filesystem::path> backgroundImage;

    // The seven built-in looks, in the order every picker, command and
    // scripted run counts them.
    static const std::vector<Look>& all();

    // A saved look's id, else the name: built-in looks go by their names.
    std::string id() const { return userID ? userID->string() : name; }

    // The style the look shows over `from`. The light and shadow fields any
    // look sets start from the defaults, so looks never pile up; the rest
    // (the device's scale included) is carried over.
    ostrel::Style style(const ostrel::Style& from) const;
};

// Single-precision sRGB of an interface colour; one that is not finite reads as white.
ostrel::Rgb rgb(const ModelColor& colour);

}  // namespace nimbalo

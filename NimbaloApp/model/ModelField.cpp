#include "NimbaloApp/model/ModelField.h"

#include <array>

namespace nimbalo {

std::string_view name(ModelField field) {
    static constexpr std::array<std::string_view, 30> names{
        "motion", "aspect", "backgroundMode", "color1", "color2", "backgroundImage", "backgroundVideo",
        "environmentImage", "scene", "style", "audio", "titles", "callouts", "cards", "shots", "crop",
        "censors", "touches", "extraTracks", "primaryPlacement", "primaryVisibleEnd", "rotationMarkers",
        "foldMarkers", "outerVideo", "outerVideoOffset", "captions", "offLanes", "footage", "edits",
        "selectedClip",
    };
    const auto i = size_t(field);
    return i < names.size() ? names[i] : std::string_view("?");
}

}  // namespace nimbalo

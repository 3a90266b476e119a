#include "NimbaloApp/shell/StyleChipText.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/scenes/SceneChoiceRules.h"

namespace nimbalo {

namespace {

std::string chipMotionTitle(ostrel::MotionPreset motion) {
    const auto& table = ostrel::motionPresets();
    for (const auto& row : table)
        if (row.preset == motion) return row.title;
    return table.front().title;
}

}  // namespace

std::string styleChipHelp() {
    return Commands::withKey(CommandId::goToStyle, "Change the motion or look ({key})");
}

std::string currentLookName(const Features& window, const std::vector<Look>& looks) {
    for (const Look& look : looks)
        if (window.modes.isCurrent(look)) return look.name;
    return "Custom look";
}

ChipText styleChipText(const Features& window) {
    if (const auto& scene = window.model.scene()) return ChipText{ostrel::title(*scene), "photo"};
    return ChipText{chipMotionTitle(window.model.motion()) + " \u00b7 " +
                        currentLookName(window, window.hover.builtInLooks()),
                    "paintpalette"};
}

}  // namespace nimbalo

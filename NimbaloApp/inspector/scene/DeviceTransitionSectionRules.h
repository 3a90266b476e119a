#pragma once
// The rules of the video page's "Transition" and "Motion" sections: the
// transition tiles (also an extra device's), which tile the edit list
// selects for the entrance or the exit, what choosing and hovering a tile
// do, and the motion section's lid toggle and preset summary.
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/Binding.h"
#include "OstrelBindings/ScreenRecords.h"

namespace nimbalo {

class AppModel;
struct Features;

using TransitionChoice = std::optional<ostrel::TransitionKind>;

struct TransitionTile {
    TransitionChoice value;
    std::string title;
    std::string symbol;
    std::string enteringName;  // what the hover preview is called
    std::string leavingName;
};

namespace TransitionTilesTable {

inline std::string noneTitle(bool leaving) { return leaving ? "Stay" : "With Motion"; }
// The six tiles in display order; the first is no transition.
std::vector<TransitionTile> tiles(const std::string& noneTitle);

}  // namespace TransitionTilesTable

class DeviceTransitionSectionRules {
public:
    static constexpr const char* kLidHelp = "The laptop starts shut and its lid swings open as it enters";

    DeviceTransitionSectionRules(AppModel& model, Features& features);

    TransitionChoice selected(bool leaving) const;
    // Records a step first and makes an edit list when there is none.
    void choose(const TransitionChoice& kind, bool leaving);
    Binding<TransitionChoice> selection(bool leaving) const;
    // None: the pointer left every tile.
    void preview(const std::optional<TransitionChoice>& tile, bool leaving);

    // ---- the motion section
    bool showsLid() const;
    std::string motionSummary() const;

    Binding<int>::Watch watch() const;

private:
    AppModel& model_;
    Features& features_;
};

}  // namespace nimbalo

#include "NimbaloApp/inspector/scene/DeviceTransitionSectionRules.h"

#include <memory>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo {

namespace TransitionTilesTable {

std::vector<TransitionTile> tiles(const std::string& noneTitle) {
    using K = ostrel::TransitionKind;
    return {
        {std::nullopt, noneTitle, "minus", "With the Motion", "Stay"},
        {K::slide, "Slide", "arrow.left.and.right", "Slide", "Slide"},
        {K::flip, "Flip", "arrow.left.arrow.right.circle", "Flip", "Flip"},
        {K::tumble, "Tumble", "arrow.up.arrow.down.circle", "Tumble", "Tumble"},
        {K::drop, "Drop", "arrow.down.to.line", "Drop", "Drop"},
        {K::push, "Push Through", "arrow.up.left.and.arrow.down.right", "Push Through", "Push Through"},
    };
}

}  // namespace TransitionTilesTable

DeviceTransitionSectionRules::DeviceTransitionSectionRules(AppModel& model, Features& features)
    : model_(model), features_(features) {}

TransitionChoice DeviceTransitionSectionRules::selected(bool leaving) const {
    const auto edits = model_.edits();
    if (!edits) return std::nullopt;
    if (leaving) return edits->exit;
    return edits->segments.empty() ? std::nullopt : edits->segments.front().transition;
}

void DeviceTransitionSectionRules::choose(const TransitionChoice& kind, bool leaving) {
    if (leaving)
        model_.setExit(kind, true);
    else
        model_.setEntrance(kind);
}

Binding<TransitionChoice> DeviceTransitionSectionRules::selection(bool leaving) const {
    auto* self = const_cast<DeviceTransitionSectionRules*>(this);
    return Binding<TransitionChoice>([self, leaving] { return self->selected(leaving); },
                                     [self, leaving](const TransitionChoice& k) { self->choose(k, leaving); },
                                     watch());
}

void DeviceTransitionSectionRules::preview(const std::optional<TransitionChoice>& tile, bool leaving) {
    if (!tile) return features_.hover.previewTransition(std::nullopt, false, std::nullopt);
    for (const auto& t : TransitionTilesTable::tiles({}))
        if (t.value == *tile)
            return features_.hover.previewTransition(*tile, leaving, leaving ? t.leavingName : t.enteringName);
}

bool DeviceTransitionSectionRules::showsLid() const {
    const ostrel::Style s = model_.style();
    return s.deviceSize == ostrel::DeviceSize::laptop && !s.flat && !s.screenOnly && s.deviceModel.empty();
}

std::string DeviceTransitionSectionRules::motionSummary() const {
    const auto& presets = ostrel::motionPresets();
    for (const auto& info : presets)
        if (info.preset == model_.motion()) return info.summary;
    return presets.empty() ? std::string() : presets.front().summary;
}

Binding<int>::Watch DeviceTransitionSectionRules::watch() const {
    AppModel* m = &model_;
    return [m](std::function<void()> changed) -> std::shared_ptr<void> {
        auto watches = std::make_shared<Watches>();
        watches->on(m->bindableEdits(), changed);
        return watches;
    };
}

}  // namespace nimbalo

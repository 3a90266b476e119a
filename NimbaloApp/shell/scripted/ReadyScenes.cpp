#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Selection.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::ShotScript {

namespace {

constexpr const char* kSplitNotice =
    "A screenshot has nothing to split. Split works on recordings and on audio clips.";

// The second title and the first two moves, of those there are. The
// selection's last item is its primary one: the title.
AppModel::Selections polishSelection(const AppModel& m) {
    AppModel::Selections items;
    for (size_t i = 0; i < m.shots().size() && i < 2; ++i) items.push_back(Selection::shot(m.shots()[i].id));
    if (m.titles().size() >= 2) items.push_back(Selection::title(m.titles()[1].id));
    return items;
}

// The last move's fourth keyframe; none when there is no such key.
std::optional<ostrel::Uuid> fourthKey(const AppModel& m) {
    if (m.shots().empty() || m.shots().back().keys.size() < 4) return std::nullopt;
    return m.shots().back().keys[3].id;
}

}  // namespace

ostrel::Task<> titleBarScene(ShotRun& run) {
    run.print("still length: " + ostrel::NumText::shortest(run.model.query().duration()) + ", trim " +
              ostrel::NumText::shortest(run.model.query().trimStart()) + "-" + ostrel::NumText::shortest(run.model.query().trimEnd()));
    run.model.transport().pause();
    run.model.transport().seek(run.model.query().trimStart() + 2.5);
    run.print("titlebar ready");
    co_return;
}

ostrel::Task<> polishScene(ShotRun& run) {
    AppModel& m = run.model;
    const double t0 = m.query().trimStart();
    m.setSelection(polishSelection(m));
    // Held there: a playing preview would have moved on by the ready line.
    m.transport().pause();
    m.transport().seek(t0 + 3);
    m.window().setSelectedKeyframe(fourthKey(m));
    co_await run.pausedAt(t0 + 3, 1);
    m.window().setTimelineNotice(std::string(kSplitNotice));
    run.print("polish ready");
}

}  // namespace nimbalo::ShotScript

#include <string>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/clips/Split.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::ShotScript {

namespace undo_checks {

// What the history should bring back, and the Edit menu's two titles.
void state(ShotRun& run, const std::string& label) {
    const AppModel& m = run.model;
    const size_t clips = m.edits() ? m.edits()->segments.size() : 0;
    run.print(label + ": softness " + ostrel::NumText::fixed(m.style().shadowSoftness, 2) + ", titles " +
              std::to_string(m.titles().size()) + ", clips " + std::to_string(clips) + " | menu: '" + m.undoTitle() +
              "' / '" + m.redoTitle() + "'");
}

}  // namespace undo_checks

ostrel::Task<> undoChecks(ShotRun& run) {
    using undo_checks::state;
    AppModel& m = run.model;
    state(run, "start");
    // A slider drag: ten writes, one step however long a loaded machine
    // takes between them (the checkpoint's delay may pass in the middle).
    const int64_t dragFrom = m.historyPosition();
    for (int k = 1; k <= 10; ++k) {
        const float softness = 0.5f + 0.04f * float(k);
        SceneEdits::editStyle(m, [softness](ostrel::Style& style) { style.shadowSoftness = softness; });
        co_await run.wait(0.03);
    }
    co_await run.wait(0.8);
    m.endOneStep(dragFrom);
    run.window.items.addTitle();
    co_await run.wait(0.8);
    m.transport().seek(5);
    nimbalo::splitAtPlayhead(run.window);
    co_await run.wait(1.5);
    state(run, "after drag + title + split");
    m.undo();
    co_await run.wait(1.5);
    state(run, "undo 1");
    m.undo();
    co_await run.wait(1);
    state(run, "undo 2");
    m.undo();
    co_await run.wait(1);
    state(run, "undo 3");
    m.redo();
    co_await run.wait(1);
    state(run, "redo 1");
    run.end();
}

}  // namespace nimbalo::ShotScript

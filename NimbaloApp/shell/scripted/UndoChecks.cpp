#include <cstddef>
#include <cstdint>
#include <string>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/clips/Split.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::ShotScript {

namespace undo_checks {

// What the history brings back: the drag's softness, the titles and the clips.
struct Held {
    std::string softness;
    size_t titles = 0;
    size_t clips = 0;
    bool operator==(const Held&) const = default;
};

Held held(const AppModel& m) {
    return {ostrel::NumText::fixed(m.style().shadowSoftness, 2), m.titles().size(),
            m.edits() ? m.edits()->segments.size() : 0};
}

// The state with the Edit menu's two titles, as a check line that passes when
// the history holds what `want` says.
void state(ShotRun& run, const std::string& label, const Held& want) {
    const AppModel& m = run.model;
    const Held now = held(m);
    run.check(label + ": softness " + now.softness + ", titles " + std::to_string(now.titles) + ", clips " +
                  std::to_string(now.clips) + " | menu: '" + m.undoTitle() + "' / '" + m.redoTitle() + "'",
              now == want);
}

}  // namespace undo_checks

ostrel::Task<> undoChecks(ShotRun& run) {
    using namespace undo_checks;
    AppModel& m = run.model;
    const Held start = held(m);
    state(run, "start", start);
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
    const Held dragged = held(m);
    run.window.items.addTitle();
    co_await run.wait(0.8);
    const Held titled = held(m);
    m.transport().seek(5);
    run.edited(nimbalo::splitAtPlayhead(run.window));
    co_await run.wait(1.5);
    const Held all = held(m);
    // Each step of its own: the drag moved the softness, the title and the split each added one.
    const bool steps = dragged.softness != start.softness && titled.titles == dragged.titles + 1 &&
                       all.clips > titled.clips;
    state(run, "after drag + title + split", steps ? all : Held{});
    m.undo();
    co_await run.wait(1.5);
    state(run, "undo 1", titled);
    m.undo();
    co_await run.wait(1);
    state(run, "undo 2", dragged);
    m.undo();
    co_await run.wait(1);
    state(run, "undo 3", start);
    m.redo();
    co_await run.wait(1);
    state(run, "redo 1", dragged);
    run.end();
}

}  // namespace nimbalo::ShotScript

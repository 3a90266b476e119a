#include <functional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::ShotScript {

namespace {

std::string counts(Features& w, bool withShots) {
    const std::string suggestions = "suggestions " + std::to_string(w.suggestions.zoomSuggestions().size());
    return withShots ? "shots " + std::to_string(w.model.shots().size()) + ", " + suggestions : suggestions;
}

}  // namespace

ostrel::Task<> suggestionShots(ShotRun& run) {
    const std::filesystem::path file = run.env().path("NIMBALO_AUTODIRECT").value_or(std::filesystem::path());
    if (!co_await run.openRecording(file)) co_return;
    Features& w = run.window;
    AppModel& m = run.model;
    // The suggestions follow the taps, whose scan may start a turn after the
    // recording is in. A recording without taps has none to wait for.
    co_await run.wait(0.2);
    std::function<bool()> scanned = [&w] { return !w.scans.detectingTaps(); };
    // Bounded by the scan's own progress: the preview's frames are none.
    ShotRun::Awaited scan;
    scan.progress = [&run] { return run.tapScanSigns(); };
    std::string what = "finding taps";
    if (!co_await run.until(scanned, 0.1, ShotRun::kOpeningBound, std::move(what), std::move(scan))) co_return;
    w.modes.switchMode(AppMode::edit);
    co_await run.pausedAt(1, 1);
    std::vector<std::string> times;
    for (const double t : w.suggestions.zoomSuggestions()) times.push_back(ostrel::NumText::fixed(t, 2));
    run.print("taps " + std::to_string(m.touches().tracks.size()) + ", suggestions " +
              ostrel::NumText::textList(times));
    co_await run.shot("40-autodirect-suggestions");
    if (const auto first = w.suggestions.zoomSuggestions(); !first.empty()) {
        w.suggestions.acceptSuggestion(first.front());
        co_await run.wait(0.6);
        run.print("after accept: " + counts(w, true));
        co_await run.shot("41-autodirect-accepted");
    }
    if (const auto left = w.suggestions.zoomSuggestions(); left.size() > 1) {
        w.suggestions.dismissSuggestion(left.front());
        run.print("after dismiss: " + counts(w, false));
    }
    w.suggestions.acceptAllSuggestions();
    co_await run.wait(0.6);
    run.print("after accept all: " + counts(w, true));
    co_await run.shot("42-autodirect-all");
    m.undo();
    co_await run.wait(0.6);
    run.print("after undo: " + counts(w, true));
    co_await run.appearance(true);
    co_await run.shot("43-autodirect-dark");
    run.end();
}

}  // namespace nimbalo::ShotScript

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/palette/PaletteCommand.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/scripted/ExportWaits.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/records/RawEnum.h"

namespace nimbalo::ShotScript {

namespace {

using ostrel::NumText::fixed;

// Opens the file the scenario's variable names; false once the run ended.
ostrel::Task<bool> openFrom(ShotRun& run, std::string variable) {
    const std::filesystem::path file = run.env().path(variable).value_or(std::filesystem::path());
    co_return co_await run.openRecording(file);
}

void runTitled(const std::vector<PaletteCommand>& commands, const std::string& title) {
    for (const PaletteCommand& c : commands)
        if (c.title == title) {
            if (c.run) c.run();
            return;
        }
}

}  // namespace

ostrel::Task<> batchExportShots(ShotRun& run) {
    if (!co_await openFrom(run, "NIMBALO_BATCH")) co_return;
    AppModel& m = run.model;
    Exports& exports = run.window.exports;
    SceneEdits::setMotion(m, ostrel::MotionPreset::float_);
    run.trim(1.0, 4.0);
    exports.setExportMode(ExportMode::batch);
    exports.setBatchPresets({"web-1080", "reels", "gif", "poster"});
    exports.setExportFolder(run.env().path("NIMBALO_OUT"));
    run.window.modes.switchMode(AppMode::share);
    co_await run.wait(0.8);
    exports.startExport();
    if (!co_await exportPast(run, 0.4)) co_return;
    co_await run.shot("32-export-batch-progress");
    if (!co_await exportEnded(run)) co_return;
    co_await run.shot("33-export-batch-done");
    std::vector<std::string> names;
    for (const auto& file : exports.exportedFiles()) names.push_back(file.filename().string());
    run.print("exported: " + ostrel::NumText::textList(names));
    run.end();
}

ostrel::Task<> skimShots(ShotRun& run) {
    if (!co_await openFrom(run, "NIMBALO_SKIM")) co_return;
    AppModel& m = run.model;
    HoverPreviews& hover = run.window.hover;
    run.window.modes.switchMode(AppMode::edit);
    co_await run.pausedAt(2, 0.5);
    hover.skim(9.0);
    co_await run.wait(0.6);
    run.print("skimming: preview " + fixed(m.query().time(), 2) + " anchor " +
              fixed(hover.skimAnchor().value_or(-1.0), 2));
    co_await run.shot("46-skim");
    hover.skim(std::nullopt);
    co_await run.wait(0.3);
    run.print("left: preview " + fixed(m.query().time(), 2) + " anchor " + (hover.skimAnchor() ? "set" : "nil"));
    hover.skim(11.0);
    hover.commitSkim();
    hover.skim(std::nullopt);
    co_await run.wait(0.3);
    run.print("committed: preview " + fixed(m.query().time(), 2));
    run.end();
}

ostrel::Task<> paletteShots(ShotRun& run) {
    if (!co_await openFrom(run, "NIMBALO_COMMANDS")) co_return;
    AppModel& m = run.model;
    WindowState& w = m.window();
    run.window.modes.switchMode(AppMode::edit);
    m.transport().pause();
    w.setShowCommands(true);
    co_await run.shot("44-commands");
    w.setShowCommands(false);
    const std::vector<PaletteCommand> commands = paletteCommands(run.window);
    size_t enabled = 0;
    for (const PaletteCommand& c : commands) enabled += c.enabled ? 1 : 0;
    run.print("commands " + std::to_string(commands.size()) + ", enabled " + std::to_string(enabled));
    runTitled(commands, "Format: 9:16 Vertical");
    runTitled(commands, "Add Title at Playhead");
    co_await run.wait(0.8);
    run.print("aspect " + std::string(ostrel::rawValue(m.aspect())) + ", titles " + std::to_string(m.titles().size()));
    co_await run.appearance(true);
    w.setShowCommands(true);
    co_await run.shot("45-commands-dark");
    run.end();
}

}  // namespace nimbalo::ShotScript

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/scripted/ExportWaits.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo::ShotScript {

namespace {

// The restyled recording: snapshots 03 to 05, 13 and 14.
ostrel::Task<> restyledShots(ShotRun& run) {
    AppModel& m = run.model;
    run.trim(1.5, 11.0);
    co_await run.wait(1);
    co_await run.shot("03-loaded-light");

    co_await run.appearance(true);
    SceneEdits::setMotion(m, ostrel::MotionPreset::spinReveal);
    SceneEdits::setBackgroundMode(m, ostrel::BackgroundMode::blur);
    co_await run.wait(1.5);
    co_await run.shot("04-loaded-dark-blur");

    co_await run.appearance(false);
    SceneEdits::setBackgroundMode(m, ostrel::BackgroundMode::auto_);
    SceneEdits::setMotion(m, ostrel::MotionPreset::tiltSlide);
    SceneEdits::setOutputShape(m, ostrel::OutputAspect::portrait);
    co_await run.wait(1);
    co_await run.shot("05-portrait");

    SceneEdits::setOutputShape(m, ostrel::OutputAspect::landscape);
    SceneEdits::setMotion(m, ostrel::MotionPreset::float_);
    SceneEdits::editStyle(m, [](ostrel::Style& style) { style.reflection = 0.6f; });
    co_await run.wait(1.5);
    co_await run.shot("13-reflection");

    co_await run.appearance(true);
    SceneEdits::editStyle(m, [](ostrel::Style& style) { style.flat = true; });
    SceneEdits::setMotion(m, ostrel::MotionPreset::parallaxTilt);
    co_await run.wait(1.5);
    co_await run.shot("14-flat-dark");
}

// The movie export from the open sheet to the finished file; false once the run ended.
ostrel::Task<bool> exportShots(ShotRun& run) {
    AppModel& m = run.model;
    Exports& exports = run.window.exports;
    co_await run.appearance(false);
    SceneEdits::setStyle(m, ostrel::defaultStyle());
    SceneEdits::setMotion(m, ostrel::MotionPreset::tiltSlide);
    exports.setQuality(ostrel::OutputPreset::hd1080);
    std::filesystem::path temp = run.ports().tempFolder;
    if (temp.empty()) temp = std::filesystem::temp_directory_path();
    exports.setExportURL(temp / "nimbalo-shot.mp4");
    m.window().setShowExport(true);
    co_await run.wait(0.8);
    co_await run.shot("06-export-sheet");

    exports.startExport();
    if (!co_await exportPast(run, 0.35)) co_return false;
    co_await run.shot("07-export-progress");
    if (!co_await exportEnded(run)) co_return false;
    co_await run.shot("08-export-done");
    co_await run.appearance(true);
    co_await run.shot("09-export-done-dark");
    if (const auto& url = exports.exportURL()) {
        std::error_code ignored;
        std::filesystem::remove(*url, ignored);
    }
    co_return true;
}

}  // namespace

ostrel::Task<> defaultShots(ShotRun& run) {
    AppModel& m = run.model;
    // The dispatch has just switched to the light appearance.
    co_await run.shot("01-empty-light");
    co_await run.appearance(true);
    co_await run.shot("02-empty-dark");
    const auto input = run.env().path("NIMBALO_INPUT");
    if (!input) {
        run.end();
        co_return;
    }

    co_await run.appearance(false);
    run.open(*input);
    // Tap detection is not waited for here.
    std::function<bool()> loaded = [&m] { return m.query().duration() != 0 && !m.loadingProject(); };
    std::string opening = "opening " + input->string();
    if (!co_await run.until(loaded, 0.1, ShotRun::kOpeningBound, opening)) co_return;
    co_await run.wait(2);
    co_await restyledShots(run);
    if (!co_await exportShots(run)) co_return;

    const auto still = run.env().path("NIMBALO_STILL");
    if (!still) {
        run.end();
        co_return;
    }
    Exports& exports = run.window.exports;
    m.window().setShowExport(false);
    exports.resetExport();
    co_await run.appearance(false);
    run.open(*still);
    std::function<bool()> shown = [&m] { return m.query().isStill() && !m.videoSummary().empty(); };
    std::string stillOpening = "opening " + still->string();
    if (!co_await run.until(shown, 0.1, ShotRun::kOpeningBound, stillOpening)) co_return;
    SceneEdits::setMotion(m, ostrel::MotionPreset::float_);
    co_await run.wait(2.5);
    co_await run.shot("10-screenshot-input");
    exports.setOutputKind(ostrel::OutputKind::gif);
    m.window().setShowExport(true);
    co_await run.shot("11-export-gif");
    exports.setOutputKind(ostrel::OutputKind::png);
    co_await run.shot("12-export-image");
    run.end();
}

}  // namespace nimbalo::ShotScript

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Look.h"
#include "NimbaloApp/model/PresetLibrary.h"
#include "NimbaloApp/presets/PresetActions.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "NimbaloApp/shell/scripted/ScriptedPrompter.h"
#include "OstrelBindings/EnumCases.h"
#include "OstrelBindings/StyleEnums.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo::ShotScript {

namespace {

std::string truth(bool value) { return value ? "true" : "false"; }

// Styled in a way no built-in look is, one field at a time as the controls would.
void styleRecognisably(AppModel& m) {
    SceneEdits::editStyle(m, [](ostrel::Style& s) { s.studio = ostrel::Studio::rim; });
    SceneEdits::editStyle(m, [](ostrel::Style& s) { s.bloom = 0.3f; });
    SceneEdits::editStyle(m, [](ostrel::Style& s) { s.deviceYawDeg = 18; });
    SceneEdits::setBackgroundMode(m, ostrel::BackgroundMode::gradient);
    SceneEdits::setGradientColour(m, false, ModelColor{0.1, 0.1, 0.14, 1});
    SceneEdits::setGradientColour(m, true, ModelColor{0, 0, 0.02, 1});
    SceneEdits::setMotion(m, ostrel::MotionPreset::float_);
    SceneEdits::editStyle(m, [](ostrel::Style& s) { s.motionSpeed = 1.4f; });
    SceneEdits::editStyle(m, [](ostrel::Style& s) { s.motionBlur = 0.8f; });
}

// The saved motion, not the look, carries these two.
ostrel::Style withoutMotionFields(ostrel::Style style) {
    style.motionSpeed = 0;
    style.motionBlur = 0;
    return style;
}

}  // namespace

ostrel::Task<> presetShots(ShotRun& run) {
    AppModel& m = run.model;
    Features& w = run.window;
    const std::filesystem::path file = run.env().path("NIMBALO_PRESETS").value_or(std::filesystem::path());
    if (!co_await run.openRecording(file)) co_return;
    w.modes.switchMode(AppMode::style);
    styleRecognisably(m);
    m.transport().seek(1);
    w.items.addDeviceMove();
    const ostrel::Style saved = m.style();
    const size_t savedMoves = m.shots().size();
    // Made as the preset tray makes its actions; named here, so nobody is asked.
    ScriptedPrompter quiet([&run](const std::string& line) { run.printError(line); });
    Prompter& prompter = m.prompter() ? *m.prompter() : quiet;
    AppWide& app = run.ports().app ? *run.ports().app : AppWide::shared();
    auto actions = std::make_shared<PresetActions>(m, w.hover, app, prompter);
    co_await actions->saveCurrentLook("Night");
    co_await actions->saveCurrentMotion("Quick float", true);
    if (const auto& looks = Look::all(); !looks.empty()) w.inspection.apply(looks.front());
    SceneEdits::editStyle(m, [](ostrel::Style& s) { s.motionSpeed = 1.0f; });
    SceneEdits::editStyle(m, [](ostrel::Style& s) { s.motionBlur = 0.5f; });
    SceneEdits::setMotion(m, ostrel::MotionPreset::tiltSlide);
    run.edited(run.window.items.editShots(ListEdit<ostrel::CameraShot>::removing(run.model.shots())));
    co_await run.wait(0.5);
    const PresetLibrary library = PresetLibrary::load();
    std::vector<std::string> lookNames, motionSummaries;
    for (const SavedLook& look : library.looks) lookNames.push_back(look.name);
    for (const SavedMotion& motion : library.motions) motionSummaries.push_back(motion.summary());
    run.print("library: " + ostrel::NumText::textList(lookNames) + " " + ostrel::NumText::textList(motionSummaries));
    if (!library.looks.empty()) actions->apply(library.looks.front());
    if (!library.motions.empty()) actions->apply(library.motions.front());
    co_await run.wait(1);
    const ostrel::Style& now = m.style();
    const bool lookBack = withoutMotionFields(now) == withoutMotionFields(saved);
    run.check("look back: " + truth(lookBack) + " (studio " +
              std::string(ostrel::caseName(now.studio)) + ", bloom " + ostrel::NumText::shortest(now.bloom) +
              ", bg " + std::string(ostrel::id(m.backgroundMode())) + ")",
              lookBack);
    const bool motionBack = m.motion() == ostrel::MotionPreset::float_ && now.motionSpeed == saved.motionSpeed &&
                            now.motionBlur == saved.motionBlur;
    run.check("motion back: " + truth(motionBack) + ", moves " + std::to_string(m.shots().size()) + "/" +
                  std::to_string(savedMoves),
              motionBack);
    m.transport().seek(2);
    co_await run.shot("p-tray");
    run.end();
}

}  // namespace nimbalo::ShotScript

#include "NimbaloApp/shell/scripted/ShotScript.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "NimbaloApp/model/EditingPorts.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/clips/Split.h"
#include "NimbaloApp/editing/items/AudioWrites.h"
#include "NimbaloApp/editing/items/ItemEdits.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/inspector/TitlePreset.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Look.h"
#include "NimbaloApp/shell/scripted/Dispatch.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "NimbaloApp/shell/scripted/ShotOptions.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "OstrelKit/timeline/Censor.h"

namespace nimbalo::ShotScript {

namespace {

// A blur area over the top of the screen: x 0.1, y 0.2, 0.4 wide and 0.05 high.
ostrel::Censor scriptedBlurArea(double start, double end, const std::string& label) {
    ostrel::Censor censor;
    censor.rect = {0.1f, 0.2f, 0.4f, 0.05f};
    censor.start = start;
    censor.end = end;
    censor.label = label;
    return censor;
}

void applyAspect(ShotRun& run) {
    if (const auto aspect = run.env().aspect("NIMBALO_ASPECT")) SceneEdits::setOutputShape(run.model, *aspect);
}

// The title bar row's second title: two lines, left, in the caption role.
void styleSecondTitle(ShotRun& run) {
    run.editNewestTitle([](ostrel::Title& title) {
        title.text = "Ship demos\nin minutes";
        title.align = ostrel::TitleAlign::left;
        for (const TitlePreset& preset : TitlePreset::all())
            if (preset.name == "Caption") preset.apply(title);
        title.size = 0.06f;
    });
}

// False when the row's own steps ended the run or left the window as it is.
ostrel::Task<bool> titleBarSteps(ShotRun& run, double t0) {
    AppModel& m = run.model;
    run.window.modes.switchMode(AppMode::edit);
    m.transport().seek(t0 + 1.5);
    run.window.items.addTitle();
    if (run.env().set("NIMBALO_TITLE_TWO")) styleSecondTitle(run);
    if (const auto length = run.env().number("NIMBALO_STILL_LEN")) {
        if (const auto refusal = ClipEdits::stillLengthRefusal(*length)) {
            run.fail("NIMBALO_STILL_LEN: " + *refusal);
            co_return true;
        }
        run.edited(run.window.clips.setStillLength(*length));
        co_await run.wait(1.5);
        co_return true;
    }
    m.transport().pause();
    m.transport().seek(t0 + 2.5);
    run.print("titlebar ready");
    co_return false;
}

ostrel::Task<> polishSteps(ShotRun& run, double t0) {
    AppModel& m = run.model;
    Features& w = run.window;
    w.modes.switchMode(AppMode::edit);
    m.transport().seek(t0 + 0.5);
    w.items.addTitle();
    m.transport().seek(t0 + 2.5);
    w.items.addTitle();
    m.transport().seek(t0 + 4);
    w.items.addShot(ostrel::CameraMoveKind::orbit);
    m.transport().seek(t0 + 1);
    SceneEdits::setMotion(m, ostrel::MotionPreset::grandEntrance);
    w.posing.editMotionAsKeyframes();
    run.edited(w.items.addCensor(scriptedBlurArea(t0 + 6, t0 + 9, "Email")));
    if (const auto music = run.env().path("NIMBALO_MUSIC")) {
        run.edited(w.items.soundUsable(*music));
        if (run.ended()) co_return;
        w.items.addAudio({*music}, ostrel::AudioLane::music);
    }
    co_await run.wait(1);
}

// False when the window has no move to pose (the run has ended).
ostrel::Task<bool> poseDragSteps(ShotRun& run, double t0) {
    AppModel& m = run.model;
    run.window.modes.switchMode(AppMode::edit);
    m.transport().seek(t0 + 1);
    run.window.items.addDeviceMove();
    auto shots = m.shots();
    if (shots.empty()) {
        run.fail("no device move could be added, so there is none to pose");
        co_return false;
    }
    ostrel::CameraShot& shot = shots.back();
    ostrel::CameraKeyframe end;
    end.at = 1.0;
    // A move of one key gets its end appended rather than an index past the list.
    if (shot.keys.size() < 2)
        shot.keys.push_back(end);
    else
        shot.keys[1] = end;
    const double length = shot.duration;
    run.edited(run.window.items.editShots(ListEdit<ostrel::CameraShot>::changing({shot})));
    m.transport().pause();
    m.transport().seek(t0 + 1 + length - 0.02);
    co_await run.wait(0.6);
    co_return true;
}

ostrel::Task<> projectSteps(ShotRun& run) {
    AppModel& m = run.model;
    Features& w = run.window;
    SceneEdits::setMotion(m, ostrel::MotionPreset::spinReveal);
    const auto& looks = Look::all();
    const auto mirror = std::find_if(looks.begin(), looks.end(), [](const Look& l) { return l.name == "Mirror"; });
    if (mirror != looks.end()) w.inspection.apply(*mirror);
    m.transport().seek(2);
    w.items.addTitle();
    run.editNewestTitle([](ostrel::Title& title) { title.text = "Saved title"; });
    m.transport().seek(6);
    w.items.addShot(ostrel::CameraMoveKind::orbit);
    run.edited(run.window.items.addCensor(scriptedBlurArea(1, 4, "Area")));
    AudioWrites::setSetting(m, &ostrel::AudioSettings::musicVolume, 0.42f);
    m.transport().seek(8);
    run.edited(nimbalo::splitAtPlayhead(w));
    co_await run.wait(1.2);
}

// The first steps the dispatch runs itself after a file row's opening;
// false when they ended the run or left it waiting on the window.
ostrel::Task<bool> firstSteps(ShotRun& run, Scenario scenario) {
    AppModel& m = run.model;
    Features& w = run.window;
    const double t0 = m.query().trimStart();
    switch (scenario) {
    case Scenario::titleBar: co_return co_await titleBarSteps(run, t0);
    case Scenario::polish: co_await polishSteps(run, t0); break;
    case Scenario::timelineChecks:
        w.modes.switchMode(AppMode::edit);
        m.transport().seek(t0 + 1);
        w.items.addTitle();
        m.transport().seek(t0 + 2);
        w.items.addDeviceMove();
        co_await run.wait(0.3);
        break;
    case Scenario::poseDrag: co_return co_await poseDragSteps(run, t0);
    case Scenario::motionBake: {
        // The first of the bake's presets; only tiltSlide would turn the device.
        run.edited(run.window.items.editShots(ListEdit<ostrel::CameraShot>::removing(run.model.shots())));
        SceneEdits::setMotion(m, ostrel::MotionPreset::rollUp);
        SceneEdits::editStyle(m, [](ostrel::Style& style) { style.deviceYawDeg = 0; });
        co_await run.wait(0.6);
        break;
    }
    case Scenario::projectReopen: co_await projectSteps(run); break;
    case Scenario::demoMovie:
    case Scenario::undoHistory: co_await run.wait(1); break;
    case Scenario::framings:
        applyAspect(run);
        m.transport().pause();
        break;
    case Scenario::templatePreviews:
        applyAspect(run);
        co_await run.wait(1.2);
        break;
    case Scenario::simulatorRecord:
        w.recording.refreshRecordingSources();
        co_await run.wait(2);
        break;
    default: break;
    }
    co_return true;
}

ostrel::Task<> scenario(ShotRun& run, const Choice& choice) {
    switch (choice.scenario) {
    case Scenario::batchExport: co_await batchExportShots(run); break;
    case Scenario::skim: co_await skimShots(run); break;
    case Scenario::commandPalette: co_await paletteShots(run); break;
    case Scenario::zoomSuggestions: co_await suggestionShots(run); break;
    case Scenario::defaultShots: co_await defaultShots(run); break;
    case Scenario::projectReopen: co_await projectReopenShots(run); break;
    case Scenario::presets: co_await presetShots(run); break;
    case Scenario::siteSteps: co_await siteStepShots(run); break;
    case Scenario::clipChecks: co_await clipChecks(run); break;
    case Scenario::audioChecks: co_await audioChecks(run); break;
    case Scenario::timelineChecks: co_await timelineChecks(run); break;
    case Scenario::undoHistory: co_await undoChecks(run); break;
    case Scenario::privacy: co_await privacyShots(run); break;
    case Scenario::camera: co_await cameraShots(run); break;
    case Scenario::clipEditShots: co_await clipEditShots(run); break;
    case Scenario::tapShots: co_await tapShots(run); break;
    case Scenario::audioMusicShots: co_await audioMusicShots(run); break;
    case Scenario::titleShots: co_await titleShots(run); break;
    case Scenario::templatePreviews: co_await templateShots(run); break;
    case Scenario::directorPlan: co_await directorRun(run); break;
    case Scenario::simulatorRecord: co_await recordRun(run); break;
    case Scenario::demoMovie: co_await movieRun(run); break;
    case Scenario::poseDrag: co_await poseChecks(run); break;
    case Scenario::motionBake: co_await bakeCheck(run); break;
    case Scenario::featureStills: co_await featureStills(run); break;
    case Scenario::textGallery: co_await textGallery(run); break;
    case Scenario::titleBar: co_await titleBarScene(run); break;
    case Scenario::polish: co_await polishScene(run); break;
    case Scenario::framings: co_await framingShots(run); break;
    case Scenario::keysAndStage: co_await keyShots(run); break;
    }
}

// The window's own readers of sounds and pictures, as its import uses them.
FileChecks windowFileChecks(Features& window) {
    AudioFiles* files = window.items.ports.audioFiles;
    FileChecks checks;
    if (files) checks.soundProblem = [files](const std::filesystem::path& file) { return files->soundProblem(file); };
    checks.isPicture = [files](const std::filesystem::path& file) {
        return (files ? files->pictureAspect(file) : ostrel::TitleRenderer::pictureAspect(file)).has_value();
    };
    return checks;
}

}  // namespace

ostrel::Task<> runIfRequested(Features& window, ShotEnv env, ShotPorts ports) {
    if (!requested(env)) co_return;
    window.scans.setDirectsOnOpen(directsOnOpen(env));
    const Choice choice = choose(env);
    ShotRun run(window, std::move(env), std::move(ports), window.model.tasks().token());
    // Every value and file is read before any work, so a run refused ends at once.
    const FileChecks files = windowFileChecks(window);
    if (auto refusal = optionRefusal(run.env(), run.ports().checkFiles ? &files : nullptr)) {
        run.fail(*refusal);
        co_return;
    }
    if (auto refusal = rowRefusal(run.env())) {
        run.fail(*refusal);
        co_return;
    }
    if (run.ports().surface) run.ports().surface->placeMainWindow();
    co_await run.wait(1);
    switch (choice.opening) {
    case Opening::dark: co_await run.appearance(true); break;
    case Opening::light: co_await run.appearance(false); break;
    case Opening::file: {
        const std::filesystem::path file = run.env().path(choice.variable).value_or(std::filesystem::path());
        if (!co_await run.openRecording(file)) co_return;
        if (!co_await firstSteps(run, choice.scenario)) co_return;
        break;
    }
    case Opening::none:
        if (!co_await firstSteps(run, choice.scenario)) co_return;
        break;
    }
    co_await scenario(run, choice);
}

void start(Features& window, ShotPorts ports) {
    ShotEnv env = ShotEnv::fromProcess();
    if (!requested(env)) return;
    window.model.tasks().keep(runIfRequested(window, std::move(env), std::move(ports)));
}

}  // namespace nimbalo::ShotScript

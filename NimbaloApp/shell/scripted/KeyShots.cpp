#include <QString>
#include <Qt>

#include <cmath>
#include <filesystem>
#include <string>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Look.h"
#include "NimbaloApp/shell/scripted/KeyPosting.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::ShotScript {

namespace {

// One press, then 0.3 s for the window's event loop to handle it.
ostrel::Task<> press(ShotRun& run, int qtKey, const char* text, bool shift = false) {
    auto* keys = dynamic_cast<KeyPosting*>(run.ports().surface.get());
    if (!keys || !keys->postKey(qtKey, shift, QString::fromUtf8(text))) co_return;
    co_await run.wait(0.3);
}

std::string onOff(bool value) { return value ? "true" : "false"; }

}  // namespace

ostrel::Task<> keyShots(ShotRun& run) {
    AppModel& m = run.model;
    Features& w = run.window;
    const auto file = run.env().path("NIMBALO_KEYS").value_or(std::filesystem::path());
    if (!co_await run.openRecording(file)) co_return;
    co_await run.wait(0.8);
    m.transport().pause();
    m.transport().seek(2);
    if (auto* keys = dynamic_cast<KeyPosting*>(run.ports().surface.get())) keys->clearFocus();
    for (int i = 0; i < 3; ++i) co_await press(run, Qt::Key_Right, "");
    const auto near = [&m](double want) { return std::fabs(m.query().time() - want) < 0.0005; };
    run.check("after 3x right: " + ostrel::NumText::fixed(m.query().time(), 3) + " (expect 2.100)", near(2.1));
    co_await press(run, Qt::Key_Right, "", true);
    run.check("after shift-right: " + ostrel::NumText::fixed(m.query().time(), 3) + " (expect 3.100)", near(3.1));
    co_await press(run, Qt::Key_I, "i");
    run.print("after I: trim starts " + ostrel::NumText::fixed(m.query().trimStart(), 3));
    co_await press(run, Qt::Key_Space, " ");
    run.print("after space: playing " + onOff(m.query().isPlaying()));
    co_await press(run, Qt::Key_K, "k");
    run.print("after K: playing " + onOff(m.query().isPlaying()));

    run.trim(0, m.query().duration());
    SceneEdits::setOutputShape(m, ostrel::OutputAspect::portrait);
    m.window().setShowSafeZones(true);
    SceneEdits::setMotion(m, ostrel::MotionPreset::float_);
    co_await run.wait(2.5);
    m.transport().pause();
    w.scans.findPrivateInfo();
    co_await run.wait(1.5);
    m.window().setMode(AppMode::style);
    for (const Look& look : Look::all())
        if (look.name == "Mirror") w.inspection.apply(look);
    co_await run.wait(1.5);
    co_await run.shot("28-stage-safezones-activity");
    // A scan over by now would pass the line below with no cancel at all.
    const bool running = w.scans.scanningPrivacy();
    m.cancelActivity();
    co_await run.wait(0.5);
    run.print("after cancel: scanning " + onOff(w.scans.scanningPrivacy()) + ", activity " +
              (m.activity() ? "shown" : "none") + (running ? "" : ", nothing was running to cancel"));
    co_await run.appearance(true);
    co_await run.shot("29-stage-dark");
    run.end();
}

}  // namespace nimbalo::ShotScript

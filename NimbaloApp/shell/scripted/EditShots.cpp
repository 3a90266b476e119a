#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/clips/Split.h"
#include "NimbaloApp/editing/items/ScreenAreas.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/EditList.h"

namespace nimbalo::ShotScript {

namespace edit_shots {

using ostrel::NumText::fixed;

ostrel::Task<bool> opened(ShotRun& run, const char* variable) {
    co_return co_await run.openRecording(run.env().path(variable).value_or(std::filesystem::path()));
}

// A second after each clip edit, for the cut to reload, and up to five more
// while the preview still plays the length of the cut before (a loaded
// machine); the line then reads what the preview has.
ostrel::Task<> settle(ShotRun& run) {
    co_await run.wait(1);
    AppModel& m = run.model;
    for (int i = 0; i < 50 && m.edits() && std::abs(m.query().duration() - m.edits()->duration()) >= 0.005; ++i)
        co_await run.wait(0.1);
}

std::string lengthLine(const std::string& format, double length) {
    const size_t at = format.find("%.2f");
    return format.substr(0, at) + fixed(length, 2) + format.substr(at + 4);
}

}  // namespace edit_shots

ostrel::Task<> privacyShots(ShotRun& run) {
    AppModel& m = run.model;
    Features& w = run.window;
    if (!co_await edit_shots::opened(run, "NIMBALO_PRIVACY")) co_return;
    SceneEdits::setMotion(m, ostrel::MotionPreset::static_);
    SceneEdits::setOutputShape(m, ostrel::OutputAspect::portrait);
    m.transport().pause();
    ScreenAreas::setCropEdge(m, &ostrel::CropSettings::top, 0.06f);
    w.scans.findPrivateInfo();
    std::function<bool()> scanned = [&w] { return !w.scans.scanningPrivacy(); };
    if (!co_await run.until(scanned, 0.2, ShotRun::kLongWorkBound, "privacy scan")) co_return;
    run.check("privacy: " + w.scans.privacyStatus() + ", " + std::to_string(m.censors().size()) + " regions",
              !m.censors().empty());
    m.transport().seek(1);
    co_await run.wait(1.2);
    m.window().setMode(AppMode::edit);
    w.selection.inspectClip();
    co_await run.wait(0.4);
    co_await run.shot("27-privacy");
    run.end();
}

ostrel::Task<> cameraShots(ShotRun& run) {
    using edit_shots::fixed;
    AppModel& m = run.model;
    Features& w = run.window;
    if (!co_await edit_shots::opened(run, "NIMBALO_CAMERA")) co_return;
    SceneEdits::setMotion(m, ostrel::MotionPreset::static_);
    m.transport().pause();
    m.transport().seek(1);
    co_await run.wait(0.5);
    w.items.addShot(ostrel::CameraMoveKind::orbit);
    m.transport().seek(5);
    co_await run.wait(0.8);
    w.items.addShot(ostrel::CameraMoveKind::zoomToArea);
    run.print(std::string("drawing: ") + (m.window().drawingZoom() ? "true" : "false"));
    co_await run.shot("26-zoom-draw");
    const bool added = w.items.finishZoomArea({0.43, 0.30}, {0.57, 0.45});
    if (!m.shots().empty()) {
        const ostrel::CameraShot& last = m.shots().back();
        std::vector<std::string> rect;
        for (const float v : last.rect) rect.push_back(fixed(v, 2));
        run.print(std::string("zoom added ") + (added ? "true" : "false") + ": rect " +
                  ostrel::NumText::textList(rect) + ", " + fixed(last.start, 1) + "-" +
                  fixed(last.start + last.duration, 1) + " s");
    }
    m.transport().seek(6.4);
    co_await run.wait(1.2);
    m.window().setMode(AppMode::edit);
    w.selection.setSelectedShot(m.shots().empty() ? std::nullopt : std::optional(m.shots().back().id));
    co_await run.wait(0.4);
    co_await run.shot("25-camera");
    run.end();
}

ostrel::Task<> clipEditShots(ShotRun& run) {
    using edit_shots::fixed;
    using edit_shots::lengthLine;
    using edit_shots::settle;
    AppModel& m = run.model;
    ClipEdits& clips = run.window.clips;
    if (!co_await edit_shots::opened(run, "NIMBALO_EDITS")) co_return;
    SceneEdits::setMotion(m, ostrel::MotionPreset::float_);
    m.transport().pause();
    const double start = m.query().duration();
    run.print(lengthLine("start %.2f s", start));
    // Each edit's length follows from the recording's: 4-8 at 2x is 2 s shorter, and so on.
    const auto lengthCheck = [&](const std::string& what, double want) {
        const double now = m.query().duration();
        run.check(lengthLine(what + ": %.2f s (expect " + fixed(want, 2) + ")", now), std::fabs(now - want) < 0.005);
    };
    m.transport().seek(4);
    run.edited(nimbalo::splitAtPlayhead(run.window));
    co_await settle(run);
    m.transport().seek(8);
    run.edited(nimbalo::splitAtPlayhead(run.window));
    co_await settle(run);
    m.transport().seek(5);
    run.edited(clips.setClipSpeed(2));
    co_await settle(run);
    lengthCheck("after 2x on 4-8", start - 2);
    m.transport().seek(8);
    run.edited(clips.freezeAtPlayhead(2));
    co_await settle(run);
    lengthCheck("after 2 s freeze", start);
    run.trim(1.0, 3.0);
    run.edited(clips.cutTrimmedRange());
    co_await settle(run);
    const double cut = m.query().duration();
    run.check(lengthLine("after cutting 1-3: %.2f s (expect " + fixed(start - 2, 2) + ")", cut) + ", " +
                  std::to_string(clips.clipSegments().size()) + " clips",
              std::fabs(cut - (start - 2)) < 0.005);
    m.transport().seek(7);
    co_await run.wait(1.2);
    // The clips and their edits show on the edit mode's timeline.
    run.window.modes.switchMode(AppMode::edit);
    co_await run.shot("24-edits");
    run.end();
}

}  // namespace nimbalo::ShotScript

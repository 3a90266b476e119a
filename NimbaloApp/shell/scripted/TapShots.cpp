#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/cards/CardEdits.h"
#include "NimbaloApp/editing/items/AudioWrites.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Selection.h"
#include "NimbaloApp/shell/scripted/PreviewReads.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace nimbalo::ShotScript {

namespace tap_shots {

std::string yesNo(bool value) { return value ? "true" : "false"; }

void scrollInspector(ShotRun& run, double fraction) {
    if (run.ports().surface) run.ports().surface->scrollInspector(fraction);
}

// The track whose first point lies within 0.01 s of `at`, as the tap added there.
const ostrel::TouchTrack* trackStartingAt(const AppModel& m, double at) {
    for (const ostrel::TouchTrack& track : m.touches().tracks)
        if (!track.points.empty() && std::fabs(ostrel::beginTime(track) - at) < 0.01) return &track;
    return nullptr;
}

}  // namespace tap_shots

ostrel::Task<> tapShots(ShotRun& run) {
    using tap_shots::trackStartingAt;
    AppModel& m = run.model;
    Features& w = run.window;
    const int scansBefore = run.tapScansEnded();
    if (!co_await run.openRecording(run.env().path("NIMBALO_TAPS").value_or(std::filesystem::path()))) co_return;
    std::function<bool()> found = [&w, &m] { return !m.touches().isEmpty() && !w.scans.detectingTaps(); };
    // Taps come only from a scan: one that ended with none leaves nothing to
    // wait for, and a playing preview's frames are no progress toward them.
    ShotRun::Awaited scan;
    scan.progress = [&run] { return run.tapScanSigns(); };
    scan.lost = [&run, &w, &m, scansBefore] {
        return run.tapScansEnded() > scansBefore && !w.scans.detectingTaps() && m.touches().isEmpty();
    };
    std::string what = "finding taps";
    if (!co_await run.until(found, 0.1, ShotRun::kOpeningBound, std::move(what), std::move(scan))) co_return;
    run.print("taps detected: " + std::to_string(m.touches().tracks.size()));
    SceneEdits::setMotion(m, ostrel::MotionPreset::float_);
    co_await run.pausedAt(5.06, 1);
    co_await run.shot("16-taps");
    const size_t before = m.touches().tracks.size();
    m.transport().seek(7);
    co_await run.wait(0.5);
    w.items.addTap(0.5, 0.5);
    if (const ostrel::TouchTrack* added = trackStartingAt(m, 7.0)) {
        const ostrel::TouchPoint& first = added->points.front();
        run.print("manual tap added at (" + ostrel::NumText::fixed(first.x, 2) + ", " +
                  ostrel::NumText::fixed(first.y, 2) + "), count " + std::to_string(before) + " -> " +
                  std::to_string(m.touches().tracks.size()));
    } else {
        run.check("manual tap NOT added", false);
    }
    m.window().setAddingTaps(true);
    m.transport().seek(7.12);
    co_await run.wait(0.8);
    co_await run.appearance(true);
    co_await run.shot("17-taps-add-dark");
    m.window().setAddingTaps(false);
    co_await run.appearance(false);
    SceneEdits::editStyle(m, [](ostrel::Style& style) { style.autoZoom = 0.5f; });
    m.transport().seek(2.35);
    co_await run.wait(1);
    co_await run.shot("19-auto-zoom");
    run.end();
}

ostrel::Task<> audioMusicShots(ShotRun& run) {
    using tap_shots::yesNo;
    AppModel& m = run.model;
    // The music is the lane's as any other path puts it there: refused, and the run with it, if it cannot play.
    const auto music = run.env().path("NIMBALO_MUSIC");
    if (music) run.edited(run.window.items.soundUsable(*music));
    if (run.ended()) co_return;
    if (!co_await run.openRecording(run.env().path("NIMBALO_AUDIO").value_or(std::filesystem::path()))) co_return;
    SceneEdits::setMotion(m, ostrel::MotionPreset::float_);
    AudioWrites::setSetting(m, &ostrel::AudioSettings::music, music);
    co_await run.wait(1.5);
    m.window().setMode(AppMode::edit);
    m.select(Selection::music());
    run.print("preview: recording audio " + yesNo(m.query().hasRecordingAudio()) + ", music playing " +
              yesNo(musicPlaying(m)) + ", playing " + yesNo(m.query().isPlaying()));
    tap_shots::scrollInspector(run, 1);
    co_await run.shot("21-audio");
    run.end();
}

ostrel::Task<> titleShots(ShotRun& run) {
    using tap_shots::scrollInspector;
    AppModel& m = run.model;
    Features& w = run.window;
    if (!co_await run.openRecording(run.env().path("NIMBALO_TITLES").value_or(std::filesystem::path()))) co_return;
    SceneEdits::setMotion(m, ostrel::MotionPreset::float_);
    m.transport().pause();
    m.transport().seek(0);
    w.items.addTitle();
    // Three changes of their own, as three edits in the inspector.
    run.editNewestTitle([](ostrel::Title& t) { t.text = "Settings, simplified"; });
    run.editNewestTitle([](ostrel::Title& t) { t.background = ostrel::TitleBackground::pill; });
    run.editNewestTitle([](ostrel::Title& t) { t.animIn = ostrel::TextAnim::pop; });
    m.window().setMode(AppMode::edit);
    w.selection.setSelectedTitle(m.titles().empty() ? std::nullopt : std::optional(m.titles().back().id));
    // Paused again should the recording's playback have begun only now.
    co_await run.pausedAt(2, 1.2);
    scrollInspector(run, 0);
    co_await run.shot("22-text");
    w.selection.setSelectedTitle(std::nullopt);
    run.edited(run.window.items.editTitles(ListEdit<ostrel::Title>::removing(m.titles())));
    editCardSettings(m, [](ostrel::CardSettings& cards) { cards.intro = true; });
    editCardSettings(m, [](ostrel::CardSettings& cards) { cards.name = "Trevanta"; });
    editCardSettings(m, [](ostrel::CardSettings& cards) { cards.tagline = "Screen recordings, made beautiful"; });
    if (const auto logo = run.env().path("NIMBALO_LOGO"))
        editCardSettings(m, [&logo](ostrel::CardSettings& cards) { cards.logo = logo; });
    m.transport().seek(m.query().timelineTime(m.query().cardTiming().holdTime(ostrel::CardKind::intro)));
    co_await run.wait(1.2);
    co_await run.appearance(true);
    scrollInspector(run, 0);
    co_await run.shot("23-intro-card-dark");
    run.end();
}

}  // namespace nimbalo::ShotScript

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/clips/Split.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Selection.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/Title.h"

namespace nimbalo::ShotScript {

namespace timeline_checks {

using ostrel::NumText::fixed;
using ostrel::NumText::textList;

std::string titleStarts(const AppModel& m, bool withLength) {
    std::vector<std::string> texts;
    for (const ostrel::Title& t : m.titles())
        texts.push_back(withLength ? fixed(t.start, 2) + "+" + fixed(t.duration, 2) : fixed(t.start, 1));
    return textList(texts);
}

std::string freezeStarts(const AppModel& m) {
    std::vector<std::string> texts;
    for (const ostrel::Title& t : m.titles()) texts.push_back(fixed(t.start, 2));
    return textList(texts);
}

std::string shotStarts(const AppModel& m) {
    std::vector<std::string> texts;
    for (const ostrel::CameraShot& s : m.shots()) texts.push_back(fixed(s.start, 1));
    return textList(texts);
}

std::string notice(const AppModel& m) { return m.window().timelineNotice().value_or("none"); }

std::optional<ostrel::CameraShot> shotWith(const AppModel& m, const ostrel::Uuid& id) {
    for (const ostrel::CameraShot& s : m.shots())
        if (s.id == id) return s;
    return std::nullopt;
}

// Adds a keyframe halfway through the move; its line, or none without the move.
std::optional<std::string> keyframeInMove(Features& w, const ostrel::Uuid& moveId) {
    AppModel& m = w.model;
    auto shots = m.shots();
    for (ostrel::CameraShot& shot : shots) {
        if (shot.id != moveId) continue;
        const size_t before = shot.keys.size();
        const size_t index = shot.keyframe(0.5, 0.02);
        if (!w.items.editShots(ListEdit<ostrel::CameraShot>::changing({shot}))) return std::nullopt;
        const auto now = shotWith(m, moveId);
        if (!now || index >= now->keys.size()) return std::nullopt;
        return "keyframes: " + std::to_string(before) + " -> " + std::to_string(now->keys.size()) + ", new at " +
               ostrel::NumText::shortest(now->keys[index].at);
    }
    return std::nullopt;
}

// The first title alone, at 6 s and 2 s long, and a copy of it at 1 s; no moves.
void rippleTitles(ShotRun& run) {
    AppModel& m = run.model;
    if (m.titles().empty()) return;
    ostrel::Title first = m.titles().front();
    std::vector<ostrel::Title> others(m.titles().begin() + 1, m.titles().end());
    run.edited(run.window.items.editTitles(ListEdit<ostrel::Title>::removing(others)));
    first.start = 6;
    run.edited(run.window.items.editTitles(ListEdit<ostrel::Title>::changing({first})));
    first.duration = 2;
    run.edited(run.window.items.editTitles(ListEdit<ostrel::Title>::changing({first})));
    ostrel::Title copy = first;
    copy.id = ostrel::Uuid::random();
    copy.start = 1;
    run.edited(run.window.items.editTitles(ListEdit<ostrel::Title>::adding(copy)));
}

}  // namespace timeline_checks

ostrel::Task<> timelineChecks(ShotRun& run) {
    using namespace timeline_checks;
    AppModel& m = run.model;
    Features& w = run.window;
    const double t0 = m.query().trimStart();
    std::optional<ostrel::Uuid> titleId, moveId;
    if (!m.titles().empty()) titleId = m.titles().front().id;
    if (!m.shots().empty()) moveId = m.shots().front().id;
    std::vector<Selection> two;
    if (titleId) two.push_back(Selection::title(*titleId));
    if (moveId) two.push_back(Selection::shot(*moveId));
    m.setSelection(two);
    run.print("timeline: selected " + std::to_string(m.allSelected().size()) + ", tools shown " +
              (m.hasTimelineSelection() ? "true" : "false"));

    w.items.copyTimelineSelection();
    m.transport().seek(t0 + 6);
    w.items.pasteTimeline();
    co_await run.wait(0.2);
    run.print("paste: titles " + titleStarts(m, false) + ", moves " + shotStarts(m) + ", selected " +
              std::to_string(m.allSelected().size()));

    w.items.duplicateTimelineSelection();
    co_await run.wait(0.2);
    run.print("duplicate: titles " + titleStarts(m, false) + ", moves " + shotStarts(m));

    w.items.deleteAllSelected();
    co_await run.wait(0.2);
    run.print("group delete: titles " + std::to_string(m.titles().size()) + ", moves " +
              std::to_string(m.shots().size()) + ", selection " + std::to_string(m.allSelected().size()));
    co_await run.wait(1.2);

    m.undo();
    co_await run.wait(0.4);
    run.print("undo: titles " + std::to_string(m.titles().size()) + ", moves " + std::to_string(m.shots().size()));

    if (titleId) {
        m.toggleInSelection(Selection::title(*titleId));
        m.toggleInSelection(Selection::title(*titleId));
    }
    run.print("toggle twice: " + std::to_string(m.allSelected().size()) + " selected");

    if (moveId)
        if (const auto line = keyframeInMove(run.window, *moveId)) run.print(*line);

    m.selectAllTimelineItems();
    run.print("select all: " + std::to_string(m.allSelected().size()));

    rippleTitles(run);
    run.edited(run.window.items.editShots(ListEdit<ostrel::CameraShot>::removing(run.model.shots())));
    co_await run.wait(1.2);

    m.transport().seek(t0 + 3);
    run.edited(nimbalo::splitAtPlayhead(w));
    co_await run.wait(0.6);
    m.transport().seek(t0 + 5);
    run.edited(nimbalo::splitAtPlayhead(w));
    co_await run.wait(0.6);
    m.transport().seek(t0 + 4);
    m.select(std::nullopt);
    run.edited(w.clips.deleteClipAtPlayhead());
    co_await run.wait(0.8);
    // Titles move with the clips under them only while effects follow clips.
    const bool follow = m.window().effectsFollowClips();
    const std::string rippled = titleStarts(m, true);
    const std::string ripple = follow ? "4.00+2.00" : "6.00+2.00";
    run.check("ripple: titles at " + rippled + " (want " + ripple + ", 1.00+2.00)",
              rippled == textList({ripple, "1.00+2.00"}));

    if (!m.titles().empty()) {
        ostrel::Title moved = m.titles().front();
        moved.start = 4.5;
        run.edited(run.window.items.editTitles(ListEdit<ostrel::Title>::changing({moved})));
    }
    co_await run.wait(1.2);
    run.edited(w.clips.freezeAtPlayhead(2));
    co_await run.wait(0.8);
    const std::string frozen = freezeStarts(m);
    const std::string freeze = follow ? "6.50" : "4.50";
    run.check("ripple freeze 2 s at 4: titles at " + frozen + " (want " + freeze + ", 1.00)",
              frozen == textList({freeze, "1.00"}));

    m.select(std::nullopt);
    m.transport().seek(t0 + 0.0001);
    // Refused on purpose: the line shows what the window says.
    refused(m, nimbalo::splitAtPlayhead(w));
    run.print("split at the very start: notice '" + notice(m) + "'");

    if (const auto still = run.env().path("NIMBALO_STILL")) {
        run.open(*still);
        // The recording open before has a length too: wait for the still itself.
        std::function<bool()> loaded = [&m] { return m.query().isStill() && m.query().duration() != 0; };
        if (!co_await run.until(loaded, 0.1, ShotRun::kOpeningBound, "opening " + still->string())) co_return;
        co_await run.wait(0.5);
        m.window().setTimelineNotice(std::nullopt);
        refused(m, nimbalo::splitAtPlayhead(w));
        run.print("split on a screenshot: notice '" + notice(m) + "'");
    }
    co_await run.shot("timeline-edit");
    run.end();
}

}  // namespace nimbalo::ShotScript

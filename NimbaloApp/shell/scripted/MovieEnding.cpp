#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/exports/ExportPresets.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Snapshot.h"
#include "NimbaloApp/shell/scripted/CaseText.h"
#include "NimbaloApp/shell/scripted/ExportWaits.h"
#include "NimbaloApp/shell/scripted/MovieRun.h"
#include "NimbaloApp/shell/scripted/ProjectTexts.h"
#include "OstrelKit/analysis/ReviewDevice.h"
#include "OstrelKit/analysis/ReviewMeasures.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::ShotScript {

namespace {

std::string rangeText(double a, double b) { return ostrel::NumText::fixed(a, 2) + "-" + ostrel::NumText::fixed(b, 2); }

std::string shapedIssues(const std::vector<ostrel::ReviewIssue>& issues) {
    std::vector<std::string> items;
    for (const auto& i : issues) items.push_back("[" + std::string(ostrel::rawValue(i.aspect)) + "] " + i.message);
    return ostrel::NumText::textList(items);
}

std::string titleBounds(Features& w, const ostrel::Title& title) {
    return rectText(ostrel::Review::bounds(title, w.model.aspect(), w.review.measures));
}

ostrel::Task<> beatMusic(ShotRun& run, const std::filesystem::path& music) {
    Features& w = run.window;
    run.edited(w.items.soundUsable(music));
    if (run.ended()) co_return;
    w.items.addAudio({music}, ostrel::AudioLane::music);
    for (int i = 0; i < 100; ++i)
        if (!w.timing.beatClip()) co_await run.wait(0.1);
    run.print("beat before: " + beatReport(w));
}

void deviceReach(ShotRun& run) {
    AppModel& m = run.model;
    const auto busy = ostrel::Review::cameraBusy(m.shots(), m.query().trimEnd() - m.query().trimStart());
    std::vector<ostrel::DeviceSample> still;
    for (const auto& s : run.window.review.deviceSamples())
        if (std::none_of(busy.begin(), busy.end(), [&](const ostrel::ClosedRange& r) { return r.contains(s.time); }))
            still.push_back(s);
    constexpr double inf = std::numeric_limits<double>::infinity();
    double minX = inf, maxX = -inf, minY = inf, maxY = -inf, settledMin = inf, settledMax = -inf;
    for (const auto& s : still)
        for (const auto& p : s.body) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
            if (s.time >= 3) {
                settledMin = std::min(settledMin, p.y);
                settledMax = std::max(settledMax, p.y);
            }
        }
    if (minX != inf) {
        run.print("device reach: x " + ostrel::NumText::fixed(minX, 3) + "\u2013" + ostrel::NumText::fixed(maxX, 3) + " y " +
                  ostrel::NumText::fixed(minY, 3) + "\u2013" + ostrel::NumText::fixed(maxY, 3) + " (" + std::to_string(still.size()) +
                  " still moments)");
    }
    if (settledMin != inf) {
        run.print("settled reach: y " + ostrel::NumText::fixed(settledMin, 3) + "\u2013" + ostrel::NumText::fixed(settledMax, 3));
    }
}

std::string titleItems(Features& w) {
    std::vector<std::string> items;
    for (const auto& t : w.model.titles()) {
        // Twelve characters, not bytes: a title's text is UTF-8.
        std::string head;
        size_t characters = 0;
        for (size_t i = 0; i < t.text.size() && characters < 12; ++characters) {
            size_t n = 1;
            while (i + n < t.text.size() && (static_cast<unsigned char>(t.text[i + n]) & 0xC0) == 0x80) ++n;
            head += t.text.substr(i, n);
            i += n;
        }
        items.push_back(head + " " + caseText(t.depth) + " " + titleBounds(w, t));
    }
    return ostrel::NumText::textList(items);
}

void reviewInputLine(ShotRun& run) {
    AppModel& m = run.model;
    const ostrel::ReviewInput input = run.window.review.reviewInput();
    std::vector<std::string> taps, stills, pauses;
    for (const double t : input.taps) taps.push_back(ostrel::NumText::fixed(t, 2));
    if (input.stills)
        for (const auto& r : *input.stills) stills.push_back(rangeText(r.lower, r.upper));
    if (const auto& found = run.window.timing.pauses())
        for (const auto& p : *found) pauses.push_back(rangeText(p.start, p.end));
    run.print("review input: content " + ostrel::NumText::fixed(input.timing.content, 2) + ", taps " +
              ostrel::NumText::textList(taps) + ", stills " + ostrel::NumText::textList(stills) + ", pauses " +
              ostrel::NumText::textList(pauses) + ", source " + ostrel::NumText::fixed(m.sourceDuration(), 2));
}

void directorCheck(ShotRun& run) {
    AppModel& m = run.model;
    const auto shots = m.shots();
    const auto keyed = std::find_if(shots.begin(), shots.end(), [](const ostrel::CameraShot& s) {
        return s.kind == ostrel::CameraMoveKind::keyframes;
    });
    if (keyed == shots.end()) return;
    float zoom = 0;
    for (size_t i = 0; i < keyed->keys.size(); ++i) zoom = i ? std::max(zoom, keyed->keys[i].zoom) : keyed->keys[i].zoom;
    run.print("director zoom: " + ostrel::NumText::shortest(zoom));
    std::vector<std::string> taps;
    for (const auto& track : m.editedTouches().tracks) {
        if (track.points.empty()) continue;
        const auto& p = track.points.front();
        const double t = double(p.t) - m.query().trimStart();
        if (const auto at = m.query().framePoint(t, p.x, p.y))
            taps.push_back(ostrel::NumText::fixed(t, 2) + " s at " + ostrel::NumText::fixed(at->x, 2) + ", " + ostrel::NumText::fixed(at->y, 2));
    }
    run.print("taps in frame: " + ostrel::NumText::textList(taps));
}

std::string selectionText(const std::optional<Selection>& s) {
    if (!s) return "none";
    using K = Selection::Kind;
    static const char* const names[] = {"title",   "shot",    "censor", "tap",   "audio",
                                        "deviceTrack", "rotation", "fold", "caption", "card",
                                        "callout", "music",   "cover"};
    const std::string name = names[size_t(s->kind)];
    switch (s->kind) {
    case K::tap: return name + "(" + ostrel::NumText::shortest(s->time) + ")";
    case K::card: return name + "(" + caseText(s->card) + ")";
    case K::music:
    case K::cover: return name;
    default: return name + "(" + s->id.string() + ")";
    }
}

ostrel::Task<> polishUndo(ShotRun& run, const Snapshot& before) {
    AppModel& m = run.model;
    Features& w = run.window;
    w.scans.undoFirstPass();
    co_await run.wait(1.5);
    run.print("after undo: back to before " + truthText(m.snapshot() == before) + "; " + describe(w));
    if (const auto hold = run.env().number("NIMBALO_HOLD_UNDO")) {
        w.modes.switchMode(AppMode::edit);
        const auto inspected = w.inspection.inspectedItem();
        run.print("held undo: selection " + selectionText(m.selection()) + ", inspected " +
                  (inspected ? inspected->name : std::string("nothing")));
        co_await run.wait(*hold);
    }
    run.end();
}

ostrel::Task<> shareCheck(ShotRun& run) {
    Features& w = run.window;
    w.modes.switchMode(AppMode::share);
    co_await run.wait(1.5);
    std::vector<ostrel::OutputAspect> shapes;
    std::vector<std::string> names;
    const auto& chosen = w.exports.batchPresets();
    for (const auto& spec : ExportPresetSpec::all())
        if (chosen.count(spec.id) && spec.kind != ostrel::OutputKind::png) {
            shapes.push_back(spec.aspect);
            names.emplace_back(ostrel::rawValue(spec.aspect));
        }
    const auto issues = co_await w.review.fullReview(shapes, run.token());
    run.print("share: destinations " + ostrel::NumText::textList(names) + ", issues " + shapedIssues(issues));
    co_await run.wait(run.env().number("NIMBALO_SHARE").value_or(0));
}

}  // namespace

ostrel::Task<> moviePolish(ShotRun& run) {
    AppModel& m = run.model;
    Features& w = run.window;
    const ShotEnv& env = run.env();
    if (const auto music = env.path("NIMBALO_BEAT_MUSIC")) co_await beatMusic(run, *music);
    const Snapshot before = m.snapshot();
    run.print("before polish: " + describe(w));
    std::vector<std::string> messages;
    for (const auto& issue : w.review.reviewIssues()) messages.push_back(issue.message);
    run.print("issues before: " + ostrel::NumText::textList(messages));
    deviceReach(run);
    if (const auto hold = env.number("NIMBALO_HOLD")) {
        m.transport().pause();
        m.transport().seek(m.query().trimStart() + 5);
        run.print("hold: " + outline(w, 5) + "; " + titleItems(w));
        co_await run.wait(*hold);
    }
    if (env.set("NIMBALO_SHOW_EXPORT")) {
        m.transport().pause();
        m.window().setShowExport(true);
        co_await run.wait(3);
        run.print("sheet open");
        co_await run.wait(12);
        run.end();
        co_return;
    }
    reviewInputLine(run);
    w.review.polishWholeVideo();
    co_await run.wait(0.3);
    std::function<bool()> settled = [&m] { return !m.polishing(); };
    if (!co_await run.until(settled, 0.1, ShotRun::kLongWorkBound, "polish")) co_return;
    co_await run.wait(1);
    run.print("polish: " + w.scans.directedSummary().value_or("no summary") + "; undo '" + m.undoTitle() + "'");
    run.print("after polish: " + describe(w));
    directorCheck(run);
    run.print("left: " + shapedIssues(m.polishIssues().value_or(std::vector<ostrel::ReviewIssue>{})));
    if (env.set("NIMBALO_BEAT_MUSIC")) run.print("beat after: " + beatReport(w));
    if (!m.titles().empty()) {
        const ostrel::Title last = m.titles().back();
        const double middle = last.start + last.duration * 0.5;
        run.print("device: " + outline(w, middle) + "; title " + titleBounds(w, last));
        if (const auto hold = env.number("NIMBALO_HOLD_AFTER")) {
            m.transport().pause();
            m.transport().seek(m.query().trimStart() + middle);
            run.print("held after");
            co_await run.wait(*hold);
        }
    }
    if (env.set("NIMBALO_SHARE")) co_await shareCheck(run);
    m.transport().pause();
    co_await run.shot("polish-summary");
    if (env.set("NIMBALO_POLISH_UNDO")) {
        co_await polishUndo(run, before);
        co_return;
    }
    co_await movieShareSetUp(run);
    co_await movieExport(run);
}

ostrel::Task<> movieExport(ShotRun& run) {
    Features& w = run.window;
    w.exports.startExport();
    co_await run.wait(0.5);
    if (!co_await exportEnded(run)) co_return;
    std::vector<std::string> files;
    for (const auto& file : w.exports.exportedFiles()) files.push_back(file.filename().string());
    run.print("exported: " + ostrel::NumText::textList(files));
    reportHolds(run);
    run.end();
}

}  // namespace nimbalo::ShotScript

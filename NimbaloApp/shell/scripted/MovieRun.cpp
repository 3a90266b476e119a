#include "NimbaloApp/shell/scripted/MovieRun.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Look.h"
#include "NimbaloApp/model/Template.h"
#include "NimbaloApp/shell/scripted/CaseText.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/analysis/ActivityDetection.h"
#include "OstrelKit/analysis/IdleDetection.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/project/ProjectPackage.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/timeline/TouchSet.h"

Q_DECLARE_LOGGING_CATEGORY(documentLog)

namespace nimbalo::ShotScript {

namespace {

constexpr const char* kPlaceholder = "A second line about it";

std::string fixed1(double v) { return ostrel::NumText::fixed(v, 1); }

std::string exitText(const AppModel& m) {
    const auto exit = m.exitMove();
    return exit ? caseText(*exit) : std::string("none");
}

std::string kindText(ostrel::Activity::Kind kind) {
    switch (kind) {
    case ostrel::Activity::Kind::spot: return "spot";
    case ostrel::Activity::Kind::screen: return "screen";
    case ostrel::Activity::Kind::scroll: return "scroll";
    }
    return "spot";
}

std::string summaryOr(const Features& w, const char* none) { return w.scans.directedSummary().value_or(none); }

void printOpening(ShotRun& run) {
    AppModel& m = run.model;
    run.print("first pass: " + summaryOr(run.window, "nothing") + "; exit " + exitText(m) + ", can undo " +
              truthText(m.canUndo()));
    const auto& cards = m.cards();
    run.print("defaults: motion " + caseText(m.motion()) + ", taps " + std::to_string(m.touches().tracks.size()) +
              ", auto zoom " + ostrel::NumText::shortest(m.style().autoZoom) + ", moves " +
              std::to_string(m.shots().size()) + ", titles " + std::to_string(m.titles().size()) + ", cards intro " +
              truthText(cards.intro) + " outro " + truthText(cards.outro) + ", length " + fixed1(m.outputLength()) + "s");
    // The recording's spans the pass kept, in the log, for measuring the pass
    // on a take (the run's own lines are read by its checks in order).
    std::vector<std::string> kept;
    if (const auto& edits = m.edits())
        for (const auto& seg : edits->segments)
            kept.push_back(ostrel::NumText::fixed(seg.sourceStart, 2) + "-" + ostrel::NumText::fixed(seg.sourceEnd, 2));
    const std::string keptLine = "first pass kept: " +
                                 (m.edits() ? ostrel::NumText::textList(kept) : std::string("all")) + " of " +
                                 ostrel::NumText::fixed(m.sourceDuration(), 2) + " s";
    qCInfo(documentLog, "%s", keptLine.c_str());
}

// Types `text` into the first title that is (or is not) the placeholder
// subtitle, and into the copies of it that still hold the same words (a
// template's ending headline), as one change.
void typeInto(ShotRun& run, bool subtitle, const std::string& text) {
    std::vector<ostrel::Title> titles = run.model.titles();
    const auto it = std::find_if(titles.begin(), titles.end(),
                                 [&](const ostrel::Title& t) { return (t.text == kPlaceholder) == subtitle; });
    if (it == titles.end()) return;
    const std::string was = it->text;
    std::vector<ostrel::Title> typed;
    for (ostrel::Title t : titles)
        if (subtitle ? t.id == it->id : t.text == was) {
            t.text = text;
            typed.push_back(std::move(t));
        }
    run.edited(run.window.items.editTitles(ListEdit<ostrel::Title>::changing(std::move(typed))));
}

ostrel::Task<> templateStep(ShotRun& run) {
    AppModel& m = run.model;
    const auto name = run.env().text("NIMBALO_TEMPLATE");
    if (!name) co_return;
    const auto chosen = Template::named(*name);
    if (!chosen) co_return;
    run.window.styles.apply(*chosen, run.env().text("NIMBALO_CARD_NAME").value_or("Trevanta"));
    co_await run.wait(1);
    std::vector<std::string> spans;
    for (const auto& t : m.titles()) spans.push_back(spanText(t.start, t.duration));
    run.print("template " + *name + ": moves " + std::to_string(m.shots().size()) + ", titles " +
              ostrel::NumText::textList(spans) + ", exit " + exitText(m));
    run.print("stand-in titles: " + ostrel::NumText::textList(textsOf(run.window.exports.standInTitles())));
    typeInto(run, false, run.env().text("NIMBALO_HEADLINE").value_or("Ship faster"));
    if (const auto subtitle = run.env().text("NIMBALO_SUBTITLE")) typeInto(run, true, *subtitle);
    run.print("after typing a headline: " + ostrel::NumText::textList(textsOf(run.window.exports.standInTitles())));
}

ostrel::Task<> saveProject(ShotRun& run) {
    co_await run.wait(1);
    const std::filesystem::path path = *run.env().path("NIMBALO_SAVE_PROJECT");
    // The package write replaces whatever is there; only an empty place or a project may be taken.
    if (auto free = ostrel::ProjectPackage::replaceable(path); !free) {
        run.fail("not saving the project to " + path.string() + ": " + free.error().description);
        co_return;
    } else {
        if (auto written = run.window.loading.write(path); !written) {
            run.fail("couldn't save the project: " + Loading::describe(written.error()));
            co_return;
        }
        run.print("saved project: " + *run.env().text("NIMBALO_SAVE_PROJECT") + ", device scale " +
                  ostrel::NumText::shortest(run.model.style().deviceScale));
    }
    run.end();
}

ostrel::Task<> undoPass(ShotRun& run) {
    AppModel& m = run.model;
    co_await run.wait(1);
    run.window.scans.undoFirstPass();
    co_await run.wait(1.5);
    run.print("after undo: moves " + std::to_string(m.shots().size()) + ", exit " + exitText(m) + ", length " +
              fixed1(m.outputLength()) + "s, can redo " + truthText(m.canRedo()) + ", summary " +
              summaryOr(run.window, "hidden"));
    run.end();
}

float lastY(const AppModel& m) { return m.titles().empty() ? 0.0f : m.titles().back().y; }

ostrel::Task<> shapeFit(ShotRun& run) {
    AppModel& m = run.model;
    SceneEdits::setOutputShape(m, ostrel::OutputAspect::landscape);
    co_await run.wait(1.5);
    ostrel::Title title;
    title.text = "Share it with the team";
    title.y = 0.84f;
    title.start = 1;
    title.duration = 3;
    run.edited(run.window.items.editTitles(ListEdit<ostrel::Title>::adding(title)));
    co_await run.wait(1);
    const float y0 = lastY(m);
    SceneEdits::setOutputShape(m, ostrel::OutputAspect::portrait);
    co_await run.wait(2);
    run.print("shape fit: y " + ostrel::NumText::shortest(y0) + " -> " + ostrel::NumText::shortest(lastY(m)) +
              "; summary " + summaryOr(run.window, "none") + "; undo '" + m.undoTitle() + "'");
    run.window.scans.undoFirstPass();
    co_await run.wait(1);
    run.print("after its undo: aspect " + std::string(ostrel::rawValue(m.aspect())) + ", y " +
              ostrel::NumText::shortest(lastY(m)) + ", undo '" + m.undoTitle() + "'");
    run.end();
}

ostrel::Task<> markReloaded(AppModel* m, ostrel::EditList after, std::shared_ptr<bool> reloaded) {
    co_await m->reloaded(std::move(after), m->tasks().token());
    *reloaded = true;
}

ostrel::Task<> clipTouch(ShotRun& run) {
    AppModel& m = run.model;
    const auto& tracks = m.touches().tracks;
    const auto longest = std::max_element(tracks.begin(), tracks.end(), [](const auto& a, const auto& b) {
        return ostrel::endTime(a) - ostrel::beginTime(a) < ostrel::endTime(b) - ostrel::beginTime(b);
    });
    if (longest == tracks.end()) co_return;
    const double begin = ostrel::beginTime(*longest);
    const double end = ostrel::endTime(*longest);
    const ostrel::EditList before = m.workingEdits();
    ostrel::EditList after = before;
    after.removeSource(std::vector<ostrel::Pause>{{begin + 0.06, begin + 1.06}});
    m.ripple(before, after);
    auto reloaded = std::make_shared<bool>(false);
    const bool reloading = m.footage().has_value();
    m.tasks().keep(markReloaded(&m, after, reloaded));
    if (reloading) {
        std::function<bool()> done = [reloaded] { return *reloaded; };
        if (!co_await run.until(done, 0.1, ShotRun::kLongWorkBound, "reload")) co_return;
    }
    run.print("clipped touch " + ostrel::NumText::fixed(begin, 2) + "\u2013" + ostrel::NumText::fixed(end, 2) + " s");
}

void polishTitles(ShotRun& run) {
    ostrel::Title first;
    first.text = "Plan the week in one place";
    first.start = 1;
    first.duration = 0.8;
    ostrel::Title second;
    second.text = "Share it";
    second.start = 3;
    second.duration = 2.5;
    second.y = 0.9f;
    second.size = 0.03f;
    ListEdit<ostrel::Title> added;
    added.added = {first, second};
    run.edited(run.window.items.editTitles(added));
}

ostrel::Task<> polishSetUp(ShotRun& run) {
    AppModel& m = run.model;
    Features& w = run.window;
    if (const auto aspect = run.env().aspect("NIMBALO_ASPECT")) SceneEdits::setOutputShape(m, *aspect);
    if (run.env().set("NIMBALO_CLIP_TOUCH")) co_await clipTouch(run);
    if (run.ended()) co_return;
    if (const auto name = run.env().text("NIMBALO_LOOK")) {
        const auto& looks = Look::all();
        const auto look = std::find_if(looks.begin(), looks.end(), [&](const Look& l) { return l.name == *name; });
        if (look != looks.end()) w.inspection.apply(*look);
    }
    if (const auto name = run.env().text("NIMBALO_MOTION"))
        if (const auto motion = ostrel::named<ostrel::MotionPreset>(*name)) SceneEdits::setMotion(m, *motion);
    if (const auto yaw = run.env().number("NIMBALO_YAW"))
        SceneEdits::editStyle(m, [&](ostrel::Style& s) { s.deviceYawDeg = float(*yaw); });
    if (const auto text = run.env().text("NIMBALO_POLISH_TITLE")) {
        co_await run.wait(1);
        m.transport().pause();
        m.transport().seek(m.query().trimStart() + run.env().number("NIMBALO_TITLE_AT").value_or(4.4));
        w.items.addTitle();
        m.window().setEditingTitle(std::nullopt);
        run.editNewestTitle([&](ostrel::Title& t) { t.text = *text; });
    } else {
        polishTitles(run);
    }
    if (run.env().set("NIMBALO_NO_MOVES")) {
        run.edited(run.window.items.editShots(ListEdit<ostrel::CameraShot>::removing(run.cameraMoves())));
    }
    co_await run.wait(1);
}

// For the benchmark (KESTRUNE_HOLD_WATCH set): the longest the interface
// thread went without turning, as a 5 ms timer on it sees it.
class HoldWatch {
public:
    HoldWatch() {
        clock_.start();
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
        timer_.start();
    }
    qint64 longest() const { return longest_; }

private:
    QElapsedTimer clock_;
    QTimer timer_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

std::unique_ptr<HoldWatch>& holdWatch() {
    static std::unique_ptr<HoldWatch> watch;
    return watch;
}

}  // namespace

std::string spanText(double start, double duration) { return fixed1(start) + "\u2013" + fixed1(start + duration); }

std::string truthText(bool value) { return value ? "true" : "false"; }

std::vector<std::string> textsOf(const std::vector<ostrel::Title>& titles) {
    std::vector<std::string> texts;
    for (const auto& t : titles) texts.push_back(t.text);
    return texts;
}

ostrel::Task<> movieShareSetUp(ShotRun& run) {
    AppModel& m = run.model;
    Features& w = run.window;
    std::vector<std::string> moments, zooms;
    for (const auto& a : w.scans.activities()) moments.push_back(fixed1(a.start) + " " + kindText(a.kind));
    for (const double t : w.suggestions.zoomSuggestions()) zooms.push_back(fixed1(t));
    run.print("moments: " + ostrel::NumText::textList(moments) + ", suggested zooms at " +
              ostrel::NumText::textList(zooms));
    if (run.env().set("NIMBALO_ACCEPT")) {
        w.suggestions.acceptAllSuggestions();
        std::vector<std::string> spans;
        for (const auto& s : m.shots()) spans.push_back(spanText(s.start, s.duration));
        run.print("accepted: " + ostrel::NumText::textList(spans));
    }
    w.exports.setExportMode(ExportMode::batch);
    w.exports.setBatchPresets({run.env().text("NIMBALO_PRESET").value_or("web-1080")});
    if (const auto out = run.env().path("NIMBALO_OUT")) w.exports.setExportFolder(*out);
    w.modes.switchMode(AppMode::share);
    co_await run.wait(0.8);
}

void reportHolds(ShotRun& run) {
    auto& watch = holdWatch();
    if (!watch) return;
    run.printError("longest interface hold: " + std::to_string(watch->longest()) + " ms");
    watch.reset();
}

ostrel::Task<> movieRun(ShotRun& run) {
    if (run.env().set("KESTRUNE_HOLD_WATCH")) holdWatch() = std::make_unique<HoldWatch>();
    printOpening(run);
    co_await templateStep(run);
    const ShotEnv& env = run.env();
    if (env.set("NIMBALO_SAVE_PROJECT")) {
        co_await saveProject(run);
    } else if (env.set("NIMBALO_UNDO_PASS")) {
        co_await undoPass(run);
    } else if (env.set("NIMBALO_SHAPE_FIT")) {
        co_await shapeFit(run);
    } else if (env.set("NIMBALO_POLISH_VIDEO")) {
        co_await polishSetUp(run);
        if (!run.ended()) co_await moviePolish(run);
    } else {
        co_await movieShareSetUp(run);
        co_await movieExport(run);
    }
}

}  // namespace nimbalo::ShotScript

// The frame of a polish run: its start, the order of the passes, the closing
// phrases about titles cleared off the device, the one undo step and the
// summary banner.
#include "NimbaloApp/direction/Polish.h"

#include "OstrelKit/platform/NumText.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "NimbaloApp/direction/Summary.h"
#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "OstrelKit/analysis/ReviewCaptions.h"
#include "OstrelKit/analysis/ReviewDevice.h"
#include "OstrelKit/analysis/TitleFixes.h"
#include "OstrelKit/records/RawEnum.h"

namespace nimbalo {

using ostrel::TrackLane;

namespace {
const char* const kPolishActivity = "Polishing the video";
const char* const kPolishStep = "Refine Current Video";
const char* const kPolishUndoHelp = "Put the video back as it was before it was polished";
constexpr double kPolishCleanBanner = 12;

// The project as the passes read it: an edit made during a wait changes it.
struct PolishSeen {
    AppModel::Snapshot project;
    std::set<TrackLane> lanes;
    bool operator==(const PolishSeen&) const = default;
};

PolishSeen polishSeen(const AppModel& m) { return {m.snapshot(), m.offLanes()}; }

// What the trials' renderer is set up from: all but the shots, which each
// trial gives, and the texts, which never move the device.
PolishSeen polishDrawn(const AppModel& m) {
    PolishSeen seen = polishSeen(m);
    seen.project.shots = {};
    seen.project.titles = {};
    seen.project.callouts = {};
    seen.project.captions = {};
    return seen;
}
}  // namespace

struct Polish::Sampling {
    Trials trials;
    PolishSeen madeFrom;
    ostrel::Workers* workers = nullptr;
    Sampling() = default;
    Sampling(const Sampling&) = delete;
    Sampling& operator=(const Sampling&) = delete;
    // The renderer goes on a worker: taking its device down would hold the interface thread.
    ~Sampling() {
        if (trials.release && workers) workers->post([release = trials.release] { release(); });
    }
};

Polish::Polish(AppModel& model, Scans& scans, PausesAndBeats& timing) : model_(model), scans_(scans), timing_(timing) {
    // A new shape refits the text, unless undo, redo or a load put it back.
    model_.onFieldWritten([this](ModelField field, const void* before) {
        if (field != ModelField::aspect || !before || model_.restoring()) return;
        if (*static_cast<const ostrel::OutputAspect*>(before) != model_.aspect()) shapeChanged();
    });
}

std::string Polish::shapeLabel(ostrel::OutputAspect aspect) {
    if (ostrel::isAppStore(aspect)) return "the App Store shape";
    return std::string(ostrel::rawValue(aspect));
}

std::string Polish::seconds(double v) {
    return ostrel::NumText::fixed(v, v < 9.95 ? 1 : 0) + " s";
}

ostrel::ReviewInput Polish::reviewInput() const {
    if (ports.reviewInput) return ports.reviewInput();
    return ostrel::ReviewInput(model_.aspect(), model_.query().cardTiming());
}

Polish::Samples Polish::samples() const { return ports.deviceSamples ? ports.deviceSamples() : Samples{}; }

const ostrel::Review::Measures& Polish::measures() const {
    static const ostrel::Review::Measures none;
    return ports.measures ? ports.measures() : none;
}

std::vector<ostrel::Title> Polish::titlesThatCount() const {
    if (model_.isOff(TrackLane::titles)) return {};
    return model_.titles();
}

bool Polish::stillSameFootage(const RunState& run) const { return model_.sameFootage(run.footage); }

ostrel::Workers& Polish::trialWorkers() const { return ports.workers ? *ports.workers : model_.workers(); }

std::function<bool()> Polish::unchangedFromNow() const {
    return [&m = model_, seen = polishSeen(model_)] { return polishSeen(m) == seen; };
}

const Polish::Trials* Polish::trialsNow(RunState& run) {
    if (!ports.trials || !ports.bareReviewInput) return nullptr;
    PolishSeen drawn = polishDrawn(model_);
    if (run.sampling && run.sampling->madeFrom == drawn) return &run.sampling->trials;
    run.sampling.reset();
    std::optional<Trials> made = ports.trials();
    if (!made || !made->samples) return nullptr;
    auto sampling = std::make_shared<Sampling>();
    sampling->trials = std::move(*made);
    sampling->madeFrom = std::move(drawn);
    sampling->workers = &trialWorkers();
    run.sampling = std::move(sampling);
    return &run.sampling->trials;
}

namespace {
Polish::DeviceView polishView(std::vector<ostrel::Title> titles, bool refit, ostrel::OutputAspect shape, double content,
                              const Polish::Samples& device, const ostrel::Review::Measures& checks) {
    const auto& measure = ostrel::Review::titleMeasure(checks);
    if (refit) titles = ostrel::Review::fixTitles(titles, shape, content, device, measure).titles;
    return {ostrel::Review::titlesOnDevice(titles, shape, content, device, measure),
            ostrel::Review::deviceAtEdge(device, {}).size()};
}
}  // namespace

ostrel::Task<std::optional<Polish::DeviceView>> Polish::viewNow(RunState& run, bool refit, ostrel::CancelToken token) {
    for (;;) {
        const Trials* trials = trialsNow(run);
        if (!trials)
            co_return polishView(titlesThatCount(), refit, model_.aspect(), run.content, samples(), measures());
        const auto unchanged = unchangedFromNow();
        auto work = [t = *trials, titles = titlesThatCount(), refit, shape = model_.aspect(), content = run.content,
                     look = model_.style(), shots = model_.shots(), checks = measures()] {
            return polishView(titles, refit, shape, content, t.samples(look, shots, shape), checks);
        };
        DeviceView found = co_await ostrel::onWorker(trialWorkers(), token, work);
        if (!stillSameFootage(run)) co_return std::nullopt;
        // Edited meanwhile: judged again on the project as it is now.
        if (unchanged()) co_return found;
    }
}

ostrel::ReviewInput Polish::cutInput() const {
    if (!ports.trials || !ports.bareReviewInput) return reviewInput();
    std::vector<ostrel::OutputAspect> unsampled;
    return ports.bareReviewInput(unsampled);
}

void Polish::stopEarly() {
    const auto a = model_.activity();
    if (a && a->title == kPolishActivity) model_.setActivity(std::nullopt);
}

ostrel::Task<> Polish::run(ostrel::CancelToken token) {
    AppModel& m = model_;
    if (!m.footage()) co_return;
    RunState run;
    run.footage = *m.footage();
    m.setActivity(ActivityRecord{kPolishActivity, std::nullopt});

    co_await timing_.ensurePauses(token);
    if (!stillSameFootage(run)) {
        stopEarly();
        co_return;
    }
    m.checkpoint();
    run.start = m.historyPosition();

    const bool cutsKept = co_await cutPasses(run, token);
    if (!cutsKept) {
        stopEarly();
        co_return;
    }
    run.content = std::max(m.query().trimEnd() - m.query().trimStart(), 0.1);

    // Each pass that waits stops the run once another recording was loaded meanwhile.
    bool kept = co_await cameraPasses(run, token);
    auto titlesFree = [&m] { return laneOpen(m, TrackLane::titles, LaneUse::automatic).ok(); };
    if (kept && titlesFree()) kept = co_await fixTitles(run, token);
    if (kept && titlesFree() && !m.callouts().empty()) kept = co_await fixCallouts(run, token);
    if (kept && !m.isOff(TrackLane::titles)) kept = co_await turnDevice(run, token);
    if (!kept) {
        stopEarly();
        co_return;
    }
    if (titlesFree()) fixTypefaces(run);
    if (timing_.beatClip()) {
        const bool beatKept = co_await lineUpWithBeat(run, token);
        if (!beatKept) {
            stopEarly();
            co_return;
        }
    }
    if (titlesFree()) kept = co_await backHardTitles(run, token);
    if (!kept) {
        stopEarly();
        co_return;
    }
    if (laneOpen(m, TrackLane::captions, LaneUse::automatic).ok()) kept = co_await fixCaptions(run, token);
    if (!kept) {
        stopEarly();
        co_return;
    }
    run.sampling.reset();

    const auto step = m.endOneStep(run.start);
    if (step) m.addAutoStep(AppModel::AutoStep{step->from, step->to, kPolishStep});

    Issues issues;
    if (ports.fullReview) issues = co_await ports.fullReview(token);
    finish(run, issues, step.has_value());
}

void Polish::finish(RunState& run, const Issues& issues, bool changed) {
    AppModel& m = model_;
    std::set<ostrel::Uuid> stillOnDevice;
    for (const auto& issue : issues)
        if (issue.kind == ostrel::ReviewIssue::Kind::titleOnDevice && issue.target &&
            issue.target->kind == ostrel::ReviewIssue::Target::Kind::title)
            stillOnDevice.insert(issue.target->id);
    size_t clear = 0, inFront = 0;
    for (const auto& id : run.clearedTitles) {
        if (stillOnDevice.contains(id)) continue;
        ++clear;
        for (const auto& title : m.titles())
            if (title.id == id && title.depth == ostrel::LayerDepth::front &&
                title.background != ostrel::TitleBackground::none) {
                ++inFront;
                break;
            }
    }
    Texts closing;
    if (clear > inFront)
        closing.push_back("moved " + Summary::count(int64_t(clear - inFront), "title") + " off the device");
    if (inFront > 0)
        closing.push_back("brought " + Summary::count(int64_t(inFront), "title") +
                          " in front of the device on a backing, as the close-up hid " +
                          (inFront == 1 ? "it" : "them"));
    for (size_t i = 0; i < closing.size(); ++i) {
        const size_t at = std::min(run.phrases.size(), run.titleInsertion + i);
        run.phrases.insert(run.phrases.begin() + std::ptrdiff_t(at), closing[i]);
    }

    const std::string text = changed ? Summary::sentence(run.phrases) : "Nothing needed fixing";
    scans_.showDirectedSummary(text, issues.empty() ? std::optional<double>(kPolishCleanBanner) : std::nullopt, changed,
                               std::string(kPolishUndoHelp));
    m.setPolishIssues(issues);
    stopEarly();
}

}  // namespace nimbalo

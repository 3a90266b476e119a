// Running a window's exports: the questions first, then one job after
// another, each through its own exporter off the interface thread, with
// progress, an estimate of the time left, a summary and a notice.
#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

#include "NimbaloApp/editing/exports/ExportPause.h"
#include "NimbaloApp/editing/exports/ExportPresets.h"
#include "NimbaloApp/editing/exports/ExportWork.h"
#include "NimbaloApp/editing/exports/Exports.h"
#include "NimbaloApp/editing/exports/SaveFolders.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/export/ExportInputs.h"
#include "OstrelKit/platform/HeapTrim.h"

namespace nimbalo {

struct Exports::ExportRunState {
    std::vector<ExportJob> jobs;
    ostrel::Footage footage;
    double start = 0;
    // The name of each failed job with the user text of its error.
    std::vector<std::pair<std::string, std::string>> failures;
    bool ended = false;
    std::vector<std::function<void()>> waiters;
};

namespace {

// A notice about the finished run, only while the application is in the
// background.
void notifyUser(ExportNotices* notices, const std::string& title, const std::string& body) {
    if (!notices || notices->applicationActive()) return;
    notices->post(title, body);
}

void notifyFinished(ExportNotices* notices, const std::vector<std::filesystem::path>& files) {
    if (files.size() < 2) {
        notifyUser(notices, "Export finished", files.empty() ? std::string() : files.front().filename().string());
        return;
    }
    std::string names;
    for (const auto& f : files) names += (names.empty() ? "" : ", ") + f.filename().string();
    notifyUser(notices, "Exported " + std::to_string(files.size()) + " files", names);
}

ExportState running(double progress, std::optional<double> remaining) {
    return ExportState{ExportState::Running{progress, remaining}};
}

// Each job's share of a run's work, as much as it draws and encodes: a
// 4K movie beside a GIF of the same range is nearly all of the run, a poster
// one frame of it. At least one frame's worth each, so every job moves.
std::vector<double> exportJobShares(const std::vector<Exports::ExportJob>& jobs, double length) {
    std::vector<double> shares;
    for (const auto& job : jobs) shares.push_back(std::max(ExportWork::of(job.options, job.url, length), 1.0));
    return shares;
}

}  // namespace

double Exports::exportNow() const {
    if (services_.clock) return services_.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Exports::startExport(const std::optional<TextSet>& only) {
    if (!model_.footage()) return;
    // A second run would lose the first one's exporter, so it could never be stopped.
    if (std::holds_alternative<ExportState::Running>(exportState().value)) return;
    model_.tasks().keep(startExportTask(only, model_.tasks().token()));
}

ostrel::Task<> Exports::startExportTask(std::optional<TextSet> only, ostrel::CancelToken token) {
    const bool titlesKept = co_await confirmStandInTitles(token);
    if (!titlesKept) co_return;

    const bool batch = exportMode() == ExportMode::batch;
    const TextSet chosenSet = batchPresets();
    Texts chosen;
    for (const ExportPresetSpec& row : ExportPresetSpec::all())
        if (chosenSet.contains(row.id)) chosen.push_back(row.id);
    std::vector<size_t> selected;
    for (size_t i = 0; i < chosen.size(); ++i)
        if (!only || only->contains(chosen[i])) selected.push_back(i);

    std::optional<Texts> asked;
    if (batch) {
        asked.emplace();
        for (size_t i : selected) asked->push_back(chosen[i]);
    }
    const auto leaveOut = co_await confirmPreviewLength(asked, token);
    if (!leaveOut || !model_.footage()) co_return;

    std::vector<ExportJob> jobs;
    Texts keptIDs;
    if (batch) {
        const std::vector<ExportJob> all = batchJobs();
        for (size_t i : selected) {
            if (leaveOut->contains(chosen[i]) || i >= all.size()) continue;
            jobs.push_back(all[i]);
            keptIDs.push_back(chosen[i]);
        }
    } else {
        jobs.push_back({exportURL().value_or(defaultExportURL()), baseOptions(), std::string()});
    }
    if (jobs.empty()) co_return;
    // Written over a file the project reads, the render would replace it: refused before the replace question.
    for (const auto& job : jobs) {
        const auto apart = ostrel::checkOutputIsNotInput(*model_.footage(), job.options, job.url);
        if (apart.ok()) continue;
        setExportState(ExportState{ExportState::Failed{AppModel::friendly(Failure{apart.error()})}});
        model_.window().setShowExportResult(model_.window().mode() != AppMode::share);
        co_return;
    }

    Paths urls;
    for (const auto& job : jobs) urls.push_back(job.url);
    const bool replacing = co_await confirmReplacing(urls, token);
    if (!replacing) co_return;
    // Another run may have started while a question was up; its exporter must stay reachable.
    if (!model_.footage() || std::holds_alternative<ExportState::Running>(exportState().value)) co_return;
    saveExportSettings();

    setExportJobIDs(batch ? keptIDs : Texts{});
    setExportJobIndex(0);
    setExportJobProgress(0);
    setExportFailedIDs({});
    stopRequested_ = false;
    setExportedFiles({});
    setExportState(running(0, std::nullopt));
    pauseForExport(model_.query(), model_.transport(), model_.motion());
    model_.window().setShowExportResult(false);
    model_.window().setShowExport(false);
    if (services_.notices) services_.notices->prepare();

    auto run = std::make_shared<ExportRunState>();
    run->jobs = std::move(jobs);
    run->footage = *model_.footage();
    run->start = exportNow();
    exportRun_ = run;
    model_.tasks().keep(exportRunTask(run));
}

ostrel::Task<> Exports::exportRunTask(std::shared_ptr<ExportRunState> run) {
    const ostrel::CancelToken token = model_.tasks().token();
    co_await ostrel::sleep(model_.scheduler(), token, 0);
    const size_t count = run->jobs.size();
    const std::vector<double> shares = exportJobShares(run->jobs, model_.query().cardTiming().total());
    double allShares = 0;
    for (double share : shares) allShares += share;
    double sharesDone = 0;
    for (size_t index = 0; index < count; ++index) {
        if (stopRequested_) {
            setExportState(ExportState{ExportState::Idle{}});
            endExportRun(run);
            co_return;
        }
        const ExportJob& job = run->jobs[index];
        std::error_code ignored;
        std::filesystem::create_directories(job.url.parent_path(), ignored);
        exporter_ = std::make_shared<ostrel::Exporter>();
        if (count == 1)
            setExportLabel(std::nullopt);
        else
            setExportLabel(std::to_string(index + 1) + " of " + std::to_string(count) + " \u00B7 " + job.name);
        setExportJobIndex(int64_t(index));
        setExportJobProgress(0);

        if (!services_.runner) services_.runner = makeThreadExportRunner();
        // Reports may come after the window has gone: the token says so.
        auto progress = [this, token, run, share = shares[index], sharesDone, allShares](double p) {
            if (token.isCancelled() || exportRun_ != run) return;
            if (!std::holds_alternative<ExportState::Running>(exportState().value)) return;
            setExportJobProgress(p);
            const double q = (sharesDone + p * share) / allShares;
            const double t = exportNow() - run->start;
            setExportState(ExportState{exportRunning(q, t)});
        };
        // A window that goes stops its export.
        const uint64_t stopOnCancel = token.onCancel([job = exporter_] { job->cancel(); });
        const ExportRunner::Outcome outcome =
            co_await services_.runner->run(exporter_, run->footage, job.url, job.options, std::move(progress), token);
        token.forget(stopOnCancel);
        if (!exportJobEnded(run, index, outcome)) co_return;
        sharesDone += shares[index];
    }
    exportRunFinished(run);
}

bool Exports::exportJobEnded(const std::shared_ptr<ExportRunState>& run, size_t index,
                             const ExportRunner::Outcome& outcome) {
    const ExportJob& job = run->jobs[index];
    if (outcome.ok()) {
        Paths files = exportedFiles();
        files.push_back(job.url);
        setExportedFiles(files);
    } else if (outcome.error().kind == ostrel::ExportError::Kind::cancelled) {
        setExportState(ExportState{ExportState::Idle{}});
        endExportRun(run);
        return false;
    } else {
        // A writer that failed over the chosen folder says so, not "check there's free space".
        std::optional<std::string> why;
        if (outcome.error().kind == ostrel::ExportError::Kind::writer)
            why = SaveFolders::sentence(SaveFolders::problemOf(job.url), job.url);
        run->failures.emplace_back(job.name, why ? *why : AppModel::friendly(Failure{outcome.error()}));
        const Texts ids = exportJobIDs();
        if (index < ids.size()) {
            TextSet failed = exportFailedIDs();
            failed.insert(ids[index]);
            setExportFailedIDs(failed);
        }
    }
    return true;
}

void Exports::exportRunFinished(const std::shared_ptr<ExportRunState>& run) {
    const size_t count = run->jobs.size();
    setExportJobIndex(int64_t(count));
    setExportLabel(std::nullopt);
    const bool show = model_.window().mode() != AppMode::share;
    if (!run->failures.empty()) {
        std::string text = run->failures.front().second;
        if (count != 1) {
            std::string names;
            for (const auto& f : run->failures) names += (names.empty() ? "" : ", ") + f.first;
            text = "Saved " + std::to_string(exportedFiles().size()) + " of " + std::to_string(count) + ". " + names +
                   " didn't export: " + text;
        }
        setExportState(ExportState{ExportState::Failed{text}});
        model_.window().setShowExportResult(show);
        notifyUser(services_.notices, "Export didn't finish", text);
    } else {
        setExportState(ExportState{ExportState::Done{run->jobs.front().url, exportNow() - run->start}});
        model_.window().setShowExportResult(show);
        notifyFinished(services_.notices, exportedFiles());
    }
    endExportRun(run);
}

void Exports::endExportRun(const std::shared_ptr<ExportRunState>& run) {
    setExportLabel(std::nullopt);
    exporter_.reset();
    run->ended = true;
    auto waiters = std::move(run->waiters);
    run->waiters.clear();
    for (auto& w : waiters) w();
    ostrel::HeapTrim::shared().soon();  // an export's renderers, encoder and decoders freed a great deal
}

ostrel::Task<> Exports::stopExport(double atMost, ostrel::CancelToken token) {
    stopRequested_ = true;
    if (exporter_) exporter_->cancel();
    const auto run = exportRun_;
    if (!run || run->ended) co_return;
    // Kept here: a window that goes may end this wait after the feature itself is gone.
    Scheduler& scheduler = model_.scheduler();
    // The wait ends with the run, at the limit, or with the window.
    const ostrel::CancelToken waiting = model_.tasks().token().child();
    const uint64_t link = token.onCancel([waiting] { waiting.cancel(); });
    const TaskHandle limit = model_.later(atMost, [waiting] { waiting.cancel(); });
    auto ended = [run](std::function<void()> answer) { run->waiters.push_back(std::move(answer)); };
    bool cut = false;
    try {
        co_await ostrel::answered(waiting, ended);
    } catch (const ostrel::Cancelled&) {
        cut = true;
    }
    limit.cancel();
    token.forget(link);
    waiting.cancel();  // lets the window's token forget this one
    // Out of the cancel (a tear-down, the limit), never inside it.
    if (cut) co_await ostrel::sleep(scheduler, token, 0);
    token.check();
}

void Exports::resetExport() {
    if (std::holds_alternative<ExportState::Running>(exportState().value)) return;
    setExportState(ExportState{ExportState::Idle{}});
    model_.window().setShowExportResult(false);
}

void Exports::retryExport() {
    const TextSet failed = exportFailedIDs();
    resetExport();
    if (exportMode() == ExportMode::batch && !failed.empty())
        startExport(failed);
    else
        startExport(std::nullopt);
}

}  // namespace nimbalo

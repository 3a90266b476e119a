// Running a window's exports: the questions first, then one job after
// another, each through its own exporter off the interface thread, with
// progress, an estimate of the time left, a summary and a notice.
#include <chrono>
#include <system_error>

#include "NimbaloApp/editing/ExportPresets.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/export/ExportInputs.h"

namespace nimbalo {

struct AppModel::ExportRunState {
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

}  // namespace

double AppModel::exportNow() const {
    if (exportServices.clock) return exportServices.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void AppModel::startExport(const std::optional<TextSet>& only) {
    if (!footage()) return;
    // A second run would lose the first one's exporter, so it could never be stopped.
    if (std::holds_alternative<ExportState::Running>(exportState().value)) return;
    if (!confirmStandInTitles()) return;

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
    const auto leaveOut = confirmPreviewLength(asked);
    if (!leaveOut) return;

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
    if (jobs.empty()) return;
    // Written over a file the project reads, the render would replace it: refused before the replace question.
    for (const auto& job : jobs) {
        const auto apart = ostrel::checkOutputIsNotInput(*footage(), job.options, job.url);
        if (apart.ok()) continue;
        setExportState(ExportState{ExportState::Failed{friendly(Failure{apart.error()})}});
        window().setShowExportResult(window().mode() != AppMode::share);
        return;
    }

    Paths urls;
    for (const auto& job : jobs) urls.push_back(job.url);
    if (!confirmReplacing(urls)) return;
    saveExportSettings();

    setExportJobIDs(batch ? keptIDs : Texts{});
    setExportJobIndex(0);
    setExportJobProgress(0);
    setExportFailedIDs({});
    exportStopRequested = false;
    setExportedFiles({});
    setExportState(running(0, std::nullopt));
    window().setShowExportResult(false);
    window().setShowExport(false);
    if (exportServices.notices) exportServices.notices->prepare();

    auto run = std::make_shared<ExportRunState>();
    run->jobs = std::move(jobs);
    run->footage = *footage();
    run->start = exportNow();
    exportRun_ = run;
    tasks_.keep(exportRunTask(run));
}

ostrel::Task<> AppModel::exportRunTask(std::shared_ptr<ExportRunState> run) {
    const ostrel::CancelToken token = tasks_.token();
    co_await ostrel::sleep(*scheduler_, token, 0);
    const size_t count = run->jobs.size();
    for (size_t index = 0; index < count; ++index) {
        if (exportStopRequested) {
            setExportState(ExportState{ExportState::Idle{}});
            endExportRun(run);
            co_return;
        }
        const ExportJob& job = run->jobs[index];
        std::error_code ignored;
        std::filesystem::create_directories(job.url.parent_path(), ignored);
        exporter = std::make_shared<ostrel::Exporter>();
        if (count == 1)
            setExportLabel(std::nullopt);
        else
            setExportLabel(std::to_string(index + 1) + " of " + std::to_string(count) + " \u00B7 " + job.name);
        setExportJobIndex(int64_t(index));
        setExportJobProgress(0);

        if (!exportServices.runner) exportServices.runner = makeThreadExportRunner();
        // Reports may come after the window has gone: the token says so.
        auto progress = [this, token, run, index, count](double p) {
            if (token.isCancelled() || exportRun_ != run) return;
            if (!std::holds_alternative<ExportState::Running>(exportState().value)) return;
            setExportJobProgress(p);
            const double q = (p + double(index)) / double(count);
            const double t = exportNow() - run->start;
            setExportState(ExportState{exportRunning(q, t)});
        };
        // A window that goes stops its export.
        const uint64_t stopOnCancel = token.onCancel([job = exporter] { job->cancel(); });
        auto exportingStart = [&](std::function<void(ExportRunner::Outcome)> answer) {
            exportServices.runner->run(exporter, run->footage, job.url, job.options, std::move(progress),
                                       std::move(answer));
        };
        const ExportRunner::Outcome outcome = co_await ostrel::answered<ExportRunner::Outcome>(token, exportingStart);
        token.forget(stopOnCancel);
        if (!exportJobEnded(run, index, outcome)) co_return;
    }
    exportRunFinished(run);
}

bool AppModel::exportJobEnded(const std::shared_ptr<ExportRunState>& run, size_t index,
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
        run->failures.emplace_back(job.name, friendly(Failure{outcome.error()}));
        const Texts ids = exportJobIDs();
        if (index < ids.size()) {
            TextSet failed = exportFailedIDs();
            failed.insert(ids[index]);
            setExportFailedIDs(failed);
        }
    }
    return true;
}

void AppModel::exportRunFinished(const std::shared_ptr<ExportRunState>& run) {
    const size_t count = run->jobs.size();
    setExportJobIndex(int64_t(count));
    setExportLabel(std::nullopt);
    const bool show = window().mode() != AppMode::share;
    if (!run->failures.empty()) {
        std::string text = run->failures.front().second;
        if (count != 1) {
            std::string names;
            for (const auto& f : run->failures) names += (names.empty() ? "" : ", ") + f.first;
            text = "Saved " + std::to_string(exportedFiles().size()) + " of " + std::to_string(count) + ". " + names +
                   " didn't export: " + text;
        }
        setExportState(ExportState{ExportState::Failed{text}});
        window().setShowExportResult(show);
        notifyUser(exportServices.notices, "Export didn't finish", text);
    } else {
        setExportState(ExportState{ExportState::Done{run->jobs.front().url, exportNow() - run->start}});
        window().setShowExportResult(show);
        notifyFinished(exportServices.notices, exportedFiles());
    }
    endExportRun(run);
}

void AppModel::endExportRun(const std::shared_ptr<ExportRunState>& run) {
    setExportLabel(std::nullopt);
    exporter.reset();
    run->ended = true;
    auto waiters = std::move(run->waiters);
    run->waiters.clear();
    for (auto& w : waiters) w();
}

void AppModel::stopExportAndWait(double atMost, std::function<void()> done) {
    exportStopRequested = true;
    if (exporter) exporter->cancel();
    const auto run = exportRun_;
    if (!run || run->ended) {
        done();
        return;
    }
    finished(
        atMost, [run](std::function<void()> ended) { run->waiters.push_back(std::move(ended)); }, std::move(done));
}

void AppModel::finished(double within, const std::function<void(std::function<void()>)>& job,
                        std::function<void()> done) {
    tasks_.keep(finishedTask(within, job, std::move(done)));
}

ostrel::Task<> AppModel::finishedTask(double within, std::function<void(std::function<void()>)> job,
                                      std::function<void()> done) {
    // Whichever ends first answers; the await takes the first answer only.
    TaskHandle limit;
    auto waitingStart = [&](std::function<void(bool)> answer) {
        auto ended = [answer = std::move(answer)] { answer(true); };
        limit = later(within, ended);
        job(ended);
    };
    co_await ostrel::answered<bool>(tasks_.token(), waitingStart);
    limit.cancel();
    done();
}

void AppModel::resetExport() {
    if (std::holds_alternative<ExportState::Running>(exportState().value)) return;
    setExportState(ExportState{ExportState::Idle{}});
    window().setShowExportResult(false);
}

void AppModel::retryExport() {
    const TextSet failed = exportFailedIDs();
    resetExport();
    if (exportMode() == ExportMode::batch && !failed.empty())
        startExport(failed);
    else
        startExport(std::nullopt);
}

}  // namespace nimbalo

// An agent's export: no questions, refusals instead, then one job through
// the window's export state.
#include <charconv>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <system_error>

#include "NimbaloApp/editing/exports/ExportPause.h"
#include "NimbaloApp/editing/exports/Exports.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

// Shortest text that reads back as the same number, whatever the locale.
std::string secondsText(double seconds) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, seconds);
    return std::string(buf, r.ptr);
}

std::string refusalText(Exports::AgentExportRefusal::Kind kind, const Exports::Texts& texts, double seconds) {
    using Kind = Exports::AgentExportRefusal::Kind;
    switch (kind) {
        case Kind::noVideo: return "There is no video in this window to export.";
        case Kind::busy: return "An export is already running in this window. Wait for it to finish.";
        case Kind::previewLength:
            return "An App Store preview must be 15 to 30 seconds long; this video is " + secondsText(seconds) +
                   " seconds.";
        case Kind::standIns: {
            std::string list;
            for (const auto& t : texts) list += (list.empty() ? "\u201C" : ", \u201C") + t + "\u201D";
            return "Titles still hold their stand-in words: " + list + ". Change or remove them first.";
        }
    }
    return {};
}

}  // namespace

Exports::AgentExportRefusal::AgentExportRefusal(Kind kind, Texts texts, double seconds)
    : kind_(kind), texts_(std::move(texts)), seconds_(seconds), text_(refusalText(kind, texts_, seconds)) {}

Exports::AgentExportRefusal Exports::AgentExportRefusal::standIns(Texts texts) {
    return {Kind::standIns, std::move(texts), 0};
}
Exports::AgentExportRefusal Exports::AgentExportRefusal::previewLength(double seconds) {
    return {Kind::previewLength, {}, seconds};
}
Exports::AgentExportRefusal Exports::AgentExportRefusal::busy() { return {Kind::busy, {}, 0}; }
Exports::AgentExportRefusal Exports::AgentExportRefusal::noVideo() { return {Kind::noVideo, {}, 0}; }

ostrel::ExportOptions Exports::agentExportBegun(const Path& to,
                                                const std::function<void(ostrel::ExportOptions&)>& adjust) {
    if (!model_.footage()) throw AgentExportRefusal::noVideo();
    if (std::holds_alternative<ExportState::Running>(exportState().value)) throw AgentExportRefusal::busy();
    if (const auto standIns = standInTitles(); !standIns.empty()) {
        Texts texts;
        for (const auto& t : standIns) texts.push_back(t.text);
        throw AgentExportRefusal::standIns(std::move(texts));
    }
    ostrel::ExportOptions options = baseOptions();
    options.stillTime.reset();
    options.kind = ostrel::outputKind(to);
    if (adjust) adjust(options);
    const double total = model_.query().cardTiming().total();
    if (ostrel::isAppStore(options.aspect) && !ostrel::AppStorePreviewLengths::contains(total))
        throw AgentExportRefusal::previewLength(total);

    std::error_code ignored;
    std::filesystem::create_directories(to.parent_path(), ignored);
    exporter_ = std::make_shared<ostrel::Exporter>();
    // The last batch's job fields would otherwise still describe this run.
    setExportJobIDs({});
    setExportFailedIDs({});
    setExportLabel(std::nullopt);
    setExportJobIndex(0);
    setExportJobProgress(0);
    setExportedFiles({});
    setExportState(ExportState{ExportState::Running{0, std::nullopt}});
    pauseForExport(model_.query(), model_.transport(), model_.motion());
    model_.window().setShowExportResult(false);
    if (!services_.runner) services_.runner = makeThreadExportRunner();
    return options;
}

ostrel::Task<ostrel::ExportStats> Exports::agentExported(Path to, std::function<void(ostrel::ExportOptions&)> adjust,
                                                         ostrel::CancelToken token) {
    ostrel::ExportOptions options = agentExportBegun(to, adjust);
    // The export is the window's: it runs on when the agent stops waiting.
    ostrel::Task<ostrel::ExportStats> running = agentExportTask(to, std::move(options), exportNow());
    ostrel::Task<ostrel::ExportStats> kept = ostrel::keptBy(model_.tasks(), std::move(running), std::move(token));
    co_return co_await std::move(kept);
}

ostrel::Task<ostrel::ExportStats> Exports::agentExportTask(Path to, ostrel::ExportOptions options, double start) {
    const ostrel::CancelToken token = model_.tasks().token();
    // Reports may come after the window has gone: the token says so.
    auto progress = [this, token, start](double p) {
        if (token.isCancelled() || !std::holds_alternative<ExportState::Running>(exportState().value)) return;
        setExportState(ExportState{exportRunning(p, exportNow() - start)});
    };
    const uint64_t stopOnCancel = token.onCancel([job = exporter_] { job->cancel(); });
    const ExportRunner::Outcome outcome =
        co_await services_.runner->run(exporter_, *model_.footage(), to, std::move(options), std::move(progress), token);
    token.forget(stopOnCancel);
    exporter_.reset();
    if (outcome.ok()) {
        setExportedFiles({to});
        setExportState(ExportState{ExportState::Done{to, exportNow() - start}});
        co_return ostrel::ExportStats(*outcome);
    }
    if (outcome.error().kind == ostrel::ExportError::Kind::cancelled)
        setExportState(ExportState{ExportState::Idle{}});
    else
        setExportState(ExportState{ExportState::Failed{AppModel::friendly(Failure{outcome.error()})}});
    throw ostrel::ExportError(outcome.error());
}

}  // namespace nimbalo

// An agent's export: no questions, refusals instead, then one job through
// the window's export state.
#include <charconv>
#include <system_error>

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

void Exports::agentExport(const Path& to, const std::function<void(ostrel::ExportOptions&)>& adjust,
                          AgentExportDone done) {
    auto refuse = [&](AgentExportRefusal r) { done(std::nullopt, std::make_exception_ptr(std::move(r))); };
    if (!model_.footage()) return refuse(AgentExportRefusal::noVideo());
    if (std::holds_alternative<ExportState::Running>(exportState().value)) return refuse(AgentExportRefusal::busy());
    if (const auto standIns = standInTitles(); !standIns.empty()) {
        Texts texts;
        for (const auto& t : standIns) texts.push_back(t.text);
        return refuse(AgentExportRefusal::standIns(std::move(texts)));
    }
    ostrel::ExportOptions options = baseOptions();
    options.stillTime.reset();
    options.kind = ostrel::outputKind(to);
    if (adjust) adjust(options);
    const double total = model_.preview().cardTiming().total();
    if (ostrel::isAppStore(options.aspect) && !ostrel::AppStorePreviewLengths::contains(total))
        return refuse(AgentExportRefusal::previewLength(total));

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
    model_.window().setShowExportResult(false);
    const double start = exportNow();
    if (!services_.runner) services_.runner = makeThreadExportRunner();
    model_.tasks().keep(agentExportTask(to, std::move(options), start, std::move(done)));
}

ostrel::Task<> Exports::agentExportTask(Path to, ostrel::ExportOptions options, double start, AgentExportDone done) {
    const ostrel::CancelToken token = model_.tasks().token();
    // Reports may come after the window has gone: the token says so.
    auto progress = [this, token, start](double p) {
        if (token.isCancelled() || !std::holds_alternative<ExportState::Running>(exportState().value)) return;
        setExportState(ExportState{exportRunning(p, exportNow() - start)});
    };
    const uint64_t stopOnCancel = token.onCancel([job = exporter_] { job->cancel(); });
    auto exportingStart = [&](std::function<void(ExportRunner::Outcome)> answer) {
        services_.runner->run(exporter_, *model_.footage(), to, std::move(options), std::move(progress),
                              std::move(answer));
    };
    const ExportRunner::Outcome outcome = co_await ostrel::answered<ExportRunner::Outcome>(token, exportingStart);
    token.forget(stopOnCancel);
    exporter_.reset();
    if (outcome.ok()) {
        setExportedFiles({to});
        setExportState(ExportState{ExportState::Done{to, exportNow() - start}});
        done(*outcome, nullptr);
        co_return;
    }
    if (outcome.error().kind == ostrel::ExportError::Kind::cancelled)
        setExportState(ExportState{ExportState::Idle{}});
    else
        setExportState(ExportState{ExportState::Failed{AppModel::friendly(Failure{outcome.error()})}});
    done(std::nullopt, std::make_exception_ptr(outcome.error()));
}

}  // namespace nimbalo

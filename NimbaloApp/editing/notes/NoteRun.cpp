#include <algorithm>
#include <cstdlib>

#include "NimbaloApp/editing/exports/Exports.h"
#include "NimbaloApp/editing/notes/NoteSession.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/agentlink/AgentLink.h"
#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/platform/TextUnits.h"

namespace nimbalo {

namespace {

using ostrel::json::Value;

std::string lastLine(const std::string& text) {
    std::string last;
    size_t from = 0;
    while (from <= text.size()) {
        size_t nl = text.find('\n', from);
        if (nl == std::string::npos) nl = text.size();
        const std::string line = ostrel::TextUnits::trimmed(text.substr(from, nl - from));
        if (!line.empty()) last = line;
        from = nl + 1;
    }
    return last;
}

}  // namespace

std::string NoteSession::doing(const std::string& raw, const Value& input) {
    std::string name = raw;
    const std::string prefix = "mcp__trevanta__";
    for (size_t at; (at = name.find(prefix)) != std::string::npos;) name.erase(at, prefix.size());
    std::string suffix;
    if (input.is_object())
        for (const char* key : {"time", "at", "start"}) {
            const auto it = input.find(key);
            if (it != input.end() && it->is_number()) {
                const double t = it->get<double>();
                if (std::isfinite(t)) suffix = " at " + ostrel::NumText::formatTime(t);
                break;
            }
        }
    const auto* tool = ostrel::AgentVocabulary::named(name);
    if (!tool || tool->use.doing.text.empty()) return "Working";
    return std::string(tool->use.doing.text) + (tool->use.doing.moment ? suffix : "");
}

void NoteSession::run(const ostrel::Uuid& id, bool another) {
    const auto claudePath = claude();
    const auto server = tools();
    if (!claudePath || !server) return;
    if (!note(id)) return;
    model_.checkpoint();
    model_.sealAgentGroup();
    const int64_t before = model_.historyPosition();
    change(id, [&](CutNote& n) {
        n.state = NoteState::working;
        n.status = "Reading the note";
        n.undone = false;
        n.take.reset();
        n.historyBefore = before;
        n.historyAfter.reset();
    });
    setShowing(id);
    model_.window().setShowInspector(true);
    model_.window().setInspectorTab(InspectorTab::notes);
    const CutNote current = *note(id);
    if (!befores_.count(id) && model_.footage()) {
        const auto size = exports_.outputSize();
        const auto [w, h] = pictureSize(size.width, size.height);
        befores_[id] = NoteBeforeJob{*model_.footage(), exports_.baseOptions(),
                                     model_.query().outputTime(current.pin), w, h};
    }
    const std::string project = "live:" + model_.agentID();
    const Path file = toolsPath(model_.agentID());
    const Path socket = ostrel::AgentLink::socketURL(ostrel::AgentLink::mainBundleID);
    if (!ostrel::SafeFs::writeAtomic(file, toolsFile(*server, socket, project))) {
        finish(id, NoteState::failed, kNoToolsFile);
        return;
    }
    const uint64_t ticket = newRun();
    scope_.keep(start(ticket, id, message(current, another), arguments(file), project));
}

ostrel::Task<> NoteSession::start(uint64_t ticket, ostrel::Uuid id, std::string text, std::vector<std::string> args,
                                  std::string project) {
    const auto token = scope_.token();
    const auto server = tools();
    const auto claudePath = claude();
    if (!server || !claudePath) co_return;
    const Path socket = ostrel::AgentLink::socketURL(ostrel::AgentLink::mainBundleID);
    const auto description = co_await cli().describe(*server, socket, project, token);
    if (run_ != ticket) co_return;
    const CutNote* n = note(id);
    if (!n || n->state != NoteState::working) co_return;
    if (description) text = withDescription(std::move(text), *description);
    args.insert(args.begin(), {"-p", std::move(text)});
    launch(*claudePath, std::move(args), id, ticket);
}

void NoteSession::launch(const Path& claudePath, std::vector<std::string> args, const ostrel::Uuid& id,
                         uint64_t ticket) {
    auto spec = ostrel::ProcessSpec::of(claudePath.string(), std::move(args));
    spec.workingFolder = folder().string();
    spec.timeLimit = kToolLimit;
    spec.keep = size_t(1) << 20;
    const char* path = std::getenv("PATH");
    spec.environment.emplace_back("PATH", claudePath.parent_path().string() + ":/opt/homebrew/bin:/usr/local/bin:" +
                                              (path && *path ? path : "/usr/bin:/bin"));
    buffer_.clear();
    skipping_ = false;
    // The tool may end after the session: its callbacks go quiet with the scope.
    auto chunk = [this, token = scope_.token(), id, ticket](const std::string& bytes) {
        if (token.isCancelled() || run_ != ticket || bytes.empty()) return;
        read(bytes, id);
    };
    // The run's own pointer, so a late end of an older tool clears nothing.
    auto runSlot = std::make_shared<AgentToolRun*>(nullptr);
    auto end = [this, token = scope_.token(), id, ticket, runSlot](const ostrel::ProcessResult& result) {
        if (token.isCancelled()) return;
        ended(result, id, ticket, *runSlot);
    };
    std::string why;
    auto started = cli().start(spec, chunk, end, why);
    if (!started) {
        finish(id, NoteState::failed, "Couldn't start Claude Code: " + why);
        return;
    }
    *runSlot = started.get();
    process_ = std::move(started);
}

void NoteSession::read(const std::string& chunk, const ostrel::Uuid& id) {
    size_t from = 0;
    while (true) {
        const size_t nl = chunk.find('\n', from);
        if (nl == std::string::npos) break;
        if (!skipping_) {
            buffer_.append(chunk, from, nl - from);
            std::string line = std::move(buffer_);
            buffer_.clear();
            readLine(line, id);
        }
        skipping_ = false;
        from = nl + 1;
    }
    if (skipping_) return;
    buffer_.append(chunk, from, std::string::npos);
    if (buffer_.size() > kMaxLine) {
        // An over-long line is skipped up to its line feed.
        buffer_.clear();
        skipping_ = true;
    }
}

void NoteSession::readLine(const std::string& line, const ostrel::Uuid& id) {
    if (line.empty()) return;
    Value event = Value::parse(line, nullptr, false);
    if (event.is_discarded() || !event.is_object()) return;
    handle(event, id);
}

void NoteSession::handle(const Value& event, const ostrel::Uuid& id) {
    if (!note(id)) return;
    if (const auto it = event.find("session_id"); it != event.end() && it->is_string()) {
        const std::string sid = it->get<std::string>();
        if (plainToken(sid)) sessionID_ = sid;
    }
    const auto type = event.find("type");
    if (type == event.end() || !type->is_string()) return;
    const std::string kind = type->get<std::string>();
    if (kind == "assistant") {
        const auto message = event.find("message");
        if (message == event.end() || !message->is_object()) return;
        const auto content = message->find("content");
        if (content == message->end() || !content->is_array()) return;
        std::optional<std::string> label;
        for (const auto& item : *content) {
            if (!item.is_object()) continue;
            const auto t = item.find("type");
            if (t == item.end() || !t->is_string() || t->get<std::string>() != "tool_use") continue;
            const auto name = item.find("name");
            if (name == item.end() || !name->is_string()) continue;
            const auto input = item.find("input");
            label = doing(name->get<std::string>(),
                          input != item.end() && input->is_object() ? *input : Value::object());
        }
        if (label) change(id, [&](CutNote& n) { n.status = *label; });
    } else if (kind == "result") {
        const auto err = event.find("is_error");
        const bool failed = err != event.end() && err->is_boolean() && err->get<bool>();
        const auto result = event.find("result");
        std::string text = result != event.end() && result->is_string()
                               ? ostrel::TextUnits::trimmed(result->get<std::string>())
                               : std::string();
        if (text.empty()) text = failed ? "It couldn't finish." : "Done.";
        finish(id, failed ? NoteState::failed : NoteState::done, text);
    }
}

void NoteSession::ended(const ostrel::ProcessResult& result, const ostrel::Uuid& id, uint64_t ticket,
                        AgentToolRun* endedRun) {
    std::unique_ptr<AgentToolRun> done;
    if (process_ && process_.get() == endedRun) done = std::move(process_);
    if (run_ != ticket) {
        if (done) model_.later(0, [keep = std::shared_ptr<AgentToolRun>(std::move(done))] {});
        return;
    }
    // A last line without its line feed still counts.
    if (!buffer_.empty() && !skipping_) {
        std::string line = std::move(buffer_);
        buffer_.clear();
        readLine(line, id);
    }
    // The run object goes after this callback has returned.
    if (done) model_.later(0, [keep = std::shared_ptr<AgentToolRun>(std::move(done))] {});
    const CutNote* n = note(id);
    if (!n || n->state != NoteState::working) return;
    const bool signalled = result.signal != 0 && !result.timedOut;
    std::string log = "exit " + std::to_string(result.exit) + ", reason " + (result.signal != 0 ? "2" : "1") +
                      "\n" + result.err + "\n--- unread output ---\n" + buffer_;
    (void)ostrel::SafeFs::writeAtomic(folder() / "last-failure.log", log);
    std::string text;
    if (result.timedOut)
        text = kTooLong;
    else if (signalled)
        text = kStopped;
    else {
        text = lastLine(result.err);
        if (text.empty())
            text = "Claude Code stopped before finishing (exit " + std::to_string(result.exit) + ").";
    }
    finish(id, signalled ? NoteState::stopped : NoteState::failed, text);
}

}  // namespace nimbalo

#include "NimbaloApp/editing/notes/AgentCli.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/TextUnits.h"

namespace nimbalo {

namespace agent_cli {

using ostrel::json::Value;

std::string describeRequests(const std::string& project) {
    Value init = {{"jsonrpc", "2.0"},
                  {"id", 1},
                  {"method", "initialize"},
                  {"params",
                   {{"protocolVersion", "2024-11-05"},
                    {"capabilities", Value::object()},
                    {"clientInfo", {{"name", "Trevanta"}, {"version", "1"}}}}}};
    Value call = {{"jsonrpc", "2.0"},
                  {"id", 2},
                  {"method", "tools/call"},
                  {"params",
                   {{"name", std::string(ostrel::AgentVocabulary::tool(ostrel::AgentToolId::describeProject).name)},
                    {"arguments", {{"project", project}}}}}};
    return init.dump() + "\n" + call.dump() + "\n";
}

std::optional<std::optional<std::string>> describeReply(const std::string& line) {
    const Value reply = Value::parse(line, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) return std::nullopt;
    const auto id = reply.find("id");
    if (id == reply.end() || !id->is_number() || id->get<double>() != 2.0) return std::nullopt;
    const auto result = reply.find("result");
    if (result == reply.end() || !result->is_object()) return std::optional<std::string>();
    if (const auto err = result->find("isError"); err != result->end() && err->is_boolean() && err->get<bool>())
        return std::optional<std::string>();
    const auto content = result->find("content");
    if (content == result->end() || !content->is_array()) return std::optional<std::string>();
    for (const auto& item : *content) {
        if (!item.is_object()) continue;
        const auto type = item.find("type");
        if (type == item.end() || !type->is_string() || type->get<std::string>() != "text") continue;
        const auto text = item.find("text");
        if (text == item.end() || !text->is_string()) return std::optional<std::string>();
        return std::optional<std::string>(text->get<std::string>());
    }
    return std::optional<std::string>();
}

std::vector<std::filesystem::path> candidates(const std::string& home, const char* override) {
    std::vector<std::filesystem::path> out;
    if (override && *override) out.emplace_back(override);
    if (!home.empty()) {
        out.emplace_back(home + "/.local/bin/claude");
        out.emplace_back(home + "/.claude/local/claude");
    }
    out.emplace_back("/opt/homebrew/bin/claude");
    out.emplace_back("/usr/local/bin/claude");
    return out;
}

bool isExecutableFile(const std::filesystem::path& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::filesystem::path> firstExecutable(const std::vector<std::filesystem::path>& paths) {
    for (const auto& p : paths)
        if (isExecutableFile(p)) return p;
    return std::nullopt;
}

std::optional<std::filesystem::path> fromShell(const std::string& output) {
    const std::string path = ostrel::TextUnits::trimmed(output);
    if (path.empty() || path[0] != '/' || path.find('\n') != std::string::npos) return std::nullopt;
    if (!isExecutableFile(path)) return std::nullopt;
    return std::filesystem::path(path);
}

std::string searchShell(const char* shell) {
    if (shell && shell[0] == '/' && isExecutableFile(shell)) return shell;
    return "/bin/sh";
}

}  // namespace agent_cli

namespace {

class ProcessRun final : public AgentToolRun {
public:
    explicit ProcessRun(ostrel::Scheduler& scheduler) : process(scheduler) {}
    bool running() const override { return process.running(); }
    void terminate() override {
        if (process.running()) process.terminate();
    }
    ostrel::Process process;
};

class ProcessCli final : public AgentCli {
public:
    explicit ProcessCli(ostrel::Scheduler& scheduler) : scheduler_(scheduler) {}

    std::unique_ptr<AgentToolRun> start(const ostrel::ProcessSpec& spec, Chunk chunk, Ended ended,
                                    std::string& why) override {
        auto run = std::make_unique<ProcessRun>(scheduler_);
        run->process.onOutLine([chunk](const std::string& line) { chunk(line + "\n"); });
        run->process.onEnded(std::move(ended));
        if (!run->process.start(spec)) {
            why = run->process.result().startError;
            return nullptr;
        }
        return run;
    }

    ostrel::Task<std::optional<std::string>> describe(Path tools, Path socket, std::string project,
                                                      ostrel::CancelToken token) override {
        auto spec = ostrel::ProcessSpec::of(tools.string(), {});
        spec.keepInput = true;
        spec.timeLimit = agent_cli::kDescribeLimit;
        spec.environment.emplace_back("KESTRUNE_AGENT_SOCKET", socket.string());
        auto process = std::make_shared<ostrel::Process>(scheduler_);
        auto answer = std::make_shared<std::optional<std::optional<std::string>>>();
        ostrel::Process* raw = process.get();
        process->onOutLine([answer, raw](const std::string& line) {
            if (answer->has_value()) return;
            if (auto reply = agent_cli::describeReply(line)) {
                *answer = std::move(reply);
                raw->terminate();
            }
        });
        if (!process->start(spec)) co_return std::nullopt;
        process->write(agent_cli::describeRequests(project));
        try {
            co_await process->ended(token);
        } catch (const ostrel::Cancelled&) {
            process->terminate();
            throw;
        }
        if (!answer->has_value()) co_return std::nullopt;
        co_return **answer;
    }

    ostrel::Task<std::optional<Path>> findClaude(ostrel::CancelToken token) override {
        const char* home = std::getenv("HOME");
        if (auto found = agent_cli::firstExecutable(agent_cli::candidates(home ? home : "", std::getenv("KESTRUNE_CLAUDE"))))
            co_return found;
        auto spec = ostrel::ProcessSpec::of(agent_cli::searchShell(std::getenv("SHELL")), {"-lc", "command -v claude"});
        spec.timeLimit = agent_cli::kShellLimit;
        spec.keep = 64 * 1024;
        const auto result = co_await ostrel::Process::run(scheduler_, token, spec);
        if (!result.ok()) co_return std::nullopt;
        co_return agent_cli::fromShell(result.out);
    }

private:
    ostrel::Scheduler& scheduler_;
};

}  // namespace

std::unique_ptr<AgentCli> processAgentCli(ostrel::Scheduler& scheduler) { return std::make_unique<ProcessCli>(scheduler); }

}  // namespace nimbalo

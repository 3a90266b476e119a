#pragma once
// The coding agent's command-line tool and the agent server as the notes
// start them: one run of the tool with its output in chunks and its end, one
// description of the project through the agent server, and the search for
// the tool. Tests give a scripted one; the application's runs real children.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OstrelKit/platform/ProcessRunner.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

// A started tool.
class AgentToolRun {
public:
    virtual ~AgentToolRun() = default;
    virtual bool running() const = 0;
    // Ends its process group (SIGTERM, then SIGKILL).
    virtual void terminate() = 0;
};

class AgentCli {
public:
    using Path = std::filesystem::path;
    using Chunk = std::function<void(const std::string&)>;
    using Ended = std::function<void(const ostrel::ProcessResult&)>;

    virtual ~AgentCli() = default;
    // Starts the tool; `chunk` and `ended` come on the interface thread.
    // None when it could not start, with the reason in `why`.
    virtual std::unique_ptr<AgentToolRun> start(const ostrel::ProcessSpec& spec, Chunk chunk, Ended ended,
                                            std::string& why) = 0;
    // The project's description from `describe_project`, or none.
    virtual ostrel::Task<std::optional<std::string>> describe(Path tools, Path socket, std::string project,
                                                              ostrel::CancelToken token) = 0;
    // One search for the tool; none when it is not found.
    virtual ostrel::Task<std::optional<Path>> findClaude(ostrel::CancelToken token) = 0;
};

// Children started with `ostrel::Process` on the given scheduler.
std::unique_ptr<AgentCli> processAgentCli(ostrel::Scheduler& scheduler);

namespace agent_cli {

// Seconds the describe server may take, and the shell search.
inline constexpr double kDescribeLimit = 8.0;
inline constexpr double kShellLimit = 3.0;

// The two requests written to the agent server, each ending in a line feed.
std::string describeRequests(const std::string& project);
// What one line of the server's output means: not the reply (nothing yet),
// or the reply, holding the description or none.
std::optional<std::optional<std::string>> describeReply(const std::string& line);

// Where the tool may lie, in the order tried: KESTRUNE_CLAUDE, then the four
// known places under `home`.
std::vector<std::filesystem::path> candidates(const std::string& home, const char* override);
bool isExecutableFile(const std::filesystem::path& path);
// The first executable candidate.
std::optional<std::filesystem::path> firstExecutable(const std::vector<std::filesystem::path>& paths);
// The login shell's answer, trimmed, when it names an executable file.
std::optional<std::filesystem::path> fromShell(const std::string& output);
// The shell that searches: $SHELL, else /bin/sh.
std::string searchShell(const char* shell);

}  // namespace agent_cli

}  // namespace nimbalo

#pragma once
// Starting the editor for the tools that need it running: one status probe
// when it already answers, else one launch and a bounded wait for it.
#include <filesystem>
#include <string>
#include <vector>

#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "trevanta_mcp/AppLink.h"

namespace mcp {

// A program and its arguments, started to outlive the server.
struct LaunchPlan {
    std::string program;
    std::vector<std::string> args;
    bool operator==(const LaunchPlan&) const = default;
};

// What starts the editor. Throws ToolError with the system's reason when it
// could not be started.
class AppLauncher {
public:
    virtual ~AppLauncher() = default;
    virtual void launch(const LaunchPlan& plan) = 0;
    // Runs a short-lived opener to its end and answers its exit status;
    // throws ToolError when it could not start or didn't end in time.
    virtual ostrel::Task<int> run(LaunchPlan plan, ostrel::CancelToken token) = 0;
};

// The launcher of the running server: a detached child of its own session,
// and openers run on the server's scheduler.
class DetachedLauncher final : public AppLauncher {
public:
    static constexpr double kOpenerLimit = 30;
    explicit DetachedLauncher(ostrel::Scheduler& scheduler) : scheduler_(scheduler) {}
    void launch(const LaunchPlan& plan) override;
    ostrel::Task<int> run(LaunchPlan plan, ostrel::CancelToken token) override;

private:
    ostrel::Scheduler& scheduler_;
};

// How open_in_trevanta hands `path` over: to the editor beside the server
// (a running editor takes the file from a second launch, which then ends),
// else to the desktop's opener. A path starting with "-" goes as "./-…".
struct OpenPlan {
    LaunchPlan plan;
    bool waited = false;  // the opener ends, and its status tells the outcome
    bool operator==(const OpenPlan&) const = default;
};
OpenPlan openPlan(const std::filesystem::path& self, const std::string& path);

// open_in_trevanta: {"opened": path} once the file was handed over; throws
// ToolError when it could not be.
ostrel::Task<Value> openInTrevanta(AppLauncher& launcher, std::filesystem::path self, std::string path,
                                   ostrel::CancelToken token);

// The editor's executable beside the server's own (`self`, links resolved)
// when it is there, else the desktop's opener with the editor's entry.
LaunchPlan launchPlan(const std::filesystem::path& self);
// The editor's desktop entry by its whole path: the first XDG data folder
// that holds it, else where the user's own would be.
std::filesystem::path desktopEntry();

class AppStarter {
public:
    static constexpr int kAttempts = 60;
    static constexpr double kPause = 0.5;
    static constexpr int kProbeTimeout = 5;
    static constexpr const char* kNeverUp =
        "Trevanta didn't start in 30 s (or Settings › AI & MCP Server has agents off).";

    // `self` is the server's argument zero.
    AppStarter(AppLink& link, AppLauncher& launcher, ostrel::Scheduler& scheduler, ostrel::Workers& workers,
               std::filesystem::path self);

    // Returns once the editor answers a status request, starting it when
    // nothing listens. A refusal or any other link failure of the first probe
    // is thrown as it is, and nothing is started; throws ToolError when it
    // never answers.
    ostrel::Task<> ensureKestruneRunning(std::string agent, ostrel::CancelToken token);

    AppLauncher& launcher() { return launcher_; }
    const std::filesystem::path& self() const { return self_; }

private:
    // Throws what the link throws.
    ostrel::Task<> probe(std::string agent, ostrel::CancelToken token);

    AppLink& link_;
    AppLauncher& launcher_;
    ostrel::Scheduler& scheduler_;
    ostrel::Workers& workers_;
    std::filesystem::path self_;
};

}  // namespace mcp

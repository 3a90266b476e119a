#include "trevanta_mcp/project/AppStarter.h"

#include <unistd.h>

#include <system_error>

#include "OstrelKit/agentlink/AgentLink.h"
#include "OstrelKit/platform/ProcessRunner.h"
#include "trevanta_mcp/project/OpenedProject.h"

namespace mcp {

namespace fs = std::filesystem;

void DetachedLauncher::launch(const LaunchPlan& plan) {
    auto started = ostrel::launchDetached(plan.program, plan.args);
    if (!started) throw ToolError(started.error());
}

LaunchPlan launchPlan(const fs::path& self) {
    std::error_code error;
    fs::path real = self.empty() ? fs::path() : fs::canonical(self, error);
    if (!real.empty() && !error) {
        const fs::path editor = real.parent_path() / "Trevanta";
        if (fs::is_regular_file(editor, error) && ::access(editor.c_str(), X_OK) == 0) return {editor.string(), {}};
    }
    // The desktop entry named after the editor's identifier.
    return {"xdg-open", {std::string(ostrel::AgentLink::mainBundleID) + ".desktop"}};
}

AppStarter::AppStarter(AppLink& link, AppLauncher& launcher, ostrel::Scheduler& scheduler, ostrel::Workers& workers,
                       fs::path self)
    : link_(link), launcher_(launcher), scheduler_(scheduler), workers_(workers), self_(std::move(self)) {}

ostrel::Task<> AppStarter::probe(const std::string& agent, ostrel::CancelToken token) {
    // The link outlives the server's tasks.
    AppLink* link = &link_;
    auto work = [link, agent] { link->call("status", Value::object(), agent, kProbeTimeout); };
    co_await ostrel::onWorker(workers_, token, work);
}

ostrel::Task<> AppStarter::ensureKestruneRunning(std::string agent, ostrel::CancelToken token) {
    try {
        co_await probe(agent, token);
        co_return;
    } catch (const AppLinkError& error) {
        if (!error.isNotRunning()) throw;
    }
    launcher_.launch(launchPlan(self_));
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        co_await ostrel::sleep(scheduler_, token, kPause);
        try {
            co_await probe(agent, token);
            co_return;
        } catch (const AppLinkError&) {
            // Not up yet.
        }
    }
    throw ToolError(kNeverUp);
}

}  // namespace mcp

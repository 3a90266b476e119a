#include "trevanta_mcp/project/AppStarter.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "OstrelKit/agentlink/AgentLink.h"
#include "OstrelKit/platform/ProcessRunner.h"
#include "trevanta_mcp/project/OpenedProject.h"

namespace mcp {

namespace fs = std::filesystem;

void DetachedLauncher::launch(const LaunchPlan& plan) {
    auto started = ostrel::launchDetached(plan.program, plan.args);
    if (!started) throw ToolError(started.error());
}

ostrel::Task<int> DetachedLauncher::run(LaunchPlan plan, ostrel::CancelToken token) {
    ostrel::ProcessSpec spec = ostrel::ProcessSpec::of(plan.program, plan.args);
    spec.timeLimit = kOpenerLimit;
    const ostrel::ProcessResult done = co_await ostrel::Process::run(scheduler_, token, std::move(spec));
    if (!done.started) throw ToolError(plan.program + " couldn't be started: " + done.startError);
    if (done.timedOut)
        throw ToolError(plan.program + " didn't finish in " + std::to_string(int(kOpenerLimit)) + " s, so it was stopped.");
    co_return done.signal != 0 ? 128 + done.signal : done.exit;
}

namespace {

// The editor beside the server, when it is there.
std::optional<fs::path> editorBeside(const fs::path& self) {
    std::error_code error;
    fs::path real = self.empty() ? fs::path() : fs::canonical(self, error);
    if (real.empty() || error) return std::nullopt;
    const fs::path editor = real.parent_path() / "Trevanta";
    if (fs::is_regular_file(editor, error) && ::access(editor.c_str(), X_OK) == 0) return editor;
    return std::nullopt;
}

}  // namespace

LaunchPlan launchPlan(const fs::path& self) {
    if (auto editor = editorBeside(self)) return {editor->string(), {}};
    return {"xdg-open", {desktopEntry().string()}};
}

OpenPlan openPlan(const fs::path& self, const std::string& path) {
    // Never an option to the program that takes it.
    const std::string given = path.starts_with("-") ? "./" + path : path;
    if (auto editor = editorBeside(self)) return {{editor->string(), {given}}, false};
    return {{"xdg-open", {given}}, true};
}

ostrel::Task<Value> openInTrevanta(AppLauncher& launcher, fs::path self, std::string path, ostrel::CancelToken token) {
    const OpenPlan open = openPlan(self, path);
    if (!open.waited) {
        launcher.launch(open.plan);
        co_return Value{{"opened", path}};
    }
    const int status = co_await launcher.run(open.plan, token);
    if (status != 0)
        throw ToolError("xdg-open couldn't open " + path + " (it ended with status " + std::to_string(status) +
                        "): check that the file exists and that an application opens it.");
    co_return Value{{"opened", path}};
}

fs::path desktopEntry() {
    // By its whole path: a bare name would be looked up in the client's
    // working folder, which anyone may have put such a file in.
    const fs::path name = fs::path("applications") / (std::string(ostrel::AgentLink::mainBundleID) + ".desktop");
    std::vector<fs::path> folders;
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home == '/')
        folders.emplace_back(home);
    else if (const char* user = std::getenv("HOME"); user && *user == '/')
        folders.push_back(fs::path(user) / ".local/share");
    std::string shared = "/usr/local/share:/usr/share";
    if (const char* dirs = std::getenv("XDG_DATA_DIRS"); dirs && *dirs) shared = dirs;
    for (size_t start = 0; start < shared.size();) {
        const size_t end = std::min(shared.find(':', start), shared.size());
        if (shared[start] == '/') folders.emplace_back(shared.substr(start, end - start));
        start = end + 1;
    }
    folders.emplace_back("/usr/share");
    std::error_code error;
    for (const fs::path& folder : folders)
        if (fs::is_regular_file(folder / name, error)) return folder / name;
    return folders.front() / name;
}

AppStarter::AppStarter(AppLink& link, AppLauncher& launcher, ostrel::Scheduler& scheduler, ostrel::Workers& workers,
                       fs::path self)
    : link_(link), launcher_(launcher), scheduler_(scheduler), workers_(workers), self_(std::move(self)) {}

ostrel::Task<> AppStarter::probe(std::string agent, ostrel::CancelToken token) {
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

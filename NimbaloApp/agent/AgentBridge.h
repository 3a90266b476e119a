#pragma once
// The editor's side of the agent link: owns the one socket server, starts and
// stops it as the settings allow, answers each request line on the interface
// thread and turns the op's result or refusal into the reply line. Ops that
// wait are tasks on the interface thread, so other requests and the user go on
// meanwhile. Interface thread only, but for the server's own workers.
#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "NimbaloApp/agent/AgentWindows.h"
#include "NimbaloApp/editing/commands/AgentCommands.h"
#include "OstrelKit/agentlink/AgentLink.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/project/BrandKit.h"
#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo {

class ZeroTouchPorts;

struct AgentBridgePorts {
    // The open project windows, in document order, and the main one's model.
    std::function<AgentWindowList()> windows;
    std::function<const AppModel*()> front;
    // Opens a file as the user's Open does; `done` gets the window that shows it, or none.
    std::function<void(const std::filesystem::path&, std::function<void(std::optional<AgentWindow>)>)> open;
    // The "agentsWorkOnOpenProjects" setting; none: on.
    std::function<bool()> enabled;
    bool sandboxed = false;
    bool harness = false;
    // The saved brand kit, none when none is saved.
    std::function<std::optional<ostrel::BrandKit>()> brandKit;
    // The application's information entries (its versions).
    ostrel::json::Value info = ostrel::json::Value::object();
    // Making videos of an app; none: refused.
    ZeroTouchPorts* zeroTouch = nullptr;
    ostrel::Scheduler* scheduler = nullptr;  // the open op's waits; none: the application's timers
    std::filesystem::path socket;            // empty: the link's path for the shipped editor
    ostrel::AgentLink::ServerLimits limits;
    std::function<void(const std::string&)> log;
    std::function<void(const std::string&)> logError;
    const AgentCommands* commands = nullptr;  // none: the catalogue's
};

class AgentBridge {
public:
    explicit AgentBridge(AgentBridgePorts ports);
    ~AgentBridge();
    AgentBridge(const AgentBridge&) = delete;
    AgentBridge& operator=(const AgentBridge&) = delete;

    // Starts or stops the server to match the setting, the sandbox and scripted runs.
    void update();
    // Stops the server for good (the application quits).
    void stop();
    bool running() const { return server_ != nullptr; }
    const std::filesystem::path& socket() const { return socket_; }

    // The reply line to one request line; never fails.
    ostrel::Task<std::string> answer(std::string request);
    // The op's result object; throws a Refusal or any other error.
    ostrel::Task<ostrel::json::Value> perform(std::string op, ostrel::json::Value args, std::string agent);
    ostrel::json::Value status() const;

    // The shapes a review covers: none (the present one alone) unless "export_shapes"
    // names others, which follow the present one in the order given.
    static std::optional<std::vector<ostrel::OutputAspect>> reviewShapes(const ostrel::json::Value& args,
                                                                         ostrel::OutputAspect present);
    // `value` with every number that is not finite made null.
    static ostrel::json::Value safe(ostrel::json::Value value);

private:
    AgentBridgePorts ports_;
    std::filesystem::path socket_;
    std::unique_ptr<ostrel::AgentLink::Server> server_;
    std::unique_ptr<QObject> context_;  // where the server's workers hand requests over
    ostrel::TaskScope tasks_;

    ostrel::Task<> serve(std::string line, ostrel::AgentLink::Server::Reply reply);
    ostrel::Scheduler& scheduler() const;
    std::optional<AgentWindow> stillOpen(const AppModel* model) const;
    ostrel::json::Value described(const AgentWindow& window) const;

    ostrel::Task<ostrel::json::Value> open(ostrel::json::Value args);
    ostrel::json::Value project(const ostrel::json::Value& args) const;
    ostrel::Task<ostrel::json::Value> review(ostrel::json::Value args);
    ostrel::json::Value steps(const ostrel::json::Value& args, bool undo);
    ostrel::Task<ostrel::json::Value> makeForApp(ostrel::json::Value args, std::string agent);
    ostrel::Task<ostrel::json::Value> edit(std::string op, ostrel::json::Value args, std::string agent);
};

}  // namespace nimbalo

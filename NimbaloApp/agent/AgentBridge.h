#pragma once
// The editor's side of the agent link: owns the one socket server, starts and
// stops it as the settings allow, answers each request line on the interface
// thread and turns the op's result or refusal into the reply line. Ops that
// wait are tasks on the interface thread, so other requests and the user go on
// meanwhile. Interface thread only, but for the server's own workers.
#include <QObject>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "NimbaloApp/agent/AgentWindows.h"
#include "NimbaloApp/editing/commands/AgentCommands.h"
#include "OstrelKit/agentlink/AgentLink.h"
#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/project/BrandKit.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/simulator/SimulatorDevice.h"
#include "OstrelKit/simulator/SimulatorHands.h"
#include "OstrelKit/simulator/SimulatorScreen.h"
#include "OstrelKit/simulator/SimulatorTools.h"

namespace nimbalo {

struct AppTakePorts;

struct AgentBridgePorts {
    // The open project windows, in document order, and the main one's model.
    std::function<AgentWindowList()> windows;
    std::function<const AppModel*()> front;
    // Opens a file as the user's Open does: the window that shows it, or none.
    std::function<ostrel::Task<std::optional<AgentWindow>>(std::filesystem::path file, ostrel::CancelToken token)> open;
    // The "agentsWorkOnOpenProjects" setting; none: on.
    std::function<bool()> enabled;
    bool sandboxed = false;
    bool harness = false;
    // The saved brand kit, none when none is saved.
    std::function<std::optional<ostrel::BrandKit>()> brandKit;
    // The application's information entries (its versions).
    ostrel::json::Value info = ostrel::json::Value::object();
    // Making videos of an app: the simulator's tools; none: refused.
    ostrel::SimulatorTools* simulatorTools = nullptr;
    ostrel::Workers* workers = nullptr;  // the take's spot checks; none: the shared pool
    // Adds the take's own ports (its conversation, window and later phases).
    std::function<void(AppTakePorts&)> takePorts;
    ostrel::Scheduler* scheduler = nullptr;  // the open op's waits; none: the application's timers
    std::filesystem::path socket;            // empty: the link's path for the shipped editor
    ostrel::AgentLink::ServerLimits limits;
    std::function<void(const std::string&)> log;
    std::function<void(const std::string&)> logError;
    const AgentCommands* commands = nullptr;  // none: the catalogue's
    // The booted simulators in the driver's order; none: the driver asked.
    std::function<ostrel::Task<std::vector<ostrel::SimulatorDevice>>(ostrel::CancelToken)> booted;
    // A simulator's displays as they are now; none: the driver asked.
    std::function<ostrel::Task<std::vector<ostrel::SimulatorScreen>>(ostrel::SimulatorDevice, ostrel::CancelToken)>
        screens;
    // Hands on a simulator, none when they can't be had; none: the pose tool's.
    std::function<ostrel::Task<std::unique_ptr<ostrel::SimulatorHands>>(ostrel::SimulatorDevice)> hands;
    // The wall clock in seconds, as takes note their start; none: the system's.
    std::function<double()> now;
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

    // Levels of arrays and objects a request's arguments may nest.
    static constexpr int kMaxArgumentDepth = 100;
    // How often a long op's progress is looked at, in seconds.
    static constexpr double kProgressEvery = 0.5;
    // The longest an op that is still working goes without a note, in seconds.
    static constexpr double kStillWorkingEvery = 5;

    // The reply line to one request line; never fails. `progress` (may be
    // none) is told each step of a long op's work, as lines for the link; it
    // answers false once nobody waits for the reply, and an export the op
    // runs then stops.
    ostrel::Task<std::string> answer(std::string request, std::function<bool(std::string)> progress = {});
    // The op's result object; throws a Refusal or any other error.
    ostrel::Task<ostrel::json::Value> perform(std::string op, ostrel::json::Value args, std::string agent);
    // The names of the ops the bridge answers: its own, then those of `commands`.
    static std::vector<std::string> answeredOps(const AgentCommands& commands);
    ostrel::json::Value status() const;

    // The shapes a review covers: none (the present one alone) unless "export_shapes"
    // names others, which follow the present one in the order given.
    static std::optional<std::vector<ostrel::OutputAspect>> reviewShapes(const ostrel::json::Value& args,
                                                                         ostrel::OutputAspect present);
    // `value` with every number that is not finite made null and every text
    // that is not UTF-8 escaped.
    static ostrel::json::Value safe(ostrel::json::Value value);

    // The hands on `device`, kept while their tool runs and made afresh once
    // it ended; none when none can be had. Shared by the ops and the takes.
    ostrel::Task<std::shared_ptr<ostrel::SimulatorHands>> hands(ostrel::SimulatorDevice device);
    // The booted simulator a request's "source" means; refuses as SimulatorSources::chosen.
    ostrel::Task<ostrel::SimulatorDevice> simulator(std::optional<std::string> source);
    // The window that records or is starting to, if any.
    std::optional<AgentWindow> recorder() const;
    // Videos of an app made with nobody at the controls; `progress` (may be
    // none) is told each longer phase.
    ostrel::Task<ostrel::json::Value> makeForApp(ostrel::json::Value args, std::string agent,
                                                 std::function<void(const std::string&)> progress);

private:
    // The ops of the vocabulary the bridge answers itself, not on one window's features.
    struct OwnOp {
        ostrel::AgentOp op;
        ostrel::Task<ostrel::json::Value> (*answer)(AgentBridge& bridge, ostrel::json::Value args, std::string agent);
    };
    static const std::vector<OwnOp>& ownOps();
    // The op table, by AgentOp: each op answered by the bridge or on a window.
    struct Route {
        const OwnOp* own = nullptr;
        const AgentCommand* window = nullptr;
    };
    std::vector<Route> routes_;

    AgentBridgePorts ports_;
    std::filesystem::path socket_;
    std::unique_ptr<ostrel::AgentLink::Server> server_;
    std::unique_ptr<QObject> context_;  // where the server's workers hand requests over
    std::map<std::string, std::shared_ptr<ostrel::SimulatorHands>> hands_;  // by simulator id
    // Simulator ids with a take under way: one take a simulator.
    std::set<std::string> taking_;
    // One agent request at a time changes a window: the others wait their
    // turn, so each is its own step and sees the one before it whole.
    struct Turns {
        std::deque<std::function<void()>> waiting;
    };
    std::map<const AppModel*, Turns> turns_;
    ostrel::TaskScope tasks_;

    ostrel::Task<> serve(std::string line, ostrel::AgentLink::Server::Reply reply,
                         ostrel::AgentLink::Server::Progress progress);
    // Tells `progress` what the op is doing until `done`: how far the export
    // of the window `args` names has come each time it has come further, the
    // phase a make or an activity there has reached, and at least every
    // kStillWorkingEvery seconds that it still works.
    ostrel::Task<> reportProgress(std::string op, std::optional<ostrel::AgentOp> known, ostrel::json::Value args,
                                  std::function<bool(std::string)> progress,
                                  std::shared_ptr<bool> done);
    ostrel::Scheduler& scheduler() const;
    std::optional<AgentWindow> stillOpen(const AppModel* model) const;
    ostrel::json::Value described(const AgentWindow& window) const;

    ostrel::Task<ostrel::json::Value> open(ostrel::json::Value args);
    ostrel::json::Value project(const ostrel::json::Value& args) const;
    ostrel::Task<ostrel::json::Value> review(ostrel::json::Value args);
    ostrel::Task<ostrel::json::Value> steps(ostrel::json::Value args, bool undo);
    // Hands the window's turn on when the request that held it ends, however it ends.
    struct TurnPass {
        AgentBridge* bridge;
        const AppModel* model;
        TurnPass(AgentBridge* b, const AppModel* m) : bridge(b), model(m) {}
        TurnPass(const TurnPass&) = delete;
        TurnPass& operator=(const TurnPass&) = delete;
        ~TurnPass() { bridge->passTurn(model); }
    };
    ostrel::Task<> takeTurn(const AppModel* model);
    void passTurn(const AppModel* model);
    // The op `known` (the op named `op`, if any) answered on its route.
    ostrel::Task<ostrel::json::Value> route(std::optional<ostrel::AgentOp> known, std::string op,
                                            ostrel::json::Value args, std::string agent);
    ostrel::Task<ostrel::json::Value> edit(const AgentCommand& row, ostrel::json::Value args, std::string agent);

    // The record op and its sub-ops.
    ostrel::Task<ostrel::json::Value> record(ostrel::json::Value args);
    ostrel::json::Value recordingStatus() const;
    ostrel::Task<ostrel::json::Value> recordSources();
    ostrel::Task<ostrel::json::Value> recordStart(ostrel::json::Value args);
    ostrel::Task<ostrel::json::Value> recordPose(ostrel::json::Value args);
    ostrel::Task<bool> poseShown(std::optional<std::string> source, ostrel::Foldcast pose);
    ostrel::Task<bool> poseLit(ostrel::SimulatorDevice device, bool inner);
    ostrel::Task<std::vector<ostrel::SimulatorScreen>> screensOf(ostrel::SimulatorDevice device);
    ostrel::Task<bool> posePictured(std::optional<std::string> source, bool inner);
    ostrel::Task<ostrel::json::Value> recordStop();
    ostrel::json::Value recordCancel();
    ostrel::Task<std::vector<ostrel::SimulatorDevice>> booted();
    double now() const;
    // The gesture op.
    ostrel::Task<ostrel::json::Value> gesture(ostrel::json::Value args);
};

}  // namespace nimbalo

#pragma once
// The zero-touch entry: finds an app running on a booted iOS Simulator, lets
// the user pick one when several simulators have one, and hands it to the
// make-for-app pipeline, turning its progress and outcome into one status
// line. One object for the whole application. Interface thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "NimbaloApp/model/Desktop.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/simulator/SimulatorApps.h"

namespace nimbalo {

using SimulatorApp = ostrel::SimulatorApp;

struct SpottedApp {
    SimulatorApp app;
    SimulatorDevice device;
    bool operator==(const SpottedApp&) const = default;
};

// Why the pipeline stopped: a refusal of the agent bridge, or another error.
struct MakeFailure {
    bool refusal = false;
    std::string message;
    std::string code = "FAILED";  // a refusal's code for agents
};

// What the pipeline answers: its result dictionary.
struct MadeVideos {
    ostrel::json::Value result;
};

// The simulators and the pipeline, as the entry reaches them. Every answer
// comes on the interface thread, perhaps at once; an await ends with
// Cancelled once its token is.
class ZeroTouchPorts {
public:
    using MadeResult = ostrel::Result<MadeVideos, MakeFailure>;
    using Apps = std::optional<std::vector<SimulatorApp>>;
    virtual ~ZeroTouchPorts() = default;
    virtual ostrel::Task<std::vector<SimulatorDevice>> booted(ostrel::CancelToken token) = 0;
    // The bundle identifiers of the apps running on the simulator.
    virtual ostrel::Task<std::vector<std::string>> running(SimulatorDevice device, ostrel::CancelToken token) = 0;
    // Its user apps, sorted by name ignoring case; none when they cannot be listed.
    virtual ostrel::Task<Apps> installed(SimulatorDevice device, ostrel::CancelToken token) = 0;
    // `progress` hears each step of the run as it happens.
    virtual ostrel::Task<MadeResult> makeForApp(ostrel::json::Value arguments, std::string agent,
                                                std::function<void(const std::string&)> progress,
                                                ostrel::CancelToken token) = 0;
};

// This platform's: no simulator is ever booted, and the pipeline refuses.
class NoSimulators final : public ZeroTouchPorts {
public:
    ostrel::Task<std::vector<SimulatorDevice>> booted(ostrel::CancelToken) override {
        co_return std::vector<SimulatorDevice>{};
    }
    ostrel::Task<std::vector<std::string>> running(SimulatorDevice, ostrel::CancelToken) override {
        co_return std::vector<std::string>{};
    }
    ostrel::Task<Apps> installed(SimulatorDevice, ostrel::CancelToken) override { co_return Apps{}; }
    ostrel::Task<MadeResult> makeForApp(ostrel::json::Value, std::string, std::function<void(const std::string&)>,
                                        ostrel::CancelToken) override;
};

class ZeroTouchRun {
public:
    // `desktop` shows the exported files; `log` takes the run's log line.
    ZeroTouchRun(ZeroTouchPorts& ports, Desktop* desktop, std::string agentName,
                 std::function<void(const std::string&)> log = {});
    ~ZeroTouchRun();
    ZeroTouchRun(const ZeroTouchRun&) = delete;
    ZeroTouchRun& operator=(const ZeroTouchRun&) = delete;

    const std::vector<SpottedApp>& choices() const { return choices_; }
    const std::optional<std::string>& chosenDevice() const { return chosenDevice_; }
    void setChosenDevice(std::optional<std::string> id);
    bool busy() const { return busy_; }
    const std::optional<std::string>& status() const { return status_; }
    bool failed() const { return failed_; }
    // The one entry of `choices`, else the one on the chosen simulator.
    std::optional<SpottedApp> spotted() const;

    // One search for running apps; returns at once.
    void look();
    // A run for `spotted`; nothing when none is spotted or a run is busy.
    void start();

    // `changed` runs after each real change, while the handle is held.
    std::shared_ptr<void> watch(std::function<void()> changed);

    // The status of a finished pipeline's result, and the files it exported.
    static std::string outcome(const ostrel::json::Value& result, const std::string& appName,
                               std::vector<std::string>* exported = nullptr);

private:
    ZeroTouchPorts& ports_;
    Desktop* desktop_;
    std::string agentName_;
    std::function<void(const std::string&)> log_;
    std::vector<SpottedApp> choices_;
    std::optional<std::string> chosenDevice_;
    bool busy_ = false;
    std::optional<std::string> status_;
    bool failed_ = false;
    std::vector<std::weak_ptr<std::function<void()>>> watchers_;
    ostrel::TaskScope tasks_;

    void notify();
    void setStatus(std::optional<std::string> status);
    ostrel::Task<> lookTask(ostrel::CancelToken token);
    ostrel::Task<> runTask(ostrel::CancelToken token, SpottedApp app);
};

// The text shown for an app on a simulator: "<app> on <simulator>".
std::string spottedTitle(const SpottedApp& spotted);

}  // namespace nimbalo

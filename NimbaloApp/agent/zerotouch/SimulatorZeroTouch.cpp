#include "NimbaloApp/agent/zerotouch/SimulatorZeroTouch.h"

#include <QString>

#include <algorithm>
#include <exception>
#include <utility>

#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/recording/SimulatorRecording.h"

namespace nimbalo {

namespace {

using Done = std::function<void(ZeroTouchPorts::MadeResult)>;

ostrel::Task<> simulatorsBooted(ostrel::Scheduler* scheduler, SimulatorZeroTouch::Booted booted,
                                std::function<void(std::vector<SimulatorDevice>)> done, ostrel::CancelToken token) {
    std::vector<SimulatorDevice> found;
    try {
        if (booted)
            found = co_await booted(token);
        else
            found = co_await ostrel::SimulatorRecording::booted(*scheduler, token);
    } catch (const ostrel::SimulatorError&) {
        // No driver: nothing is booted.
    }
    done(std::move(found));
}

ostrel::Task<> simulatorsRunning(ostrel::SimulatorTools* tools, SimulatorDevice device,
                                 std::function<void(std::vector<std::string>)> done) {
    done(co_await tools->running(std::move(device)));
}

ostrel::Task<> simulatorsInstalled(ostrel::SimulatorTools* tools, SimulatorDevice device,
                                   std::function<void(std::optional<std::vector<SimulatorApp>>)> done) {
    std::optional<std::vector<SimulatorApp>> apps;
    try {
        apps = co_await tools->installed(std::move(device));
    } catch (const ostrel::SimulatorError&) {
        // Not listed: none.
    }
    if (apps)
        std::stable_sort(apps->begin(), apps->end(), [](const SimulatorApp& a, const SimulatorApp& b) {
            return QString::fromStdString(a.name).compare(QString::fromStdString(b.name), Qt::CaseInsensitive) < 0;
        });
    done(std::move(apps));
}

ostrel::Task<> simulatorsMake(AgentBridge* bridge, ostrel::json::Value arguments, std::string agent,
                              std::function<void(const std::string&)> progress, Done done) {
    std::optional<ZeroTouchPorts::MadeResult> made;
    try {
        ostrel::json::Value result =
            co_await bridge->makeForApp(std::move(arguments), std::move(agent), std::move(progress));
        made = ZeroTouchPorts::MadeResult(MadeVideos{std::move(result)});
    } catch (const ostrel::Cancelled&) {
        throw;
    } catch (const Refusal& r) {
        made = ostrel::fail(MakeFailure{true, r.message(), r.code()});
    } catch (const std::exception& e) {
        made = ostrel::fail(MakeFailure{false, e.what(), "FAILED"});
    }
    done(std::move(*made));
}

}  // namespace

SimulatorZeroTouch::SimulatorZeroTouch(ostrel::Scheduler& scheduler, ostrel::SimulatorTools& tools, Booted booted)
    : scheduler_(scheduler), tools_(tools), booted_(std::move(booted)) {}

SimulatorZeroTouch::~SimulatorZeroTouch() { tasks_.cancel(); }

void SimulatorZeroTouch::booted(std::function<void(std::vector<SimulatorDevice>)> done) {
    tasks_.keep(simulatorsBooted(&scheduler_, booted_, std::move(done), tasks_.token()));
}

void SimulatorZeroTouch::running(const SimulatorDevice& device, std::function<void(std::vector<std::string>)> done) {
    tasks_.keep(simulatorsRunning(&tools_, device, std::move(done)));
}

void SimulatorZeroTouch::installed(const SimulatorDevice& device,
                                   std::function<void(std::optional<std::vector<SimulatorApp>>)> done) {
    tasks_.keep(simulatorsInstalled(&tools_, device, std::move(done)));
}

void SimulatorZeroTouch::makeForApp(const ostrel::json::Value& arguments, const std::string& agent,
                                    std::function<void(const std::string&)> progress,
                                    std::function<void(MadeResult)> done) {
    if (!bridge_) {
        NoSimulators().makeForApp(arguments, agent, std::move(progress), std::move(done));
        return;
    }
    tasks_.keep(simulatorsMake(bridge_, arguments, agent, std::move(progress), std::move(done)));
}

}  // namespace nimbalo

#include "NimbaloApp/agent/zerotouch/SimulatorZeroTouch.h"

#include <QString>

#include <algorithm>
#include <exception>
#include <utility>

#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/recording/SimulatorRecording.h"

namespace nimbalo {

SimulatorZeroTouch::SimulatorZeroTouch(ostrel::Scheduler& scheduler, ostrel::SimulatorTools& tools, Booted booted)
    : scheduler_(scheduler), tools_(tools), booted_(std::move(booted)) {}

SimulatorZeroTouch::~SimulatorZeroTouch() { tasks_.cancel(); }

ostrel::Task<std::vector<SimulatorDevice>> SimulatorZeroTouch::booted(ostrel::CancelToken token) {
    const ostrel::CancelToken both = token.childWith(tasks_.token());
    std::vector<SimulatorDevice> found;
    try {
        if (booted_)
            found = co_await booted_(both);
        else
            found = co_await ostrel::SimulatorRecording::booted(scheduler_, both);
    } catch (const ostrel::SimulatorError&) {
        // No driver: nothing is booted.
    }
    co_return found;
}

namespace {

ostrel::Task<std::vector<std::string>> simulatorsRunning(ostrel::SimulatorTools* tools, SimulatorDevice device) {
    co_return co_await tools->running(std::move(device));
}

ostrel::Task<ZeroTouchPorts::Apps> simulatorsInstalled(ostrel::SimulatorTools* tools, SimulatorDevice device) {
    ZeroTouchPorts::Apps apps;
    try {
        apps = co_await tools->installed(std::move(device));
    } catch (const ostrel::SimulatorError&) {
        // Not listed: none.
    }
    if (apps)
        std::stable_sort(apps->begin(), apps->end(), [](const SimulatorApp& a, const SimulatorApp& b) {
            return QString::fromStdString(a.name).compare(QString::fromStdString(b.name), Qt::CaseInsensitive) < 0;
        });
    co_return apps;
}

ostrel::Task<ZeroTouchPorts::MadeResult> simulatorsMake(AgentBridge* bridge, ostrel::json::Value arguments,
                                                        std::string agent,
                                                        std::function<void(const std::string&)> progress) {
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
    co_return std::move(*made);
}

}  // namespace

// Each kept here: the answer's wait ends with the caller's token, the work with this scope.
ostrel::Task<std::vector<std::string>> SimulatorZeroTouch::running(SimulatorDevice device, ostrel::CancelToken token) {
    return ostrel::keptBy(tasks_, simulatorsRunning(&tools_, std::move(device)), std::move(token));
}

ostrel::Task<ZeroTouchPorts::Apps> SimulatorZeroTouch::installed(SimulatorDevice device, ostrel::CancelToken token) {
    return ostrel::keptBy(tasks_, simulatorsInstalled(&tools_, std::move(device)), std::move(token));
}

ostrel::Task<ZeroTouchPorts::MadeResult> SimulatorZeroTouch::makeForApp(ostrel::json::Value arguments, std::string agent,
                                                                        std::function<void(const std::string&)> progress,
                                                                        ostrel::CancelToken token) {
    if (!bridge_) return NoSimulators().makeForApp(std::move(arguments), std::move(agent), std::move(progress), token);
    return ostrel::keptBy(tasks_, simulatorsMake(bridge_, std::move(arguments), std::move(agent), std::move(progress)),
                          std::move(token));
}

}  // namespace nimbalo

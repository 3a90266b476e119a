#pragma once
// The welcome entry's ports over the booted simulators: the driver's list of
// simulators, the apps running and installed on one, and the bridge's take.
// Interface thread only; its tear-down cancels the listing of the booted ones.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/views/ZeroTouchRun.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/simulator/SimulatorTools.h"

namespace nimbalo {

class AgentBridge;

class SimulatorZeroTouch final : public ZeroTouchPorts {
public:
    using Booted = std::function<ostrel::Task<std::vector<SimulatorDevice>>(ostrel::CancelToken)>;
    // `booted` none: the driver's list.
    SimulatorZeroTouch(ostrel::Scheduler& scheduler, ostrel::SimulatorTools& tools, Booted booted = {});
    ~SimulatorZeroTouch() override;
    // The bridge that makes the take; none: every take is refused.
    void setBridge(AgentBridge* bridge) { bridge_ = bridge; }

    ostrel::Task<std::vector<SimulatorDevice>> booted(ostrel::CancelToken token) override;
    ostrel::Task<std::vector<std::string>> running(SimulatorDevice device, ostrel::CancelToken token) override;
    ostrel::Task<Apps> installed(SimulatorDevice device, ostrel::CancelToken token) override;
    ostrel::Task<MadeResult> makeForApp(ostrel::json::Value arguments, std::string agent,
                                        std::function<void(const std::string&)> progress,
                                        ostrel::CancelToken token) override;

private:
    ostrel::Scheduler& scheduler_;
    ostrel::SimulatorTools& tools_;
    Booted booted_;
    AgentBridge* bridge_ = nullptr;
    ostrel::TaskScope tasks_;
};

}  // namespace nimbalo

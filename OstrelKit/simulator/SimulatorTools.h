#pragma once
// The simulator operations as their callers reach them: one seam, so the
// model, the agent server and the take can be tested without child
// processes. The program's is the tools themselves; tests use a fake.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/simulator/SimulatorApps.h"

namespace ostrel {

class SimulatorTools {
public:
    using KeptData = SimulatorApps::KeptData;
    using Location = SimulatorApps::Location;
    virtual ~SimulatorTools() = default;

    virtual Task<std::vector<SimulatorApp>> installed(SimulatorDevice device) = 0;
    virtual Task<std::string> install(std::filesystem::path app, SimulatorDevice device) = 0;
    virtual Task<> launch(std::string bundleID, SimulatorDevice device, bool fresh) = 0;
    virtual Task<std::vector<std::string>> running(SimulatorDevice device) = 0;
    virtual Task<bool> isRunning(std::string bundleID, SimulatorDevice device) = 0;
    virtual Task<std::filesystem::path> build(std::filesystem::path project, std::optional<std::string> scheme,
                                              SimulatorDevice device, std::filesystem::path into,
                                              std::filesystem::path log) = 0;
    virtual Task<std::optional<KeptData>> keepData(CancelToken token, std::string bundleID, SimulatorDevice device,
                                                   int64_t atMost) = 0;
    virtual Task<bool> restore(CancelToken token, KeptData kept, std::string bundleID, SimulatorDevice device) = 0;
    virtual void discard(const KeptData& kept) = 0;
    virtual Task<> stage(CancelToken token, SimulatorDevice device, std::optional<std::string> bundleID, bool grant,
                         std::optional<Location> location) = 0;
    virtual Task<> unstage(SimulatorDevice device) = 0;
};

// The outside tools themselves, on `scheduler`'s thread.
class ToolSimulatorTools final : public SimulatorTools {
public:
    explicit ToolSimulatorTools(Scheduler& scheduler, ProcessKiller& killer = noProcessKiller())
        : scheduler_(scheduler), killer_(killer) {}

    Task<std::vector<SimulatorApp>> installed(SimulatorDevice device) override {
        return SimulatorApps::installed(scheduler_, std::move(device));
    }
    Task<std::string> install(std::filesystem::path app, SimulatorDevice device) override {
        return SimulatorApps::install(scheduler_, std::move(app), std::move(device));
    }
    Task<> launch(std::string bundleID, SimulatorDevice device, bool fresh) override {
        return SimulatorApps::launch(scheduler_, std::move(bundleID), std::move(device), fresh);
    }
    Task<std::vector<std::string>> running(SimulatorDevice device) override {
        return SimulatorApps::running(scheduler_, std::move(device));
    }
    Task<bool> isRunning(std::string bundleID, SimulatorDevice device) override {
        return SimulatorApps::isRunning(scheduler_, std::move(bundleID), std::move(device));
    }
    Task<std::filesystem::path> build(std::filesystem::path project, std::optional<std::string> scheme,
                                      SimulatorDevice device, std::filesystem::path into,
                                      std::filesystem::path log) override {
        return SimulatorApps::build(scheduler_, std::move(project), std::move(scheme), std::move(device),
                                    std::move(into), std::move(log));
    }
    Task<std::optional<KeptData>> keepData(CancelToken token, std::string bundleID, SimulatorDevice device,
                                           int64_t atMost) override {
        return SimulatorApps::keepData(scheduler_, std::move(token), std::move(bundleID), std::move(device), atMost);
    }
    Task<bool> restore(CancelToken token, KeptData kept, std::string bundleID, SimulatorDevice device) override {
        return SimulatorApps::restore(scheduler_, std::move(token), std::move(kept), std::move(bundleID),
                                      std::move(device), killer_);
    }
    void discard(const KeptData& kept) override { SimulatorApps::discard(kept); }
    Task<> stage(CancelToken token, SimulatorDevice device, std::optional<std::string> bundleID, bool grant,
                 std::optional<Location> location) override {
        return SimulatorApps::stage(scheduler_, std::move(token), std::move(device), std::move(bundleID), grant,
                                    location);
    }
    Task<> unstage(SimulatorDevice device) override { return SimulatorApps::unstage(scheduler_, std::move(device)); }

private:
    Scheduler& scheduler_;
    ProcessKiller& killer_;
};

}  // namespace ostrel

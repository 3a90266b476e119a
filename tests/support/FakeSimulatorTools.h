#pragma once
// The simulator operations played from tables, in process: each call is
// noted as one line ("launch com.x.a fresh on UDID"), and answers at once.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "OstrelKit/simulator/SimulatorTools.h"

namespace fakes {

class FakeSimulatorTools final : public ostrel::SimulatorTools {
public:
    // Keyed by simulator id.
    std::map<std::string, std::vector<ostrel::SimulatorApp>> apps;
    std::map<std::string, std::set<std::string>> runningApps;
    // Simulators whose apps cannot be listed, and a build's answer.
    std::set<std::string> unreachable;
    std::optional<std::filesystem::path> built;
    std::string buildError = "Xcode couldn't build App";
    // What keepData answers, and restore.
    std::optional<KeptData> kept;
    bool restored = true;
    std::vector<std::string> log;

    ostrel::Task<std::vector<ostrel::SimulatorApp>> installed(ostrel::SimulatorDevice device) override {
        log.push_back("installed on " + device.id);
        if (unreachable.contains(device.id))
            throw ostrel::SimulatorError::failed(device.name + "'s apps couldn't be listed. Is it still running?");
        co_return apps[device.id];
    }
    ostrel::Task<std::string> install(std::filesystem::path app, ostrel::SimulatorDevice device) override {
        log.push_back("install " + app.string() + " on " + device.id);
        const std::string id = "com.fake." + app.stem().string();
        apps[device.id].push_back({id, app.stem().string(), app.string()});
        co_return id;
    }
    ostrel::Task<> launch(std::string bundleID, ostrel::SimulatorDevice device, bool fresh) override {
        log.push_back("launch " + bundleID + (fresh ? " fresh" : "") + " on " + device.id);
        if (!knows(device.id, bundleID))
            throw ostrel::SimulatorError::failed(bundleID + " isn't installed on " + device.name + ".");
        runningApps[device.id].insert(bundleID);
        co_return;
    }
    ostrel::Task<std::vector<std::string>> running(ostrel::SimulatorDevice device) override {
        log.push_back("running on " + device.id);
        const auto& set = runningApps[device.id];
        co_return std::vector<std::string>(set.begin(), set.end());
    }
    ostrel::Task<bool> isRunning(std::string bundleID, ostrel::SimulatorDevice device) override {
        co_return runningApps[device.id].contains(bundleID);
    }
    ostrel::Task<std::filesystem::path> build(std::filesystem::path project, std::optional<std::string> scheme,
                                              ostrel::SimulatorDevice device, std::filesystem::path,
                                              std::filesystem::path) override {
        log.push_back("build " + project.filename().string() + " " + scheme.value_or("(default)") + " for " +
                      device.id);
        if (!built) throw ostrel::SimulatorError::failed(buildError);
        co_return *built;
    }
    ostrel::Task<std::optional<KeptData>> keepData(ostrel::CancelToken, std::string bundleID,
                                                   ostrel::SimulatorDevice device, int64_t atMost) override {
        log.push_back("keep " + bundleID + " on " + device.id + " within " + std::to_string(atMost));
        co_return kept;
    }
    ostrel::Task<bool> restore(ostrel::CancelToken, KeptData, std::string bundleID,
                               ostrel::SimulatorDevice device) override {
        log.push_back("restore " + bundleID + " on " + device.id);
        co_return restored;
    }
    void discard(const KeptData&) override { log.push_back("discard"); }
    ostrel::Task<> stage(ostrel::CancelToken, ostrel::SimulatorDevice device, std::optional<std::string> bundleID,
                         bool grant, std::optional<Location> location) override {
        log.push_back("stage " + device.id + (bundleID ? " " + *bundleID : "") + (grant ? " grant" : "") +
                      (location ? " at " + ostrel::SimulatorApps::coordinates(*location) : ""));
        co_return;
    }
    ostrel::Task<> unstage(ostrel::SimulatorDevice device) override {
        log.push_back("unstage " + device.id);
        co_return;
    }

private:
    bool knows(const std::string& device, const std::string& bundleID) const {
        const auto it = apps.find(device);
        if (it == apps.end()) return false;
        for (const auto& app : it->second)
            if (app.bundleID == bundleID) return true;
        return false;
    }
};

}  // namespace fakes

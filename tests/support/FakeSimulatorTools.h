#pragma once
// The simulator operations played from tables, in process: each call is
// noted as one line ("launch com.x.a fresh on UDID"), and answers at once.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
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
    // Runs after each launch (a test puts the app back on its first screen).
    std::function<void(const std::string&)> launched;
    // Where the lines go as well, in one order with other fakes' lines.
    std::vector<std::string>* shared = nullptr;

    ostrel::Task<std::vector<ostrel::SimulatorApp>> installed(ostrel::SimulatorDevice device) override {
        note("installed on " + device.id);
        if (unreachable.contains(device.id))
            throw ostrel::SimulatorError::failed(device.name + "'s apps couldn't be listed. Is it still running?");
        // Copies: a task's co_return of a member would move it away.
        std::vector<ostrel::SimulatorApp> listed = apps[device.id];
        co_return listed;
    }
    ostrel::Task<std::string> install(std::filesystem::path app, ostrel::SimulatorDevice device) override {
        note("install " + app.string() + " on " + device.id);
        const std::string id = "com.fake." + app.stem().string();
        apps[device.id].push_back({id, app.stem().string(), app.string()});
        co_return id;
    }
    ostrel::Task<> launch(std::string bundleID, ostrel::SimulatorDevice device, bool fresh) override {
        note("launch " + bundleID + (fresh ? " fresh" : "") + " on " + device.id);
        if (!knows(device.id, bundleID))
            throw ostrel::SimulatorError::failed(bundleID + " isn't installed on " + device.name + ".");
        runningApps[device.id].insert(bundleID);
        if (launched) launched(bundleID);
        co_return;
    }
    ostrel::Task<std::vector<std::string>> running(ostrel::SimulatorDevice device) override {
        note("running on " + device.id);
        const auto& set = runningApps[device.id];
        co_return std::vector<std::string>(set.begin(), set.end());
    }
    ostrel::Task<bool> isRunning(std::string bundleID, ostrel::SimulatorDevice device) override {
        co_return runningApps[device.id].contains(bundleID);
    }
    ostrel::Task<std::filesystem::path> build(std::filesystem::path project, std::optional<std::string> scheme,
                                              ostrel::SimulatorDevice device, std::filesystem::path,
                                              std::filesystem::path) override {
        note("build " + project.filename().string() + " " + scheme.value_or("(default)") + " for " + device.id);
        if (!built) throw ostrel::SimulatorError::failed(buildError);
        std::filesystem::path made = *built;
        co_return made;
    }
    ostrel::Task<std::optional<KeptData>> keepData(ostrel::CancelToken, std::string bundleID,
                                                   ostrel::SimulatorDevice device, int64_t atMost) override {
        note("keep " + bundleID + " on " + device.id + " within " + std::to_string(atMost));
        std::optional<KeptData> answer = kept;
        co_return answer;
    }
    ostrel::Task<bool> restore(ostrel::CancelToken, KeptData, std::string bundleID,
                               ostrel::SimulatorDevice device) override {
        note("restore " + bundleID + " on " + device.id);
        co_return restored;
    }
    void discard(const KeptData&) override { note("discard"); }
    ostrel::Task<> stage(ostrel::CancelToken, ostrel::SimulatorDevice device, std::optional<std::string> bundleID,
                         bool grant, std::optional<Location> location) override {
        note("stage " + device.id + (bundleID ? " " + *bundleID : "") + (grant ? " grant" : "") +
             (location ? " at " + ostrel::SimulatorApps::coordinates(*location) : ""));
        co_return;
    }
    ostrel::Task<> unstage(ostrel::SimulatorDevice device) override {
        note("unstage " + device.id);
        co_return;
    }

private:
    void note(std::string line) {
        if (shared) shared->push_back(line);
        log.push_back(std::move(line));
    }
    bool knows(const std::string& device, const std::string& bundleID) const {
        const auto it = apps.find(device);
        if (it == apps.end()) return false;
        for (const auto& app : it->second)
            if (app.bundleID == bundleID) return true;
        return false;
    }
};

}  // namespace fakes

#pragma once
// Booted simulators and their apps from a table, and a make-for-app pipeline
// that answers when the test says; counts the looks at the simulators.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/shell/ZeroTouchRun.h"

namespace nimbalo::test {

struct FakeSimulators final : ZeroTouchPorts {
    std::vector<SimulatorDevice> devices;
    std::map<std::string, std::vector<std::string>> runningApps;
    std::map<std::string, std::optional<std::vector<SimulatorApp>>> installedApps;
    int looks = 0;  // calls of booted()
    std::vector<ostrel::json::Value> makeArguments;
    std::vector<std::string> agents;
    std::function<void(const std::string&)> progress;
    std::function<void(MadeResult)> finish;

    void booted(std::function<void(std::vector<SimulatorDevice>)> done) override {
        ++looks;
        done(devices);
    }
    void running(const SimulatorDevice& d, std::function<void(std::vector<std::string>)> done) override {
        done(runningApps[d.id]);
    }
    void installed(const SimulatorDevice& d, std::function<void(std::optional<std::vector<SimulatorApp>>)> done) override {
        done(installedApps[d.id]);
    }
    void makeForApp(const ostrel::json::Value& args, const std::string& agent,
                    std::function<void(const std::string&)> p, std::function<void(MadeResult)> done) override {
        makeArguments.push_back(args);
        agents.push_back(agent);
        progress = std::move(p);
        finish = std::move(done);
    }

    // A simulator "Sim <id>" with these installed apps, of which `running` run.
    void addSimulator(const std::string& id, std::vector<SimulatorApp> apps, std::vector<std::string> running) {
        devices.push_back({id, "Sim " + id});
        installedApps[id] = std::move(apps);
        runningApps[id] = std::move(running);
    }
};

}  // namespace nimbalo::test

#pragma once
// Booted simulators and their apps from a table, and a make-for-app pipeline
// that answers when the test says; counts the looks at the simulators.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/views/ZeroTouchRun.h"
#include "support/HeldAnswers.h"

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

    ostrel::Task<std::vector<SimulatorDevice>> booted(ostrel::CancelToken) override {
        ++looks;
        return fakes::answerNow(devices);
    }
    ostrel::Task<std::vector<std::string>> running(SimulatorDevice d, ostrel::CancelToken) override {
        return fakes::answerNow(runningApps[d.id]);
    }
    ostrel::Task<Apps> installed(SimulatorDevice d, ostrel::CancelToken) override {
        return fakes::answerNow(installedApps[d.id]);
    }
    ostrel::Task<MadeResult> makeForApp(ostrel::json::Value args, std::string agent,
                                        std::function<void(const std::string&)> p, ostrel::CancelToken token) override {
        makeArguments.push_back(args);
        agents.push_back(agent);
        progress = std::move(p);
        return fakes::answerLater<MadeResult>(token, &finish);
    }

    // A simulator "Sim <id>" with these installed apps, of which `running` run.
    void addSimulator(const std::string& id, std::vector<SimulatorApp> apps, std::vector<std::string> running) {
        devices.push_back({id, "Sim " + id});
        installedApps[id] = std::move(apps);
        runningApps[id] = std::move(running);
    }
};

}  // namespace nimbalo::test

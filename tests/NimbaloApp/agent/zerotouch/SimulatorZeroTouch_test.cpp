#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppTakeRig.h"
#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/agent/zerotouch/SimulatorZeroTouch.h"
#include "NimbaloApp/views/ZeroTouchRun.h"

namespace simulator_zero_touch_test {

using namespace app_take_rig;

ostrel::Task<std::vector<ostrel::SimulatorDevice>> bootedPhone(ostrel::CancelToken) {
    std::vector<ostrel::SimulatorDevice> devices{{"UDID-1", "iPhone 15"}};
    co_return devices;
}

ostrel::Task<std::unique_ptr<ostrel::SimulatorHands>> fooHands(ostrel::SimulatorDevice) {
    auto hands = std::make_unique<fakes::FakeHands>();
    fooWorld(*hands);
    std::unique_ptr<ostrel::SimulatorHands> made = std::move(hands);
    co_return made;
}

// Outside the coroutine: GCC 12 takes the step's variant for uninitialised inside its frame.
void addRuleStep(nimbalo::ZeroTouchTake* take) {
    TakePlanner::Step step = TakePlanner::TapStep{"Explore", 0};
    take->state.steps.push_back(std::move(step));
}

ostrel::Task<> oneRuleStep(nimbalo::ZeroTouchTake* take) {
    addRuleStep(take);
    co_return;
}

ostrel::Task<> noRecording() { co_return; }

TEST(SimulatorZeroTouch, TheWelcomeEntryRunsATakeOverTheBridge) {
    fakes::VirtualScheduler clock;
    fakes::FakeSimulatorTools tools;
    tools.apps["UDID-1"] = {{"com.other", "other", std::nullopt}, {"com.foo", "Foo", std::nullopt}};
    tools.runningApps["UDID-1"] = {"com.foo"};
    ostrel::InlineWorkers workers;

    nimbalo::AgentBridgePorts ports;
    ports.windows = [] { return nimbalo::AgentWindowList{}; };
    ports.front = []() -> const nimbalo::AppModel* { return nullptr; };
    ports.socket = "/nonexistent/a.sock";
    ports.scheduler = &clock;
    ports.booted = bootedPhone;
    ports.hands = fooHands;
    ports.simulatorTools = &tools;
    ports.workers = &workers;
    ports.takePorts = [](nimbalo::AppTakePorts& take) {
        take.usesLocation = [](const ostrel::SimulatorApp&) { return false; };
        take.rules = [](nimbalo::ZeroTouchTake& t, nimbalo::Exploration&) { return oneRuleStep(&t); };
        // The recording and its videos are another test's: here the take ends open.
        take.record = [](nimbalo::ZeroTouchTake&, nimbalo::Exploration&, const nimbalo::AppTakeRequest&, std::string,
                         Value&) { return noRecording(); };
    };
    nimbalo::AgentBridge bridge(std::move(ports));
    nimbalo::SimulatorZeroTouch simulators(clock, tools, bootedPhone);
    simulators.setBridge(&bridge);

    nimbalo::ZeroTouchRun run(simulators, nullptr, "Trevanta");
    std::vector<std::string> statuses;
    const auto watching = run.watch([&] {
        if (run.status() && (statuses.empty() || statuses.back() != *run.status())) statuses.push_back(*run.status());
    });
    run.look();
    clock.advance(1);
    ASSERT_EQ(run.choices().size(), 1u);
    EXPECT_EQ(run.choices().front().app.bundleID, "com.foo");
    run.start();
    clock.advance(600);
    EXPECT_FALSE(run.busy());
    EXPECT_FALSE(run.failed()) << run.status().value_or("");
    const std::vector<std::string> progress = {"Getting Foo ready on iPhone 15\u2026", "Finding what Foo does\u2026"};
    for (const auto& p : progress) EXPECT_NE(std::find(statuses.begin(), statuses.end(), p), statuses.end()) << p;
    EXPECT_EQ(run.status(), "The take is open, but no video came out of it.");
    EXPECT_EQ(std::count(tools.log.begin(), tools.log.end(), "unstage UDID-1"), 1);

    // The agent's op reaches the same take, and a second one while it runs is refused.
    nimbalo::AgentBridge* agents = &bridge;
    auto first = std::make_shared<Ended<Value>>();
    auto second = std::make_shared<Ended<Value>>();
    ostrel::TaskScope scope;
    scope.keep(endOf(agents->perform("make_for_app", {{"bundle_id", "com.foo"}}, "agent"), first));
    scope.keep(endOf(agents->perform("make_for_app", {{"bundle_id", "com.foo"}}, "agent"), second));
    clock.advance(600);
    EXPECT_TRUE(first->value) << first->error;
    EXPECT_EQ(second->error, "BUSY A take is already being made on iPhone 15: wait for it to finish.");
}

}  // namespace simulator_zero_touch_test

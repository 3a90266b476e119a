#include <clocale>
#include <cmath>

#include "OstrelKit/simulator/SimulatorApps.h"
#include "support/FakeSimulatorWorld.h"

using namespace ostrel;

namespace simulator_stage_test {

using Json = nlohmann::json;

using Calls = std::vector<std::vector<std::string>>;

const std::vector<std::string> kStatusBar{
    "simctl", "status_bar", "UDID-1", "override", "--time", "9:41", "--dataNetwork", "wifi", "--wifiMode", "active",
    "--wifiBars", "3", "--cellularMode", "active", "--cellularBars", "4", "--operatorName", "", "--batteryState",
    "discharging", "--batteryLevel", "100"};
const std::vector<std::string> kList{"simctl", "spawn", "UDID-1", "launchctl", "list"};

class SimulatorStage : public fakes::FakeSimulatorWorld {
protected:
    void stage(std::optional<std::string> id, bool grant, std::optional<SimulatorApps::Location> location) {
        EXPECT_TRUE(finish(SimulatorApps::stage(clock, CancelToken(), device, std::move(id), grant, location)).value);
    }
};

TEST_F(SimulatorStage, DressesTheStatusBarAloneWithoutLocationOrApp) {
    stage(std::nullopt, true, std::nullopt);
    ASSERT_EQ(calls(), (Calls{kStatusBar}));
    EXPECT_EQ(kStatusBar.size(), 22u);
    EXPECT_TRUE(finish(SimulatorApps::unstage(clock, device)).value);
    EXPECT_EQ(calls().back(), (std::vector<std::string>{"simctl", "status_bar", "UDID-1", "clear"}));
}

TEST_F(SimulatorStage, TheLocationIsOneArgumentWithAPointWhateverTheLocale) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    stage(std::nullopt, false, SimulatorApps::Location{37.788, -122.4075});
    std::setlocale(LC_NUMERIC, before.c_str());
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0], (std::vector<std::string>{"simctl", "location", "UDID-1", "set", "37.788000,-122.407500"}));
    EXPECT_EQ(calls()[1], kStatusBar);

    // A coordinate that is no number is never sent.
    stage(std::nullopt, false, SimulatorApps::Location{std::nan(""), 1});
    EXPECT_EQ(calls().size(), 3u);
}

TEST_F(SimulatorStage, GrantingLeavesAClosedAppClosed) {
    stage("com.x.foo", true, std::nullopt);
    EXPECT_EQ(calls(), (Calls{kStatusBar, kList, {"simctl", "privacy", "UDID-1", "grant", "all", "com.x.foo"}}));
    // Without grant, or with an identifier that could be an option: no permissions line.
    stage("com.x.foo", false, std::nullopt);
    stage("-all", true, std::nullopt);
    EXPECT_EQ(calls().size(), 5u);
}

TEST_F(SimulatorStage, ARunningAppIsOpenedAgainAndGivenTwoSeconds) {
    replies({{{"args", kList}, {"out", "12\t0\tUIKitApplication:com.x.foo[9a][rb]\n"}}});
    fakes::Outcome<void> out;
    auto task = fakes::outcomeOf(SimulatorApps::stage(clock, CancelToken(), device, "com.x.foo", true, std::nullopt), out);
    // Each run ends by itself; the clock stands until the reopened app's wait is all that is left.
    ASSERT_TRUE(fakes::pumpUntil([&] {
        const auto due = clock.nextDue();
        return out.done || (due && *due == clock.now() + SimulatorApps::kReopenSettle);
    }));
    EXPECT_EQ(calls().back(), (std::vector<std::string>{"simctl", "launch", "UDID-1", "com.x.foo"}));
    EXPECT_EQ(calls().size(), 4u);
    clock.advance(1.99);
    EXPECT_FALSE(out.done);
    clock.advance(0.01);
    EXPECT_TRUE(out.done);
}

}  // namespace simulator_stage_test

// The agent bridge over the editor's own recorders and the fake driver, as
// the documents put them together: the take the simulator's recorder starts,
// its status, its touches played through the fake pose tool, its stop until
// the take is open, and its cancel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../agent/BridgeAsks.h"
#include "../model/ModelTestKit.h"
#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/recording/Recorders.h"
#include "support/FakeSimulatorWorld.h"
#include "support/MediaFixtures.h"

namespace record_through_driver_test {

using nlohmann::json;

class RecordThroughDriver : public fakes::FakeSimulatorWorld {
protected:
    void SetUp() override {
        FakeSimulatorWorld::SetUp();
        // The pose tool is the fake one, run inside the simulator by the driver.
        setenv("KESTRUNE_FOLDCAST", FOLDCAST_FAKE, 1);
        const json display = {{"displayId", 1},
                              {"uniqueId", "U"},
                              {"type", {{"integrated", json::object()}}},
                              {"nativeSize", {1179, 2556}},
                              {"backlightState", "on"}};
        scenario({{"booted",
                   {{"devices", {{"iOS-18", {{{"state", "Booted"}, {"udid", "UDID-1"}, {"name", "iPhone 15"}}}}}}}},
                  {"displays", {{"result", {{"displays", json::array({display})}}}}}});
        recorders = std::make_unique<nimbalo::SystemRecorders>(clock);
        window = std::make_unique<nimbalo::test::ModelRig>(false);
        auto& ports = window->f().recording.ports();
        ports.recorders = recorders.get();
        ports.touches = &touches;
        window->f().scans.ports().tapScan = &nimbalo::Scans::touchTapScan();
        ports.moviesFolder = [this] { return folder("Movies"); };
        nimbalo::AgentBridgePorts agent;
        agent.windows = [this] {
            return nimbalo::AgentWindowList{{window->model.get(), window->features.get(), true, "", std::nullopt,
                                             std::nullopt}};
        };
        agent.socket = "/nonexistent/a.sock";
        agent.scheduler = &clock;
        bridge = std::make_unique<nimbalo::AgentBridge>(std::move(agent));
    }
    void TearDown() override {
        bridge.reset();  // its hands go, and their tool ends a moment later
        window.reset();
        recorders.reset();
        fakes::pumpUntil([&] { return fakes::livingFakeTools(root / "pids").empty(); }, std::chrono::seconds(60),
                         [&] { clock.advance(0.05); });
        unsetenv("KESTRUNE_FOLDCAST");
        FakeSimulatorWorld::TearDown();
    }
    json record(const json& args) { return ask("record", args); }
    json ask(const std::string& op, const json& args) {
        const auto out = asks.ask(*bridge, json{{"op", op}, {"args", args}}.dump());
        EXPECT_TRUE(fakes::pumpUntil([&] { return out->has_value(); }, std::chrono::seconds(60), [&] {
            clock.advance(0.01);
            window->clock.advance(0.01);
        }));
        return out->value_or(json());
    }

    nimbalo::test::GivenTouches touches;
    std::unique_ptr<nimbalo::SystemRecorders> recorders;
    std::unique_ptr<nimbalo::test::ModelRig> window;
    nimbalo::test::BridgeAsks asks;  // ahead of the bridge: its end may still answer
    std::unique_ptr<nimbalo::AgentBridge> bridge;
};

TEST_F(RecordThroughDriver, StartsAndCancelsASimulatorsTake) {
    EXPECT_EQ(record({{"op", "sources"}})["result"]["sources"],
              (json{{{"source", "simulator:UDID-1"}, {"name", "iPhone 15"}, {"duo", false}}}));
    const json started = record({{"op", "start"}, {"source", "simulator:udid-1"}});
    ASSERT_TRUE(started.value("ok", false)) << started.dump();
    EXPECT_EQ(started["result"]["source"], "simulator:UDID-1");
    EXPECT_EQ(started["result"]["name"], "iPhone 15");
    const auto take = window->f().recording.screenRecording();
    ASSERT_TRUE(take);
    EXPECT_EQ(take->device(), std::optional<ostrel::SimulatorDevice>(device));
    EXPECT_EQ(take->url().parent_path().filename(), "Kestrune");
    EXPECT_EQ(record({{"op", "cancel"}})["result"], (json{{"recording", false}}));
    EXPECT_FALSE(window->f().recording.screenRecording());
}

TEST_F(RecordThroughDriver, TouchesPlayedThroughThePoseToolLandInTheTake) {
    ASSERT_TRUE(record({{"op", "start"}}).value("ok", false));
    const auto take = window->f().recording.screenRecording();
    ASSERT_TRUE(take);
    const json tapped = ask("gesture", {{"op", "tap"}, {"x", 0.25}, {"y", 0.8}});
    ASSERT_TRUE(tapped.value("ok", false)) << tapped.dump();
    EXPECT_EQ(tapped["result"]["recording"], true);
    const json typed = ask("gesture", {{"op", "type"}, {"text", "hi"}});
    ASSERT_TRUE(typed.value("ok", false)) << typed.dump();
    const auto touches = take->recordedTouches();
    ASSERT_TRUE(touches);
    ASSERT_EQ(touches->tracks.size(), 1u);
    EXPECT_NEAR(touches->tracks[0].points.front().x, 0.25, 1e-6);
    EXPECT_NEAR(touches->tracks[0].points.front().y, 0.8, 1e-6);
    EXPECT_EQ(record({{"op", "cancel"}})["result"], (json{{"recording", false}}));
}

TEST_F(RecordThroughDriver, StopWaitsForTheTakeToOpen) {
    // The simulator's recorder leaves a real movie of one second.
    const std::filesystem::path movie = folder("made") / "take.mov";
    ASSERT_EQ(fixtures::writeMovie(movie, {.width = 64, .height = 128, .fps = 10, .frames = 10}), "");
    nlohmann::json s = nlohmann::json::parse(std::ifstream(root / "scenario.json"));
    s["movies"] = {{"", movie.string()}};
    scenario(s);
    ASSERT_TRUE(record({{"op", "start"}}).value("ok", false));
    const std::filesystem::path take = window->f().recording.screenRecording()->url();
    window->preview->durationValue = 1;
    const json stopped = record({{"op", "stop"}});
    ASSERT_TRUE(stopped.value("ok", false)) << stopped.dump();
    EXPECT_EQ(stopped["result"]["recording"], take.string());
    EXPECT_EQ(stopped["result"]["taps"], 0);
    EXPECT_EQ(stopped["result"]["folds"], 0);
    EXPECT_EQ(window->m().footage()->first(), take);
    EXPECT_EQ(record({{"op", "status"}})["result"], (json{{"recording", false}}));
}

}  // namespace record_through_driver_test

// The record op over the editor's own recorders and the fake driver: the
// take the simulator's recorder starts, its status, and its cancel.
#include <gtest/gtest.h>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/recording/Recorders.h"
#include "support/FakeSimulatorWorld.h"

namespace record_through_driver_test {

using nlohmann::json;

class RecordThroughDriver : public fakes::FakeSimulatorWorld {
protected:
    void SetUp() override {
        FakeSimulatorWorld::SetUp();
        scenario({{"booted",
                   {{"devices", {{"iOS-18", {{{"state", "Booted"}, {"udid", "UDID-1"}, {"name", "iPhone 15"}}}}}}}}});
        recorders = std::make_unique<nimbalo::SystemRecorders>(clock);
        window = std::make_unique<nimbalo::test::ModelRig>(false);
        auto& ports = window->f().recording.ports();
        ports.recorders = recorders.get();
        ports.moviesFolder = [this] { return folder("Movies"); };
        nimbalo::AgentBridgePorts agent;
        agent.windows = [this] {
            return nimbalo::AgentWindowList{{window->model.get(), window->features.get(), true, "", std::nullopt,
                                             std::nullopt}};
        };
        agent.socket = "/nonexistent/a.sock";
        agent.scheduler = &clock;
        // No pose tool here: the take is recorded without hands.
        agent.hands = [](ostrel::SimulatorDevice) -> ostrel::Task<std::unique_ptr<ostrel::SimulatorHands>> {
            co_return std::unique_ptr<ostrel::SimulatorHands>();
        };
        bridge = std::make_unique<nimbalo::AgentBridge>(std::move(agent));
    }
    void TearDown() override {
        bridge.reset();
        window.reset();
        recorders.reset();
        FakeSimulatorWorld::TearDown();
    }
    json record(const json& args) {
        std::optional<json> out;
        auto asking = [](nimbalo::AgentBridge* b, std::string l, std::optional<json>* o) -> ostrel::Task<> {
            *o = json::parse(co_await b->answer(std::move(l)));
        };
        ostrel::TaskScope scope;
        scope.keep(asking(bridge.get(), json{{"op", "record"}, {"args", args}}.dump(), &out));
        EXPECT_TRUE(fakes::pumpUntil([&] { return out.has_value(); }, std::chrono::seconds(60), [&] {
            clock.advance(0.01);
            window->clock.advance(0.01);
        }));
        return out.value_or(json());
    }

    std::unique_ptr<nimbalo::SystemRecorders> recorders;
    std::unique_ptr<nimbalo::test::ModelRig> window;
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

}  // namespace record_through_driver_test

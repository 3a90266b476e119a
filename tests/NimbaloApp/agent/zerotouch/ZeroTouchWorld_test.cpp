// One take over the real hands and simulator tools: the pose tool is the
// fake one, the driver the fake tools program, both playing one app world.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "NimbaloApp/agent/zerotouch/ZeroTouchTake.h"
#include "OstrelKit/platform/ProcessRunner.h"
#include "OstrelKit/recording/PoseToolHands.h"
#include "OstrelKit/simulator/SimulatorTools.h"
#include "ZeroTouchRig.h"
#include "support/EventPump.h"
#include "support/FakeToolPids.h"
#include "support/GuiApp.h"
#include "support/VirtualScheduler.h"

namespace zero_touch_world_test {

using Json = nlohmann::json;

Json worldElement(const char* label, int traits, std::vector<int> frame, const char* to = nullptr) {
    Json e = {{"label", label}, {"traits", traits}, {"frame", frame}};
    if (to) e["to"] = to;
    return e;
}

// Foo opens on a welcome that loads once; Next brings up a system alert
// whose Allow leads home.
Json world() {
    const Json frame = {0, 0, 390, 844};
    return {{"first", "welcome"},
            {"screens",
             {{"welcome",
               {{"app", "com.foo"},
                {"frame", frame},
                {"loading", 1},
                {"elements",
                 {worldElement("Welcome to Foo", 64, {40, 200, 310, 40}),
                  worldElement("Next", 1, {100, 700, 190, 44}, "alert")}}}},
              {"alert",
               {{"app", "com.apple.springboard"},
                {"frame", frame},
                {"elements",
                 {worldElement("Foo would like to send you notifications", 64, {40, 300, 310, 60}),
                  worldElement("Don't Allow", 1, {40, 420, 150, 44}, "home"),
                  worldElement("Allow", 1, {200, 420, 150, 44}, "home")}}}},
              {"home",
               {{"app", "com.foo"},
                {"frame", frame},
                {"elements",
                 {worldElement("Today", 64, {40, 120, 310, 40}), worldElement("Settings", 1, {20, 60, 100, 44})}}}}}}};
}

class ZeroTouchWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication<QCoreApplication>();
        ASSERT_TRUE(dir.isValid());
        root = dir.path().toStdString();
        const Json display = {{"displayId", 1},
                              {"uniqueId", "U"},
                              {"type", {{"integrated", Json::object()}}},
                              {"nativeSize", {1179, 2556}},
                              {"backlightState", "on"}};
        const Json displays = {{"result", {{"displays", Json::array({display})}}}};
        std::ofstream(root / "scenario.json") << Json{{"displays", displays}}.dump();
        std::ofstream(root / "world.json") << world().dump();
        setenv("KESTRUNE_XCRUN", KESTRUNE_FAKE_TOOLS, 1);
        setenv("KESTRUNE_FOLDCAST", FOLDCAST_FAKE, 1);
        setenv("KESTRUNE_FAKE_SCENARIO", (root / "scenario.json").c_str(), 1);
        setenv("KESTRUNE_FAKE_PIDS", (root / "pids").c_str(), 1);
        setenv("FOLDCAST_FAKE_WORLD", (root / "world.json").c_str(), 1);
        setenv("TMPDIR", root.c_str(), 1);
    }
    void TearDown() override {
        take.reset();
        hands.reset();
        clock.advance(ostrel::PoseToolHands::kEndGrace + ostrel::Process::kKillGrace);
        fakes::pumpUntil([&] { return fakes::livingFakeTools(root / "pids").empty(); }, std::chrono::seconds(60));
        EXPECT_TRUE(fakes::livingFakeTools(root / "pids").empty());
        for (const char* name : {"KESTRUNE_XCRUN", "KESTRUNE_FOLDCAST", "KESTRUNE_FAKE_SCENARIO", "KESTRUNE_FAKE_PIDS",
                                 "FOLDCAST_FAKE_WORLD", "TMPDIR"})
            unsetenv(name);
    }

    // Runs the task to its end, moving the clock through the take's short
    // waits only, so that no time limit of a tool passes.
    template <class T>
    zerotouch_rig::Ended<T> finish(ostrel::Task<T> task) {
        auto out = std::make_shared<zerotouch_rig::Ended<T>>();
        tasks.push_back(zerotouch_rig::endOf(std::move(task), out));
        EXPECT_TRUE(fakes::pumpUntil([&] { return out->done; }, std::chrono::seconds(120),
                                     [&] {
                                         if (const auto due = clock.nextDue(); due && *due - clock.now() <= 2.0)
                                             clock.advance(*due - clock.now());
                                     }));
        return std::move(*out);
    }

    QTemporaryDir dir;
    std::filesystem::path root;
    fakes::VirtualScheduler clock;
    ostrel::InlineWorkers workers;
    ostrel::TaskScope keeper;
    std::vector<ostrel::Task<>> tasks;
    std::unique_ptr<ostrel::SimulatorHands> hands;
    std::unique_ptr<nimbalo::ZeroTouchTake> take;
};

TEST_F(ZeroTouchWorld, OpensPlaysAndAnswersAnAlertOverTheRealHands) {
    const ostrel::SimulatorDevice device{"UDID-7", "iPhone 15"};
    auto started = finish(ostrel::PoseToolHands::start(clock, device));
    ASSERT_TRUE(started.value && *started.value) << started.error;
    hands = std::move(*started.value);
    const auto screen = finish(hands->screen(std::nullopt));
    ASSERT_TRUE(screen.value) << screen.error;

    ostrel::ToolSimulatorTools tools(clock);
    nimbalo::ZeroTouchTake::Ports ports{tools, clock, workers, keeper, {}, {}, zerotouch_rig::wordsOf};
    nimbalo::RunState state;
    state.device = device;
    state.bundleID = "com.foo";
    state.appName = "Foo";
    state.hands = hands.get();
    state.screen = *screen.value;
    take = std::make_unique<nimbalo::ZeroTouchTake>(std::move(ports), std::move(state), keeper.token());

    const auto opened = finish(take->open());
    ASSERT_TRUE(opened.value) << opened.error;
    EXPECT_EQ(opened.value->app, "com.foo");
    ASSERT_TRUE(ostrel::TakePlanner::find("Next", 0, *opened.value)) << "steady past its loading";

    const auto played = finish(take->play(ostrel::TakePlanner::TapStep{"Next", 0}, false));
    EXPECT_EQ(played.value, true) << played.error;

    const auto home = finish(take->read());
    ASSERT_TRUE(home.value) << home.error;
    EXPECT_EQ(home.value->app, "com.foo");
    EXPECT_TRUE(ostrel::TakePlanner::find("Settings", 0, *home.value));
    EXPECT_EQ(take->state.log, std::vector<std::string>{"answered \u201CAllow\u201D to an alert"});
}

}  // namespace zero_touch_world_test

// The agent's make_for_app over the real apps layer, hands and conversation:
// the driver, the pose tool and the coding agent's tool are the fakes,
// playing one app world, on the virtual clock; the recording is left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../BridgeAsks.h"
#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/agent/zerotouch/AppTake.h"
#include "NimbaloApp/agent/zerotouch/TakePorts.h"
#include "NimbaloApp/editing/notes/AgentCli.h"
#include "NimbaloApp/model/Defaults.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/ProcessRunner.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/recording/PoseToolHands.h"
#include "OstrelKit/simulator/SimulatorTools.h"
#include "support/FakeSimulatorWorld.h"
#include "support/TextFiles.h"

namespace make_for_app_world_test {

using Json = nlohmann::json;
namespace fs = std::filesystem;

Json worldElement(const char* label, int traits, std::vector<int> frame, const char* to = nullptr) {
    Json e = {{"label", label}, {"traits", traits}, {"frame", frame}};
    if (to) e["to"] = to;
    return e;
}

Json worldScreen(const char* title, std::vector<Json> controls, std::vector<int> color) {
    std::vector<Json> elements{worldElement(title, 64, {40, 120, 310, 40}),
                               worldElement("What Foo keeps for you today", 64, {40, 170, 310, 30})};
    for (Json& c : controls) elements.push_back(std::move(c));
    return {{"app", "com.foo"}, {"frame", {0, 0, 390, 844}}, {"elements", elements}, {"color", color}};
}

// Foo opens on its home, whose Explore leads to its details.
Json world() {
    return {{"first", "home"},
            {"screens",
             {{"home", worldScreen("Foo Home",
                                   {worldElement("Explore", 1, {100, 400, 190, 44}, "detail"),
                                    worldElement("Notes", 1, {100, 480, 190, 44}, "notes")},
                                   {200, 200, 200})},
              {"detail", worldScreen("Details", {worldElement("Open", 1, {100, 400, 190, 44})}, {40, 90, 160})},
              {"notes", worldScreen("Notes", {}, {90, 160, 40})}}}};
}

// One answer of the coding agent's tool in its print form.
Json toolAnswer(const Json& move, const std::string& conversation) {
    return {{"lines", {{{"type", "result"}, {"result", move.dump()}, {"session_id", conversation}}}}};
}

ostrel::Task<> noRecording(Json* result) {
    (*result)["recorded"] = true;
    co_return;
}

class MakeForAppWorld : public fakes::FakeSimulatorWorld {
protected:
    void SetUp() override {
        FakeSimulatorWorld::SetUp();
        fs::create_symlink(KESTRUNE_FAKE_TOOLS, root / "bin" / "claude");
        setenv("KESTRUNE_FOLDCAST", FOLDCAST_FAKE, 1);
        setenv("KESTRUNE_CLAUDE", (root / "bin" / "claude").c_str(), 1);
        setenv("KESTRUNE_FAKE_CLAUDE", (root / "claude.json").c_str(), 1);
        setenv("KESTRUNE_FAKE_CLAUDE_LOG", (root / "claude.log").c_str(), 1);
        setenv("FOLDCAST_FAKE_WORLD", (root / "world.json").c_str(), 1);
        std::ofstream(root / "world.json") << world().dump();

        // Foo is installed with a data container holding one file.
        app = folder("Installed/Foo.app");
        std::ofstream(app / "Info.plist") << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                             "<key>CFBundleIdentifier</key><string>com.foo</string></dict></plist>";
        data = folder("Containers/Data");
        std::ofstream(data / "saved.txt") << "as the user left it";
        const std::string listing = "{ \"com.foo\" = { ApplicationType = User; CFBundleDisplayName = Foo; Path = \"" +
                                    app.string() + "\"; }; }";
        const Json display = {{"displayId", 1},
                              {"uniqueId", "U"},
                              {"type", {{"integrated", Json::object()}}},
                              {"nativeSize", {1179, 2556}},
                              {"backlightState", "on"}};
        scenario(
            {{"booted", {{"devices", {{"iOS-18", {{{"state", "Booted"}, {"udid", "UDID-1"}, {"name", "iPhone 15"}}}}}}}},
             {"displays", {{"result", {{"displays", Json::array({display})}}}}},
             {"replies",
              {{{"args", {"simctl", "listapps", "UDID-1"}}, {"out", listing}},
               {{"args", {"simctl", "get_app_container", "UDID-1", "com.foo", "data"}}, {"out", data.string() + "\n"}},
               {{"args", {"simctl", "get_app_container", "UDID-1", "com.foo", "groups"}}, {"out", ""}}}}});

        settings = std::make_unique<nimbalo::Defaults>(root / "settings.json");
        cli = nimbalo::processAgentCli(clock);
        tools = std::make_unique<ostrel::ToolSimulatorTools>(clock);
        nimbalo::AgentBridgePorts ports;
        ports.windows = [] { return nimbalo::AgentWindowList{}; };
        ports.front = []() -> const nimbalo::AppModel* { return nullptr; };
        ports.socket = "/nonexistent/a.sock";
        ports.scheduler = &clock;
        ports.simulatorTools = tools.get();
        ports.workers = &workers;
        ports.takePorts = [this](nimbalo::AppTakePorts& take) {
            nimbalo::standardTakePorts(take, *settings, *cli, clock, [] {});
            take.caches = [this] { return std::optional<fs::path>(root / "caches"); };
            take.record = [this](nimbalo::ZeroTouchTake&, nimbalo::Exploration&, const nimbalo::AppTakeRequest&,
                                 std::string, Json& result) {
                // What the take changed in the app's data, to be put back.
                ++recordings;
                std::ofstream(data / "saved.txt") << "changed by the take";
                return noRecording(&result);
            };
        };
        bridge = std::make_unique<nimbalo::AgentBridge>(std::move(ports));
    }
    void TearDown() override {
        bridge.reset();  // its hands go, and their tool ends a moment later
        clock.advance(ostrel::PoseToolHands::kEndGrace + ostrel::Process::kKillGrace);
        fakes::pumpUntil([&] { return fakes::livingFakeTools(root / "pids").empty(); }, std::chrono::seconds(60),
                         [&] { clock.advance(0.05); });
        for (const char* name : {"KESTRUNE_FOLDCAST", "KESTRUNE_CLAUDE", "KESTRUNE_FAKE_CLAUDE",
                                 "KESTRUNE_FAKE_CLAUDE_LOG", "FOLDCAST_FAKE_WORLD"})
            unsetenv(name);
        FakeSimulatorWorld::TearDown();
    }

    // The op run to its end, the clock moved through the take's short waits
    // only, so that no tool's time limit passes; its result, or its refusal.
    fakes::Outcome<Json> make(const Json& args) {
        auto out = std::make_shared<fakes::Outcome<Json>>();
        auto run = [](nimbalo::AgentBridge* b, Json a, std::shared_ptr<fakes::Outcome<Json>> o) -> ostrel::Task<> {
            try {
                o->value = co_await b->makeForApp(std::move(a), "agent", [](const std::string&) {});
            } catch (const std::exception& e) {
                o->error = e.what();
            }
            o->done = true;
        };
        asks.keep(run(bridge.get(), args, out));
        EXPECT_TRUE(fakes::pumpUntil([&] { return out->done; }, std::chrono::seconds(120), [&] {
            if (const auto due = clock.nextDue(); due && *due - clock.now() <= 2.0) clock.advance(*due - clock.now());
        }));
        return *out;
    }
    // The take's clean-up, which goes on after its answer, run to its end:
    // the simulator unstaged and no kept copy of the app's data left.
    bool cleanedUp() {
        return fakes::pumpUntil(
            [&] { return called({"simctl", "status_bar", "UDID-1", "clear"}) && leftIn("kestrune-kept-").empty(); },
            std::chrono::seconds(60), [&] {
                if (const auto due = clock.nextDue(); due && *due - clock.now() <= 2.0)
                    clock.advance(*due - clock.now());
            });
    }
    // The tool's runs as its log has them once it holds `expected` whole lines: a
    // run writes its line as it ends, which may be after its answer was taken.
    std::vector<Json> toolRuns(size_t expected) const {
        std::vector<Json> runs;
        fakes::pumpUntil(
            [&] {
                runs.clear();
                std::ifstream in(root / "claude.log");
                const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
                for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
                    runs.push_back(Json::parse(text.substr(start, end - start)));
                return runs.size() >= expected;
            },
            std::chrono::seconds(60));
        return runs;
    }
    bool called(const std::vector<std::string>& prefix) const {
        for (const auto& c : calls())
            if (c.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), c.begin())) return true;
        return false;
    }

    fs::path app, data;
    ostrel::InlineWorkers workers;
    std::unique_ptr<nimbalo::Defaults> settings;
    std::unique_ptr<nimbalo::AgentCli> cli;
    std::unique_ptr<ostrel::ToolSimulatorTools> tools;
    nimbalo::test::BridgeAsks asks;  // ahead of the bridge: its end may still answer
    std::unique_ptr<nimbalo::AgentBridge> bridge;
    int recordings = 0;
};

TEST_F(MakeForAppWorld, TheModelExploresTheAppUpToTheRecording) {
    // "Explore" is the third element the tool is shown; then it is done.
    std::ofstream(root / "claude.json")
        << Json::array({toolAnswer({{"move", "tap"}, {"n", 3}, {"why", "the details"}}, "conv-1"),
                        toolAnswer({{"move", "done"}, {"headline", "Foo keeps your day"}, {"why", "enough"}}, "conv-1")})
               .dump();
    const auto made = make({{"bundle_id", "com.foo"}});
    ASSERT_TRUE(made.value) << made.error;
    EXPECT_EQ(recordings, 1);
    EXPECT_EQ((*made.value)["chosen_by"], "claude") << made.value->dump();
    EXPECT_EQ((*made.value)["steps"], Json::array({"tap \u201CExplore\u201D"}));
    EXPECT_EQ((*made.value)["headline"], "Foo keeps your day");

    // One conversation, the second question continuing the first.
    const std::vector<Json> runs = toolRuns(2);
    ASSERT_EQ(runs.size(), 2u);
    const auto args = runs[1]["argv"].get<std::vector<std::string>>();
    const auto resume = std::find(args.begin(), args.end(), "--resume");
    ASSERT_NE(resume, args.end());
    EXPECT_EQ(*std::next(resume), "conv-1");

    // Staged, the data kept aside and put back, and unstaged.
    EXPECT_TRUE(called({"simctl", "status_bar", "UDID-1", "override"}));
    EXPECT_TRUE(cleanedUp());
    EXPECT_EQ(slurp(data / "saved.txt"), "as the user left it");
}

TEST_F(MakeForAppWorld, WithoutTheToolTheRulesChoose) {
    settings->set("zeroTouch.rulesOnly", true);
    const auto made = make({{"bundle_id", "com.foo"}});
    ASSERT_TRUE(made.value) << made.error;
    EXPECT_EQ((*made.value)["chosen_by"], "rules") << made.value->dump();
    EXPECT_FALSE((*made.value)["steps"].empty());
    EXPECT_TRUE(toolRuns(0).empty());
    EXPECT_TRUE(cleanedUp());
}

}  // namespace make_for_app_world_test

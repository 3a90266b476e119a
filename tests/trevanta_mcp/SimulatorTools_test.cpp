// simulator_app and list_simulators over simulators played from tables:
// which simulator a call means, the arguments each action checks before
// anything runs, what it runs and what it answers.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/agentlink/SubOps.h"
#include "Rig.h"
#include "support/ChildProcess.h"
#include "support/FakeSimulatorTools.h"
#include "support/VirtualScheduler.h"
#include "trevanta_mcp/tools/SimulatorTools.h"

namespace simulator_tools_test {

using mcp::Value;
using ostrel::SimulatorDevice;

const SimulatorDevice kA{"UDID-A", "iPhone 15"};
const SimulatorDevice kB{"UDID-B", "iPad Air"};

ostrel::Task<std::vector<SimulatorDevice>> listed(std::vector<SimulatorDevice> booted) { co_return booted; }

struct Sims {
    fakes::FakeSimulatorTools tools;
    fakes::VirtualScheduler clock;
    std::vector<SimulatorDevice> booted{kA};
    mcp::SimulatorPorts ports;
    mcp::testing::FakeApp app;
    ostrel::InlineWorkers workers;
    std::optional<mcp::ToolDispatch> dispatch;

    Sims() {
        ports.tools = &tools;
        ports.booted = [this](ostrel::CancelToken) { return listed(booted); };
        ports.scheduler = &clock;
        ports.builds = "/data/Kestrune/Builds";
        mcp::DispatchSetup setup;
        setup.simulators = &ports;
        dispatch.emplace(app, workers, setup);
    }
    // The tool result after the clock ran `seconds`; none while it still waits.
    std::optional<Value> call(const std::string& tool, Value args, double seconds = 0) {
        std::optional<Value> out;
        ostrel::Task<> running =
            mcp::testing::storeInto(dispatch->callTool(tool, std::move(args), "Agent", ostrel::CancelToken()), &out);
        clock.advance(seconds);
        return out;
    }
    // The answer's text, "!" before it when it is an error.
    std::string text(const std::string& tool, Value args) {
        const auto result = call(tool, std::move(args), 10);
        if (!result) return "(still waiting)";
        return (result->value("isError", false) ? "!" : "") + mcp::testing::Server::text(*result);
    }
    Value answer(const std::string& tool, Value args) { return Value::parse(text(tool, std::move(args))); }
};

TEST(SimulatorTools, ChoosesTheSimulatorBeforeLookingAtTheOp) {
    struct Case {
        std::vector<SimulatorDevice> booted;
        Value args;
        std::string said;
    };
    const std::string none = "!no Simulator is booted: boot one in Xcode or with simctl boot";
    const std::string picked = R"({"source":"simulator:UDID-A","staged":false})";
    const Case cases[] = {
        {{}, Value{{"op", "unstage"}}, none},
        {{}, Value{{"op", "nope"}}, none},
        {{}, Value::object(), none},
        {{kA, kB}, Value{{"op", "unstage"}},
         "!several Simulators are booted: name one with source (iPhone 15, iPad Air)"},
        {{kA}, Value{{"op", "unstage"}, {"source", "iPad Air"}}, "!no booted Simulator is iPad Air: iPhone 15"},
        {{}, Value{{"op", "unstage"}, {"source", "X"}}, "!no booted Simulator is X: "},
        {{kA, kB}, Value{{"op", "unstage"}, {"source", "UDID-A"}}, picked},
        {{kA, kB}, Value{{"op", "unstage"}, {"source", "simulator:UDID-A"}}, picked},
        {{kA, kB}, Value{{"op", "unstage"}, {"source", "iPhone 15"}}, picked},
        // Every "simulator:" goes, and what is left matches exactly.
        {{kA, kB}, Value{{"op", "unstage"}, {"source", "simulator:iPhone simulator:15"}}, picked},
        {{kA, kB}, Value{{"op", "unstage"}, {"source", "udid-a"}}, "!no booted Simulator is udid-a: iPhone 15, iPad Air"},
        {{kA}, Value{{"op", "unstage"}, {"source", 7}}, picked},
        {{kA}, Value::object(), "!op is list, build, install, launch, stage or unstage"},
        {{kA}, Value{{"op", "List"}}, "!op is list, build, install, launch, stage or unstage"},
    };
    for (const auto& c : cases) {
        Sims sims;
        sims.booted = c.booted;
        std::string said = sims.text("simulator_app", c.args);
        if (!said.starts_with("!")) said = Value::parse(said).dump();
        EXPECT_EQ(said, c.said) << c.args.dump();
        if (said.starts_with("!")) {
            EXPECT_TRUE(sims.tools.log.empty()) << c.args.dump();
        }
    }
}

// Every sub-op the tool list advertises for simulator_app reaches its action.
TEST(SimulatorTools, AnswersEveryAdvertisedOp) {
    const std::string unknown = ostrel::SubOps::refusal<ostrel::SubOp::SimulatorApp>();
    for (std::string_view op : ostrel::SubOps::set<ostrel::SubOp::SimulatorApp>().names) {
        Sims sims;
        EXPECT_NE(sims.text("simulator_app", Value{{"op", op}}), "!" + unknown) << op;
    }
}

TEST(SimulatorTools, RefusesMissingArgumentsBeforeAnyCommand) {
    struct Case {
        Value args;
        std::string said;
    };
    const std::string where = R"(!location is "latitude,longitude", e.g. "51.5246,-0.0786")";
    const Case cases[] = {
        {Value{{"op", "build"}}, "!project is needed: a .xcodeproj or .xcworkspace"},
        {Value{{"op", "build"}, {"project", ""}}, "!project is needed: a .xcodeproj or .xcworkspace"},
        {Value{{"op", "build"}, {"project", 3}}, "!project is needed: a .xcodeproj or .xcworkspace"},
        {Value{{"op", "install"}, {"app_path", ""}}, "!app_path is needed: a .app built for the simulator"},
        {Value{{"op", "launch"}}, "!bundle_id is needed (list shows them)"},
        {Value{{"op", "launch"}, {"bundle_id", ""}}, "!bundle_id is needed (list shows them)"},
        {Value{{"op", "stage"}, {"location", "91,0"}}, where},
        {Value{{"op", "stage"}, {"location", "10,181"}}, where},
        {Value{{"op", "stage"}, {"location", "51.5"}}, where},
        {Value{{"op", "stage"}, {"location", "1,2,3"}}, where},
        {Value{{"op", "stage"}, {"location", "nan,1"}}, where},
    };
    for (const auto& c : cases) {
        Sims sims;
        EXPECT_EQ(sims.text("simulator_app", c.args), c.said) << c.args.dump();
        EXPECT_TRUE(sims.tools.log.empty()) << c.args.dump();
    }
}

TEST(SimulatorTools, StagesWithTheLocationItCouldRead) {
    struct Case {
        Value args;
        std::string ran;
    };
    const Case cases[] = {
        {Value{{"location", "51.5246, -0.0786"}}, "stage UDID-A grant at 51.524600,-0.078600"},
        {Value{{"location", "1,x,2"}}, "stage UDID-A grant at 1.000000,2.000000"},
        {Value{{"location", ",,-90,\t180,"}}, "stage UDID-A grant at -90.000000,180.000000"},
        {Value{{"location", ""}}, "stage UDID-A grant"},
        {Value{{"bundle_id", "com.x.a"}, {"grant", "no"}}, "stage UDID-A com.x.a grant"},
        {Value{{"bundle_id", "com.x.a"}, {"grant", false}}, "stage UDID-A com.x.a"},
    };
    for (const auto& c : cases) {
        Sims sims;
        Value args = c.args;
        args["op"] = "stage";
        EXPECT_EQ(sims.answer("simulator_app", args), (Value{{"source", "simulator:UDID-A"}, {"staged", true}}));
        EXPECT_EQ(sims.tools.log, std::vector<std::string>{c.ran}) << c.args.dump();
    }
}

TEST(SimulatorTools, ListsBuildsInstallsAndLaunches) {
    Sims sims;
    sims.tools.apps[kA.id] = {{"com.x.b", "Bee", std::nullopt}, {"com.x.a", "Ant", "/apps/Ant.app"}};
    EXPECT_EQ(sims.answer("simulator_app", {{"op", "list"}}),
              (Value{{"source", "simulator:UDID-A"},
                     {"apps", {{{"bundle_id", "com.x.b"}, {"name", "Bee"}}, {{"bundle_id", "com.x.a"}, {"name", "Ant"}}}}}));

    const std::string app = "/data/Kestrune/Builds/Shop-362909/Build/Products/Debug-iphonesimulator/Shop.app";
    sims.tools.built = app;
    EXPECT_EQ(sims.answer("simulator_app", {{"op", "build"}, {"project", "/tmp/Shop/Shop.xcodeproj"}, {"scheme", ""}}),
              (Value{{"source", "simulator:UDID-A"},
                     {"bundle_id", "com.fake.Shop"},
                     {"app_path", app},
                     {"note", "Installed. launch it (fresh for a first-run take), stage the simulator, then record."}}));
    EXPECT_EQ(sims.tools.log[1], "build Shop.xcodeproj  for UDID-A");
    EXPECT_EQ(sims.tools.log[2], "install " + app + " on UDID-A");
    EXPECT_EQ(mcp::SimulatorTool::buildName("/tmp/Shop/Shop.xcodeproj"), "Shop-362909");

    EXPECT_EQ(sims.answer("simulator_app", {{"op", "install"}, {"app_path", "/apps/Ant.app/"}}),
              (Value{{"source", "simulator:UDID-A"}, {"bundle_id", "com.fake.Ant"}}));

    // An app that is not installed fails with the tool's own sentence.
    EXPECT_EQ(sims.text("simulator_app", {{"op", "launch"}, {"bundle_id", "com.x.zz"}}),
              "!com.x.zz isn't installed on iPhone 15.");
    // A failed build installs nothing.
    sims.tools.built.reset();
    sims.tools.log.clear();
    EXPECT_EQ(sims.text("simulator_app", {{"op", "build"}, {"project", "/tmp/Shop/Shop.xcodeproj"}}),
              "!Xcode couldn't build App");
    EXPECT_EQ(sims.tools.log, std::vector<std::string>{"build Shop.xcodeproj (default) for UDID-A"});
}

TEST(SimulatorTools, BuildsIntoTheSameFolderForTheSamePath) {
    // The path as given, "~" for the home folder, hashes the same each time.
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(mcp::SimulatorTool::expanded("~/Shop/Shop.xcodeproj"), "/home/someone/Shop/Shop.xcodeproj");
    EXPECT_EQ(mcp::SimulatorTool::expanded("~other/x"), "~other/x");
    EXPECT_EQ(mcp::SimulatorTool::buildName("/tmp/Shop/Shop.xcodeproj"),
              mcp::SimulatorTool::buildName("/tmp/Shop/Shop.xcodeproj"));
    EXPECT_NE(mcp::SimulatorTool::buildName("/tmp/Shop/Shop.xcodeproj"),
              mcp::SimulatorTool::buildName("/tmp/Shop2/Shop.xcodeproj"));
    // A name from outside becomes one safe folder name.
    EXPECT_EQ(mcp::SimulatorTool::buildName("/tmp/.hidden:x.xcodeproj").find_first_of("/:"), std::string::npos);
    EXPECT_FALSE(mcp::SimulatorTool::buildName("/tmp/.hidden:x.xcodeproj").starts_with("."));
}

TEST(SimulatorTools, LaunchAnswersOnceTheAppHadItsMoment) {
    Sims sims;
    sims.tools.apps[kA.id] = {{"com.x.a", "Ant", std::nullopt}};
    std::optional<Value> out;
    ostrel::Task<> running = mcp::testing::storeInto(
        sims.dispatch->callTool("simulator_app", {{"op", "launch"}, {"bundle_id", "com.x.a"}, {"fresh", "true"}},
                                "Agent", ostrel::CancelToken()),
        &out);
    sims.clock.advance(1.49);
    EXPECT_FALSE(out);
    sims.clock.advance(0.01);
    ASSERT_TRUE(out);
    EXPECT_EQ(Value::parse(mcp::testing::Server::text(*out)),
              (Value{{"source", "simulator:UDID-A"},
                     {"bundle_id", "com.x.a"},
                     {"launched", true},
                     {"note", "gesture read shows what it opened on."}}));
    // "fresh" as a text is no wish to wipe the app.
    EXPECT_EQ(sims.tools.log, std::vector<std::string>{"launch com.x.a on UDID-A"});
}

TEST(SimulatorTools, ListsTheBootedSimulators) {
    Sims sims;
    sims.booted = {};
    EXPECT_EQ(sims.answer("list_simulators", Value::object()), (Value{{"count", 0}, {"simulators", Value::array()}}));
    sims.booted = {kA, kB};
    EXPECT_EQ(sims.answer("list_simulators", Value::object()),
              (Value{{"count", 2},
                     {"simulators", {{{"udid", "UDID-A"}, {"name", "iPhone 15"}}, {{"udid", "UDID-B"}, {"name", "iPad Air"}}}}}));
}

}  // namespace simulator_tools_test

namespace simulator_tools_process_test {

using Value = nlohmann::json;

// The built server over the fake driver: the booted simulators it lists.
TEST(SimulatorToolsProcess, ListsAndStagesThroughTheDriver) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path scenario = std::filesystem::path(dir.path().toStdString()) / "scenario.json";
    const std::filesystem::path log = std::filesystem::path(dir.path().toStdString()) / "argv.log";
    std::ofstream(scenario) << Value{{"replies", Value::array({Value{{"args", Value::array({"xcodebuild"})}, {"apps", Value::array({"Shop.app"})}}})},
                                     {"booted",
                                      {{"devices",
                                        {{"iOS-18",
                                          {{{"state", "Booted"}, {"udid", "UDID-9"}, {"name", "iPhone 15"}},
                                           {{"state", "Shutdown"}, {"udid", "UDID-8"}, {"name", "iPad"}}}}}}}}}
                                   .dump();
    fakes::ChildProcess server(TREVANTA_MCP, {},
                               {"KESTRUNE_AGENT_SOCKET=/tmp/mcp-no-editor-here.sock",
                                std::string("KESTRUNE_XCRUN=") + KESTRUNE_FAKE_TOOLS,
                                "KESTRUNE_FAKE_SCENARIO=" + scenario.string(), "KESTRUNE_FAKE_LOG=" + log.string(),
                                "XDG_DATA_HOME=" + dir.path().toStdString() + "/data"});
    ASSERT_TRUE(server.started());
    server.send(R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"list_simulators"}})"
                "\n");
    const Value listed = Value::parse(server.line(15))["result"];
    EXPECT_EQ(Value::parse(listed["content"][0]["text"].get<std::string>()),
              (Value{{"count", 1}, {"simulators", {{{"udid", "UDID-9"}, {"name", "iPhone 15"}}}}}));
    server.send(
        R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"simulator_app","arguments":{"op":"unstage","source":"iPhone 15"}}})"
        "\n");
    const Value unstaged = Value::parse(server.line(15))["result"];
    EXPECT_FALSE(unstaged.contains("isError")) << unstaged.dump();
    EXPECT_EQ(Value::parse(unstaged["content"][0]["text"].get<std::string>()),
              (Value{{"source", "simulator:UDID-9"}, {"staged", false}}));
    // A build goes to the builds folder under its own name, its log beside it.
    const std::filesystem::path root(dir.path().toStdString());
    const std::filesystem::path project = root / "Shop" / "Shop.xcodeproj";
    std::filesystem::create_directories(project);
    server.send(R"({"jsonrpc":"2.0","id":3,"method":"tools/call","params":{"name":"simulator_app","arguments":{"op":"build","scheme":"Shop","project":")" +
                project.string() + R"("}}})"
                                   "\n");
    const Value built = Value::parse(server.line(30))["result"];
    // The fake's product is no real app, so it is not installed.
    EXPECT_EQ(built["isError"], true);
    EXPECT_NE(built["content"][0]["text"].get<std::string>().find("Shop.app isn't an app (.app)."), std::string::npos)
        << built.dump();
    const std::filesystem::path builds = root / "data" / "Kestrune" / "Builds";
    const std::string name = mcp::SimulatorTool::buildName(project);
    EXPECT_TRUE(std::filesystem::exists(builds / (name + ".log")));
    EXPECT_EQ(server.wait(), 0);
    std::ifstream argv(log);
    std::string lines((std::istreambuf_iterator<char>(argv)), std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find(R"(["simctl","status_bar","UDID-9","clear"])"), std::string::npos) << lines;
    EXPECT_NE(lines.find(R"("-derivedDataPath",")" + (builds / name).string() + "\""), std::string::npos) << lines;
}

}  // namespace simulator_tools_process_test

// The tools that reach the editor: what each sends once its arguments pass,
// what each refuses before sending anything, and the two reshaped answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "Rig.h"
#include "support/VirtualScheduler.h"
#include "trevanta_mcp/project/AppStarter.h"
#include "trevanta_mcp/tools/ForwardedTools.h"

namespace fs = std::filesystem;
using mcp::Value;
using mcp::testing::Server;

namespace {

TEST(ForwardedTools, SendsTheRebuiltArgumentsOfUndo) {
    struct Case {
        Value args;
        const char* op;
        Value sent;
    };
    const Case cases[] = {
        {{{"project", "live"}, {"steps", 2.7}}, "undo", {{"project", "live"}, {"steps", 2}}},
        {{{"project", "live"}}, "undo", {{"project", "live"}, {"steps", 1}}},
        {{{"project", ""}, {"op", "Redo"}, {"extra", 1}}, "undo", {{"project", ""}, {"steps", 1}}},
        {{{"project", "live"}, {"op", "redo"}, {"steps", -3.9}, {"expected_revision", 4}},
         "redo",
         {{"project", "live"}, {"steps", -3}, {"expected_revision", 4}}},
        {{{"project", "live"}, {"steps", "2"}, {"expected_revision", "4"}}, "undo", {{"project", "live"}, {"steps", 1}}},
        {{{"project", "live"}, {"steps", 1e300}},
         "undo",
         {{"project", "live"}, {"steps", std::numeric_limits<int64_t>::max()}}},
    };
    for (const auto& c : cases) {
        Server server;
        server.call("undo", c.args);
        ASSERT_EQ(server.app.calls.size(), 1u) << c.args;
        EXPECT_EQ(server.app.calls[0].op, c.op) << c.args;
        EXPECT_EQ(server.app.calls[0].args, c.sent) << c.args;
    }
}

TEST(ForwardedTools, RefusesMissingArgumentsBeforeSendingAnything) {
    const char* project = "missing required parameter: project (\"live\" or \"live:<id>\" from trevanta_status)";
    const std::tuple<const char*, Value, std::string> rows[] = {
        {"edit_title", Value::object(), project},
        {"edit_timeline", Value{{"project", 3}}, project},
        {"apply_board", Value{{"shots", Value::array()}}, project},
        {"polish_project", Value::object(), project},
        {"save_project", Value::object(), project},
        {"export_project", Value::object(), project},
        {"make_video", Value::object(), project},
        {"undo", Value{{"op", "redo"}}, "missing required parameter: project"},
        {"record", Value{{"op", 1}}, "missing required parameter: op"},
        {"gesture", Value::object(), "missing required parameter: op"},
        {"open_project", Value{{"path", Value::array()}}, "missing required parameter: path"},
        {"open_project", Value{{"path", "no/such/thing.kestrune"}}, "not found: no/such/thing.kestrune"},
    };
    for (const auto& [tool, args, text] : rows) {
        Server server;
        const Value result = server.call(tool, args);
        EXPECT_EQ(Server::text(result), text) << tool;
        EXPECT_EQ(result["isError"], true) << tool;
        EXPECT_TRUE(server.app.calls.empty()) << tool;
    }
    Server server;
    server.call("edit_title", Value{{"project", ""}});
    EXPECT_EQ(server.app.calls.size(), 1u) << "an empty project is the editor's to judge";
}

TEST(ForwardedTools, OpensAnExistingPathAsItsAbsolutePathAlone) {
    const fs::path folder = fs::temp_directory_path() / "mcp-open-project";
    fs::create_directories(folder / "Demo.kestrune");
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    Server server;
    server.call("open_project", Value{{"path", "Demo.kestrune"}, {"window", "new"}});
    fs::current_path(before);
    fs::remove_all(folder);
    ASSERT_EQ(server.app.calls.size(), 1u);
    EXPECT_EQ(server.app.calls[0].op, "open");
    EXPECT_EQ(server.app.calls[0].args, (Value{{"path", (folder / "Demo.kestrune").string()}}));
}

TEST(ForwardedTools, ReshapesAGestureAnswerWithItsScreenshotFirst) {
    Server server;
    server.app.answer = Value{{"png", "iVBORw0"},
                              {"elements",
                               {{{"label", "Buy"}, {"frame", {0.12345, 0.5, 0.25, 1.0 / 3}}, {"center", {0.2, 0.66666}}},
                                {{"label", "Menu"}, {"frame", "none"}}}}};
    const Value result = server.call("gesture", Value{{"op", "look"}});
    ASSERT_EQ(result["content"].size(), 2u);
    EXPECT_EQ(result["content"][0], (Value{{"type", "image"}, {"data", "iVBORw0"}, {"mimeType", "image/png"}}));
    const Value rest = Value::parse(result["content"][1]["text"].get<std::string>());
    EXPECT_FALSE(rest.contains("png"));
    EXPECT_EQ(rest["elements"][0]["frame"].dump(), "[0.123,0.5,0.25,0.333]");
    EXPECT_EQ(rest["elements"][0]["center"].dump(), "[0.2,0.667]");
    EXPECT_EQ(rest["elements"][1]["frame"], "none");
    EXPECT_EQ(rest["elements"][1]["center"], Value::array());

    server.app.answer = Value{{"png", 7}, {"ok", true}};
    const Value plain = server.call("gesture", Value{{"op", "look"}});
    ASSERT_EQ(plain["content"].size(), 1u);
    EXPECT_EQ(Value::parse(plain["content"][0]["text"].get<std::string>()), (Value{{"ok", true}}));
}

TEST(ForwardedTools, ReportsTheStatusWithRunningTrueAndPassesRefusalsOn) {
    Server server;
    server.app.answer = Value{{"windows", Value::array()}};
    EXPECT_EQ(Value::parse(Server::text(server.call("trevanta_status", Value{{"x", 1}}))),
              (Value{{"running", true}, {"windows", Value::array()}}));
    server.app.refusal = "BUSY: An export is running.";
    const Value refused = server.call("trevanta_status", Value::object());
    EXPECT_EQ(Server::text(refused), "error: BUSY: An export is running.");
    EXPECT_EQ(refused["isError"], true);
}

class NoLauncher final : public mcp::AppLauncher {
public:
    int launches = 0;
    void launch(const mcp::LaunchPlan&) override { ++launches; }
    ostrel::Task<int> run(mcp::LaunchPlan, ostrel::CancelToken) override {
        ++launches;
        co_return 0;
    }
};

TEST(ForwardedTools, OnlyFourToolsMakeSureTheEditorRunsFirst) {
    struct Case {
        const char* tool;
        Value args;
        std::vector<std::string> ops;
    };
    const Case cases[] = {
        {"record", Value{{"op", "status"}}, {"status", "record"}},
        {"gesture", Value{{"op", "look"}}, {"status", "gesture"}},
        {"make_videos_for_app", Value::object(), {"status", "make_for_app"}},
        {"open_project", Value{{"path", "."}}, {"status", "open"}},
        {"open_project", Value{{"path", "nowhere.mov"}}, {}},
        {"gesture", Value::object(), {}},
        {"edit_title", Value{{"project", "live"}}, {"edit_title"}},
        {"trevanta_status", Value::object(), {"status"}},
    };
    for (const auto& c : cases) {
        mcp::testing::FakeApp app;
        ostrel::InlineWorkers workers;
        fakes::VirtualScheduler clock;
        NoLauncher launcher;
        mcp::AppStarter starter(app, launcher, clock, workers, "/opt/trevanta/trevanta-mcp");
        mcp::ToolDispatch dispatch(app, workers, mcp::DispatchSetup{std::nullopt, &starter});
        mcp::testing::finished(dispatch.callTool(c.tool, c.args, "Agent", {}));
        std::vector<std::string> ops;
        for (const auto& call : app.calls) ops.push_back(call.op);
        EXPECT_EQ(ops, c.ops) << c.tool;
        EXPECT_EQ(launcher.launches, 0);
    }
    // A refusal of the first probe ends the call before its op.
    mcp::testing::FakeApp app;
    app.refusal = "DISABLED: Agents are off.";
    ostrel::InlineWorkers workers;
    fakes::VirtualScheduler clock;
    NoLauncher launcher;
    mcp::AppStarter starter(app, launcher, clock, workers, "/opt/trevanta/trevanta-mcp");
    mcp::ToolDispatch dispatch(app, workers, mcp::DispatchSetup{std::nullopt, &starter});
    const Value result = mcp::testing::finished(dispatch.callTool("record", Value{{"op", "start"}}, "Agent", {}));
    EXPECT_EQ(Server::text(result), "error: DISABLED: Agents are off.");
    EXPECT_EQ(app.calls.size(), 1u);
}

}  // namespace

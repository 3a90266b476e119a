// The project tools that this process answers itself, called as a client does.
#include <gtest/gtest.h>

#include "Rig.h"
#include "SavedProject.h"
#include "trevanta_mcp/project/Describe.h"
#include "trevanta_mcp/project/Guide.h"
#include "trevanta_mcp/project/Presets.h"

using mcp::Value;
using mcp::testing::Server;

namespace {

TEST(ProjectTools, DescribesASavedOrLiveProject) {
    mcp::testing::TempFolder folder;
    const auto recording = folder.path / "take.mov";
    mcp::testing::writeFile(recording);
    auto file = mcp::testing::projectOn(recording);
    file.trimStart = 1.5;
    const auto package = mcp::testing::writePackage(folder.path, file);

    Server server;
    const Value saved = server.call("describe_project", Value{{"project_path", package.string()}});
    EXPECT_FALSE(saved.contains("isError"));
    const Value described = Value::parse(Server::text(saved));
    EXPECT_EQ(described, mcp::describeProject(mcp::openProject(package.string())));
    EXPECT_EQ(described["video"]["in_point"], 1.5);
    EXPECT_EQ(described["projectPath"], package.string());
    EXPECT_TRUE(server.app.calls.empty());

    server.app.answer = Value{{"json", *file.encoded()}, {"project", "live:AB"}, {"revision", 4}};
    const Value live = Value::parse(Server::text(server.call("describe_project", Value{{"project", "live:AB"}})));
    EXPECT_EQ(live["project"], "live:AB");
    EXPECT_EQ(live["revision"], 4);
    ASSERT_EQ(server.app.calls.size(), 1u);
    EXPECT_EQ(server.app.calls[0].op, "project");
}

TEST(ProjectTools, FailuresAreErrorResults) {
    Server server;
    const std::pair<Value, std::string> cases[] = {
        {Value::object(),
         "error: name the project: project (\"live\", or \"live:<id>\" from trevanta_status) for one open in "
         "Trevanta, or project_path for a saved .kestrune file"},
        {Value{{"project_path", "/no/such/Demo.kestrune"}}, "error: project not found: /no/such/Demo.kestrune"},
        {Value{{"project", "live"}}, "error: Trevanta sent no project"},
    };
    for (const auto& [args, text] : cases) {
        const Value result = server.call("describe_project", args);
        EXPECT_EQ(Server::text(result), text);
        EXPECT_EQ(result["isError"], true);
    }
    server.app.refusal = "NO_WINDOW: This window has no recording or screenshot open yet.";
    EXPECT_EQ(Server::text(server.call("describe_project", Value{{"project", "live"}})),
              "error: NO_WINDOW: This window has no recording or screenshot open yet.");
}

TEST(ProjectTools, GuideAndPresetsAnswerText) {
    Server server;
    const std::string three = mcp::kestruneGuide(std::string("3"));
    EXPECT_EQ(Server::text(server.call("trevanta_guide", Value{{"section", "3"}})), three);
    EXPECT_EQ(Server::text(server.call("kestrune_guide", Value{{"section", "3"}})), three);
    EXPECT_EQ(Server::text(server.call("trevanta_guide", Value{{"section", 3}})), mcp::kestruneGuide(std::nullopt));
    EXPECT_EQ(Value::parse(Server::text(server.call("list_presets", Value::object()))), mcp::listPresets());
    EXPECT_TRUE(server.app.calls.empty());
}

}  // namespace

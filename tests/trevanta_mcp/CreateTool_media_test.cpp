// create_project from a recording: the package it writes and what it
// refuses to write over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "OstrelKit/platform/SafeFs.h"
#include "Rig.h"
#include "support/MediaFixtures.h"

using mcp::Value;
using mcp::testing::Server;

namespace {

TEST(CreateProject, WritesAPackageTheEditorReads) {
    fixtures::MediaFolder folder;
    const auto input = folder / "take.mov";
    ASSERT_EQ(fixtures::writeMovie(input, {.width = 64, .height = 128, .fps = 10, .frames = 20}), "");
    const auto package = folder / "made" / "Demo.kestrune";
    Server server;
    const Value result = server.call("create_project", Value{{"input_path", input.string()},
                                                             {"output_project_path", package.string()},
                                                             {"title", "Hello"},
                                                             {"extra_devices", {(folder / "gone.mov").string()}},
                                                             {"captions_srt", "1\n00:00:00,000 --> 00:00:01,000\nHi\n"}});
    ASSERT_FALSE(result.contains("isError")) << Server::text(result);
    const Value answer = Value::parse(Server::text(result));
    EXPECT_EQ(answer["projectPath"], package.string());
    EXPECT_EQ(answer["devices"], 1);
    // The device left out is named, as the agent gave it.
    EXPECT_EQ(answer["left_out"], Value::array({(folder / "gone.mov").string()}));
    EXPECT_EQ(answer["note"], "An extra device couldn't be read, so it was left out: " +
                                  (folder / "gone.mov").string() + ".");
    EXPECT_EQ(answer["captions"], 1);
    EXPECT_NEAR(answer["duration"].get<double>(), 2.0, 0.05);
    EXPECT_TRUE(std::filesystem::is_regular_file(package / "Project.json"));

    const Value described = Value::parse(
        Server::text(server.call("describe_project", Value{{"project_path", package.string()}})));
    EXPECT_EQ(described["name"], "Demo");
}

TEST(CreateProject, RefusesToWriteOverItsInputOrWithoutItsPaths) {
    fixtures::MediaFolder folder;
    const auto input = folder / "take.mov";
    ASSERT_EQ(fixtures::writeMovie(input, {.width = 64, .height = 128, .fps = 10, .frames = 5}), "");
    const auto before = ostrel::SafeFs::readAll(input);
    ASSERT_TRUE(before.ok());
    const std::pair<Value, std::string> cases[] = {
        {Value{{"input_path", input.string()}, {"output_project_path", input.string()}}, "error: "},
        {Value{{"input_path", input.string()}}, "missing required parameters: input_path, output_project_path"},
        {Value{{"input_path", "gone.mov"}, {"output_project_path", "x.kestrune"}}, "input not found: gone.mov"},
    };
    Server server;
    for (const auto& [args, text] : cases) {
        const Value result = server.call("create_project", args);
        EXPECT_EQ(Server::text(result).rfind(text, 0), 0u) << Server::text(result);
        EXPECT_EQ(result["isError"], true);
    }
    EXPECT_EQ(*ostrel::SafeFs::readAll(input), *before);
}

}  // namespace

// analyze_recording: which recording it reads, the switches that choose the
// analyses, and the refusals before anything is analysed.
#include <gtest/gtest.h>

#include <string>

#include "support/MediaFixtures.h"
#include "Rig.h"
#include "SavedProject.h"

using mcp::Value;
using mcp::testing::Server;

namespace {

const Value kAllOff{{"what_happens", false}, {"detect_taps", false}, {"find_private_info", false}};

TEST(AnalyzeRecording, RunsOnlyTheAnalysesAskedFor) {
    fixtures::MediaFolder folder;
    const auto movie = folder / "take.mov";
    ASSERT_EQ(fixtures::writeMovie(movie, {.width = 64, .height = 128, .fps = 10, .frames = 20}), "");
    Server server;

    Value bare = kAllOff;
    bare["path"] = movie.string();
    const Value alone = server.call("analyze_recording", bare);
    ASSERT_FALSE(alone.contains("isError")) << Server::text(alone);
    EXPECT_EQ(Value::parse(Server::text(alone)), (Value{{"path", movie.string()}}));

    // Every frame differs from the one before, so nothing stands still.
    Value still = bare;
    still["find_pauses"] = true;
    still["detect_taps"] = true;
    const Value answer = Value::parse(Server::text(server.call("analyze_recording", still)));
    EXPECT_EQ(answer["pauses"], Value::array());
    EXPECT_TRUE(answer["taps"].is_array());
    EXPECT_FALSE(answer.contains("what_happens"));
    EXPECT_FALSE(answer.contains("privateRegions"));
    EXPECT_TRUE(server.app.calls.empty());
}

TEST(AnalyzeRecording, RefusesBeforeAnalysing) {
    mcp::testing::TempFolder folder;
    mcp::testing::writeFile(folder.path / "notes.txt", "no movie");
    const std::pair<Value, std::string> cases[] = {
        {Value{{"path", "gone.mov"}, {"project", "live"}}, "file not found: gone.mov"},
        {Value{{"path", ""}}, "name the recording: path (a video), project_path (a saved project) or project (one open "
                              "in Trevanta)"},
        {Value{{"path", 3}, {"project_path", ""}}, "name the recording: "},
        {Value{{"path", (folder.path / "notes.txt").string()}, {"find_private_info", false}}, "error: "},
    };
    for (const auto& [args, text] : cases) {
        Server server;
        const Value result = server.call("analyze_recording", args);
        EXPECT_EQ(Server::text(result).rfind(text, 0), 0u) << Server::text(result);
        EXPECT_EQ(result["isError"], true);
        EXPECT_TRUE(server.app.calls.empty());
    }
}

}  // namespace

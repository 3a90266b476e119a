// inspect_media: what a picture or a movie is, the device that suits it, and
// the refusals of a path it can't use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/MediaFixtures.h"
#include "Rig.h"

using mcp::Value;
using mcp::testing::Server;

namespace {

Value inspected(Server& server, const std::filesystem::path& file) {
    const Value result = server.call("inspect_media", Value{{"path", file.string()}});
    EXPECT_FALSE(result.contains("isError")) << Server::text(result);
    return Value::parse(Server::text(result));
}

TEST(InspectMedia, NamesTheDeviceThatSuitsAPicture) {
    fixtures::MediaFolder folder;
    struct Case {
        int width, height;
        const char* device;
        const char* size;
    };
    const Case cases[] = {
        {1179, 2556, "Phone", "pro"},
        {1640, 2360, "Tablet", "pro"},
        {2556, 1179, "Phone", "pro"},
    };
    Server server;
    for (const auto& c : cases) {
        const auto file = folder / (std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
        ASSERT_EQ(fixtures::writePicture(file, c.width, c.height, 3), "");
        const Value answer = inspected(server, file);
        EXPECT_EQ(answer["path"], file.string());
        EXPECT_EQ(answer["width"], c.width);
        EXPECT_EQ(answer["height"], c.height);
        EXPECT_EQ(answer["deviceName"], c.device) << c.width;
        EXPECT_EQ(answer["isStill"], true);
        EXPECT_EQ(answer["hasAudio"], false);
        EXPECT_EQ(answer["duration"], 6.0);
        EXPECT_NEAR(answer["displayAspect"].get<double>(), double(c.width) / c.height, 1e-4);
        EXPECT_TRUE(answer["recommendedDeviceSize"].is_string());
    }
}

TEST(InspectMedia, TellsAMovieWithSoundFromOneWithout) {
    fixtures::MediaFolder folder;
    Server server;
    for (bool sound : {true, false}) {
        const auto file = folder / (sound ? "loud.mov" : "quiet.mov");
        ASSERT_EQ(fixtures::writeMovie(file, {.width = 64, .height = 128, .fps = 10, .frames = 20, .sound = sound}), "");
        const Value answer = inspected(server, file);
        EXPECT_EQ(answer["isStill"], false);
        EXPECT_EQ(answer["hasAudio"], sound);
        EXPECT_EQ(answer["width"], 64);
        EXPECT_EQ(answer["height"], 128);
        EXPECT_NEAR(answer["duration"].get<double>(), 2.0, 0.05);
        EXPECT_EQ(answer["deviceName"], "Phone");
    }
}

TEST(InspectMedia, RefusesAPathItCannotUse) {
    fixtures::MediaFolder folder;
    std::ofstream(folder / "notes.txt") << "not a movie";
    Server server;
    const std::pair<Value, std::string> cases[] = {
        {Value::object(), "missing required parameter: path"},
        {Value{{"path", 4}}, "missing required parameter: path"},
        {Value{{"path", "nowhere/clip.mov"}}, "file not found: nowhere/clip.mov"},
        {Value{{"path", (folder / "notes.txt").string()}}, "error: "},
    };
    for (const auto& [args, text] : cases) {
        const Value result = server.call("inspect_media", args);
        EXPECT_EQ(Server::text(result).rfind(text, 0), 0u) << Server::text(result);
        EXPECT_EQ(result["isError"], true);
    }
    EXPECT_TRUE(server.app.calls.empty());
}

}  // namespace

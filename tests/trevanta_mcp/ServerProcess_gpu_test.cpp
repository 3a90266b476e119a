// The built server rendering for a client that goes away mid-call: the
// render stops, its partial movie goes, and the process ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/MediaFixtures.h"

namespace {

using Value = nlohmann::json;
namespace fs = std::filesystem;

TEST(ServerProcess, AClientGoneMidRenderStopsItAndLeavesNoMovie) {
    fixtures::MediaFolder folder;
    const fs::path input = folder / "take.mov";
    // Ten seconds: many frames still to render when the client leaves.
    ASSERT_EQ(fixtures::writeMovie(input, {.width = 64, .height = 128, .fps = 10, .frames = 100}), "");
    const fs::path out = folder / "out";
    fs::create_directories(out);
    fakes::ChildProcess server(TREVANTA_MCP, {}, {"KESTRUNE_AGENT_SOCKET=/tmp/mcp-no-editor-here.sock"});
    ASSERT_TRUE(server.started());
    server.send(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"clientInfo":{"name":"check"}}})"
                "\n");
    ASSERT_EQ(Value::parse(server.line(120))["id"], 1);
    const Value call{{"jsonrpc", "2.0"},
                     {"id", 2},
                     {"method", "tools/call"},
                     {"params",
                      {{"name", "render_demo"},
                       {"arguments", {{"input_path", input.string()}, {"output_path", (out / "demo.mp4").string()}}},
                       {"_meta", {{"progressToken", "r"}}}}}};
    server.send(call.dump() + "\n");
    // Its first frames are written: the export is under way.
    std::string line;
    do line = server.line(600);
    while (line.find("notifications/progress") == std::string::npos && line.rfind("<", 0) != 0);
    ASSERT_NE(line.find("notifications/progress"), std::string::npos) << line << server.err;
    server.closeInput();
    EXPECT_EQ(server.wait(600), 0) << server.err;
    EXPECT_EQ(server.unread().find(R"("id":2)"), std::string::npos) << server.unread();
    EXPECT_TRUE(fs::is_empty(out)) << "left behind in " << out;
}

}  // namespace

// The built agent server against the whole editor: started on the editor's
// socket as an AI client starts it, it shakes hands over its standard input
// and output, lists its tools, reads the editor's status and the live
// project, and adds titles that land in the window's model as undo steps of
// their own, once from raw protocol lines and once from the official client;
// the official client then exports a twelve-second project at 1080p and
// follows its progress to the end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "../EditorWholeRig.h"
#include "../editing/exports/MovieProbe.h"
#include "NimbaloApp/model/AppModel.h"
#include "support/ChildProcess.h"
#include "support/EventPump.h"
#include "support/MediaFixtures.h"
#include "support/ProgressGuard.h"

namespace nimbalo::test {
namespace mcp_whole_test {

using nlohmann::json;

// One second of a small still screen keeps the editor's first pass and its renders short.
std::string shortTake(const std::filesystem::path& file) {
    return fixtures::writeMovie(file, {.width = 64, .height = 128, .fps = 10, .frames = 10});
}

// How long a whole run may show no progress at all before it counts as hung.
constexpr double kHangGuard = 900;

// Runs `work` on a thread of its own while this thread's event loop lets the
// editor answer, for as long as `child` is heard from or a file under
// `folder` is written: a hang guard, never a limit on slow work.
void pumping(const std::function<void()>& work, const fakes::ChildProcess& child,
             const std::filesystem::path& folder = {}) {
    std::atomic<bool> done = false;
    std::thread worker([&] {
        work();
        done = true;
    });
    fakes::ProgressGuard guard(kHangGuard, folder.empty() ? std::vector<std::filesystem::path>{}
                                                          : std::vector<std::filesystem::path>{folder});
    guard.watch([&child] { return uint64_t(child.heard()); });
    EXPECT_TRUE(fakes::pumpWhileProgressing([&] { return done.load(); }, [&] { return guard.hung(); }))
        << "no progress for " << kHangGuard << " s";
    // A hung child is ended so that its reader returns.
    if (!done.load()) ::kill(child.pid(), SIGKILL);
    worker.join();
}

json exchange(fakes::ChildProcess& server, const json& request) {
    json reply;
    const auto ask = [&] {
        server.send(request.dump() + "\n");
        // A loaded machine starts the server slowly: the bound only guards against a hang.
        const std::string line = server.line(int(kHangGuard));
        reply = json::parse(line, nullptr, false);
        if (reply.is_discarded()) reply = json{{"unreadable", line}};
    };
    pumping(ask, server);
    return reply;
}

json toolCall(fakes::ChildProcess& server, int id, const std::string& tool, const json& args) {
    return exchange(server, {{"jsonrpc", "2.0"},
                             {"id", id},
                             {"method", "tools/call"},
                             {"params", {{"name", tool}, {"arguments", args}}}});
}

json answerOf(const json& reply) {
    const auto text = reply.contains("result") ? reply["result"]["content"][0]["text"] : json();
    return text.is_string() ? json::parse(text.get<std::string>(), nullptr, false) : reply;
}

std::vector<std::string> titleTexts(const AppModel& model) {
    std::vector<std::string> texts;
    for (const auto& title : model.titles()) texts.push_back(title.text);
    return texts;
}

bool onPath(const std::string& program) {
    std::stringstream folders(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::error_code ec;
        if (!folder.empty() && std::filesystem::is_regular_file(std::filesystem::path(folder) / program, ec))
            return true;
    }
    return false;
}

TEST(McpWhole, TheServerDrivesTheRunningEditor) {
    EditorWholeRig rig(shortTake);
    ASSERT_TRUE(rig.error.empty()) << rig.error;
    ASSERT_TRUE(rig.open()) << rig.error;
    // Whatever the first pass does is done before the agents start.
    fakes::pumpUntil([&] { return !rig.features().scans.detectingTaps(); }, std::chrono::seconds(120));
    EditorWholeRig::settle();
    AppModel& model = rig.document->model();
    const std::string window = "live:" + model.agentID();

    fakes::ChildProcess server(TREVANTA_MCP, {}, {"KESTRUNE_AGENT_SOCKET=" + rig.agentSocket.string()});
    ASSERT_TRUE(server.started());
    const json hello = exchange(server, {{"jsonrpc", "2.0"},
                                         {"id", 1},
                                         {"method", "initialize"},
                                         {"params",
                                          {{"protocolVersion", "2024-11-05"},
                                           {"capabilities", json::object()},
                                           {"clientInfo", {{"name", "whole"}, {"version", "1"}}}}}});
    ASSERT_TRUE(hello.contains("result")) << hello.dump();
    ASSERT_EQ(hello["result"]["serverInfo"]["name"], "trevanta") << hello.dump();
    server.send(R"({"jsonrpc":"2.0","method":"notifications/initialized"})" "\n");

    std::ifstream goldenFile(std::string(TREVANTA_MCP_TESTS) + "/golden/tools_list.json");
    const json goldenList = json::parse(goldenFile);
    const json listReply = exchange(server, {{"jsonrpc", "2.0"}, {"id", 2}, {"method", "tools/list"}});
    ASSERT_TRUE(listReply.contains("result")) << listReply.dump();
    std::vector<std::string> golden, listed;
    for (const auto& tool : goldenList["tools"]) golden.push_back(tool["name"]);
    for (const auto& tool : listReply["result"]["tools"]) listed.push_back(tool["name"]);
    EXPECT_EQ(golden.size(), 33u);
    EXPECT_EQ(listed, golden);

    const json status = answerOf(toolCall(server, 3, "trevanta_status", json::object()));
    EXPECT_EQ(status["running"], true) << status.dump();
    ASSERT_EQ(status["windows"].size(), 1u) << status.dump();
    EXPECT_EQ(status["windows"][0]["project"], window);

    const json described = answerOf(toolCall(server, 4, "describe_project", {{"project", "live"}}));
    EXPECT_EQ(described["project"], window) << described.dump();
    EXPECT_EQ(described["name"], "Demo take") << described.dump();

    const int64_t before = model.historyPosition();
    const json added = toolCall(server, 5, "edit_title", {{"project", "live"}, {"op", "add"}, {"text", "Hello"}});
    ASSERT_TRUE(added.contains("result")) << added.dump();
    ASSERT_FALSE(added["result"].contains("isError")) << added.dump();
    EXPECT_EQ(titleTexts(model), std::vector<std::string>{"Hello"});
    EXPECT_EQ(model.historyPosition(), before + 1);
    server.closeInput();
    int ended = -1;
    pumping([&] { ended = server.wait(int(kHangGuard)); }, server);
    EXPECT_EQ(ended, 0) << server.err;

    // The official client, where Node is there to run it.
    if (!onPath("node")) GTEST_SKIP() << "node is not installed, so the official MCP client can't run (scripts/setup installs it).";
    const std::filesystem::path sdk = std::filesystem::path(TREVANTA_MCP_TESTS) / "sdk";
    ASSERT_TRUE(std::filesystem::exists(sdk / "node_modules" / "@modelcontextprotocol" / "sdk"))
        << "The pinned MCP client is not installed: scripts/setup runs npm ci in " << sdk;
    fakes::ChildProcess client("node", {(sdk / "live.mjs").string(), TREVANTA_MCP, rig.agentSocket.string(), "Again"});
    ASSERT_TRUE(client.started());
    int clientEnded = -1;
    pumping([&] { clientEnded = client.wait(int(kHangGuard)); }, client);
    EXPECT_EQ(clientEnded, 0) << client.out << client.err;
    EXPECT_EQ(titleTexts(model), (std::vector<std::string>{"Hello", "Again"}));
    EXPECT_EQ(model.historyPosition(), before + 2);
}

// `frames` frames at 30 fps of a phone screen whose bar moves every frame,
// so the first pass finds nothing still to cut.
std::string movingBar(const std::filesystem::path& file, int frames) {
    fixtures::MovieSpec spec{.width = 180, .height = 390, .fps = 30, .frames = frames};
    spec.paint = [](int i, uint8_t* rgb, int stride) {
        const int top = (i * 3) % (390 - 40);
        for (int y = top; y < top + 40; ++y)
            for (int x = 0; x < 180; ++x) {
                uint8_t* q = rgb + y * stride + x * 3;
                q[0] = 240, q[1] = 240, q[2] = uint8_t(40 + (i % 200));
            }
    };
    return fixtures::writeMovie(file, spec);
}

std::string twelveSeconds(const std::filesystem::path& file) { return movingBar(file, 360); }
std::string fourSeconds(const std::filesystem::path& file) { return movingBar(file, 120); }

// The rig's recording open in the editor, loaded and past its first pass.
::testing::AssertionResult openedAndSettled(EditorWholeRig& rig) {
    if (!rig.error.empty() || !rig.open()) return ::testing::AssertionFailure() << rig.error;
    AppModel& model = rig.document->model();
    // The first pass takes as long as the machine makes it; the playing preview's frames show it at work.
    fakes::ProgressGuard opening(kHangGuard);
    opening.watch([&model] { return model.readBack().framesRendered(); });
    if (!fakes::pumpWhileProgressing(
            [&] { return !model.loadingProject() && !rig.features().scans.detectingTaps() && !model.restoring(); },
            [&] { return opening.hung(); }))
        return ::testing::AssertionFailure() << "the recording's first pass showed no progress for " << kHangGuard << " s";
    return ::testing::AssertionSuccess();
}

TEST(McpWhole, TheOfficialClientExportsTwelveSecondsAt1080pWithProgress) {
    if (!onPath("node")) GTEST_SKIP() << "node is not installed, so the official MCP client can't run (scripts/setup installs it).";
    const std::filesystem::path sdk = std::filesystem::path(TREVANTA_MCP_TESTS) / "sdk";
    ASSERT_TRUE(std::filesystem::exists(sdk / "node_modules" / "@modelcontextprotocol" / "sdk"))
        << "The pinned MCP client is not installed: scripts/setup runs npm ci in " << sdk;
    EditorWholeRig rig(twelveSeconds);
    ASSERT_TRUE(openedAndSettled(rig));
    AppModel& model = rig.document->model();
    const double length = model.query().cardTiming().total();
    ASSERT_NEAR(model.query().trimEnd() - model.query().trimStart(), 12, 0.1) << "the first pass cut the take";
    // One picture a frame, no motion blur's sub-frames: what a frame costs is the render benchmarks' to say.
    ostrel::Style look = model.style();
    look.motionBlur = 0;
    model.setStyle(look);
    // As the user leaves it: playing, so the export has to take the preview's place.
    model.transport().play();

    const std::filesystem::path out = rig.movie.parent_path() / "Twelve seconds.mp4";
    fakes::ChildProcess client("node", {(sdk / "export.mjs").string(), TREVANTA_MCP, rig.agentSocket.string(),
                                        out.string()});
    ASSERT_TRUE(client.started());
    int ended = -1;
    pumping([&] { ended = client.wait(int(kHangGuard)); }, client, out.parent_path());
    ASSERT_EQ(ended, 0) << client.out << client.err;
    EXPECT_FALSE(model.query().isPlaying()) << "the preview went on playing beside the export";

    // News as the frames come, up to near the end (the last report may be
    // overtaken by the answer).
    std::smatch progress;
    ASSERT_TRUE(std::regex_search(client.out, progress, std::regex("progress: (\\d+) (\\d+)"))) << client.out;
    EXPECT_GE(std::stoi(progress[1]), 10) << client.out;
    EXPECT_GE(std::stoi(progress[2]), 90) << client.out;
    EXPECT_NE(client.out.find("rising: true"), std::string::npos) << client.out;
    const Probe movie = probe(out);
    EXPECT_EQ(movie.width, 1920);
    EXPECT_EQ(movie.height, 1080);
    EXPECT_NEAR(movie.seconds, length, 0.1);
    EXPECT_NEAR(double(movie.frames), length * 30, 2);
}

// The official client makes a website video: the make says what it does at
// least every ten seconds (well within the client's own minute) to its end,
// and the file is there.
TEST(McpWhole, TheOfficialClientMakesAWebsiteVideoWithProgressToItsEnd) {
    if (!onPath("node")) GTEST_SKIP() << "node is not installed, so the official MCP client can't run (scripts/setup installs it).";
    const std::filesystem::path sdk = std::filesystem::path(TREVANTA_MCP_TESTS) / "sdk";
    ASSERT_TRUE(std::filesystem::exists(sdk / "node_modules" / "@modelcontextprotocol" / "sdk"))
        << "The pinned MCP client is not installed: scripts/setup runs npm ci in " << sdk;
    EditorWholeRig rig(fourSeconds);
    ASSERT_TRUE(openedAndSettled(rig));

    fakes::ChildProcess client("node", {(sdk / "make.mjs").string(), TREVANTA_MCP, rig.agentSocket.string()});
    ASSERT_TRUE(client.started());
    int ended = -1;
    pumping([&] { ended = client.wait(int(kHangGuard)); }, client);
    ASSERT_EQ(ended, 0) << client.out << client.err;
    // The count of notes, the longest wait for one and what they said, for the record.
    std::cout << client.out.substr(0, client.out.find("result:"));
    std::smatch progress;
    ASSERT_TRUE(std::regex_search(client.out, progress, std::regex("progress: (\\d+) ([0-9.]+)"))) << client.out;
    EXPECT_GE(std::stoi(progress[1]), 3) << client.out;
    EXPECT_LE(std::stod(progress[2]), 10.0) << client.out;
    EXPECT_NE(client.out.find("rising: true"), std::string::npos) << client.out;
    EXPECT_NE(client.out.find("Exporting: "), std::string::npos) << client.out;
    std::smatch file;
    ASSERT_TRUE(std::regex_search(client.out, file, std::regex(R"re(\\"exported\\": \[\\n +\\"([^\\]+)\\")re")))
        << client.out;
    EXPECT_TRUE(std::filesystem::exists(file[1].str())) << file[1];
}

}  // namespace mcp_whole_test
}  // namespace nimbalo::test

// The official MCP client (the pinned TypeScript SDK on Node.js) drives the
// built server through its own conformance script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SavedProject.h"
#include "support/ChildProcess.h"
#include "support/MediaFixtures.h"

namespace fs = std::filesystem;

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::error_code ec;
        if (!folder.empty() && fs::is_regular_file(fs::path(folder) / program, ec)) return true;
    }
    return false;
}

TEST(OfficialSdk, ConnectsListsAndCallsTools) {
    if (!onPath("node"))
        GTEST_SKIP() << "node is not installed, so the official MCP client can't run (scripts/setup installs it).";
    const fs::path sdk = fs::path(TREVANTA_MCP_TESTS) / "sdk";
    ASSERT_TRUE(fs::exists(sdk / "node_modules" / "@modelcontextprotocol" / "sdk"))
        << "The pinned MCP client is not installed: scripts/setup runs npm ci in " << sdk;
    mcp::testing::TempFolder folder;
    mcp::testing::writeFile(folder.path / "take.mov");
    const fs::path package =
        mcp::testing::writePackage(folder.path, mcp::testing::projectOn(folder.path / "take.mov"));
    // A second project on a real recording of one second, for the pictures and the review.
    const fs::path take = folder.path / "real" / "take.mov";
    fs::create_directories(take.parent_path());
    ASSERT_EQ(fixtures::writeMovie(take, {.width = 64, .height = 128, .fps = 10, .frames = 10}), "");
    ostrel::ProjectFile real = mcp::testing::projectOn(take);
    real.clips = std::vector<ostrel::ClipRef>{{take, std::nullopt, 1, std::nullopt}};
    real.trimEnd = 1;
    const fs::path rendered = mcp::testing::writePackage(take.parent_path(), real);
    // The simulators the fake driver says are booted.
    const fs::path scenario = folder.path / "scenario.json";
    std::ofstream(scenario)
        << R"({"booted":{"devices":{"iOS-18":[{"state":"Booted","udid":"UDID-7","name":"iPhone 15"}]}}})";
    fakes::ChildProcess script("node", {(sdk / "conformance.mjs").string(), TREVANTA_MCP,
                                        (fs::path(TREVANTA_MCP_TESTS) / "golden" / "tools_list.json").string(),
                                        package.string(), rendered.string()},
                               {"TMPDIR=" + folder.path.string(), std::string("KESTRUNE_XCRUN=") + KESTRUNE_FAKE_TOOLS,
                                "KESTRUNE_FAKE_SCENARIO=" + scenario.string()});
    ASSERT_TRUE(script.started());
    EXPECT_EQ(script.wait(120), 0) << script.out << script.err;
    EXPECT_EQ(script.out.find("FAILED"), std::string::npos) << script.out;
    EXPECT_NE(script.out.find("ok: render_frame answers a PNG"), std::string::npos) << script.out;
    EXPECT_NE(script.out.find("ok: list_simulators lists the booted simulators"), std::string::npos) << script.out;
}

}  // namespace

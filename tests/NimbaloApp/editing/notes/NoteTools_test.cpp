// Finding the coding agent's tool, the tools file per window and reading the
// agent server's description reply.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "NimbaloApp/editing/notes/AgentCli.h"
#include "NimbaloApp/editing/notes/NoteSession.h"

namespace note_tools_test {

using namespace nimbalo;
namespace fs = std::filesystem;

struct Home {
    fs::path root;
    Home() {
        std::string pattern = (fs::temp_directory_path() / "claude-home-XXXXXX").string();
        root = mkdtemp(pattern.data());
    }
    ~Home() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path file(const std::string& rel, bool executable) const {
        const fs::path p = root / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "#!/bin/sh\n";
        chmod(p.c_str(), executable ? 0755 : 0644);
        return p;
    }
};

TEST(NoteTools, findsTheToolInItsPlaces) {
    Home home;
    const auto list = agent_cli::candidates(home.root.string(), nullptr);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], home.root / ".local/bin/claude");
    EXPECT_EQ(list[3], fs::path("/usr/local/bin/claude"));
    EXPECT_EQ(agent_cli::candidates(home.root.string(), "/x/claude").front(), fs::path("/x/claude"));

    // A candidate that is not executable is skipped; the home one wins.
    home.file(".local/bin/claude", false);
    const auto local = home.file(".claude/local/claude", true);
    const auto other = home.file("usr/local/bin/claude", true);
    EXPECT_EQ(agent_cli::firstExecutable({home.root / ".local/bin/claude", local, other}), local);
    const auto best = home.file(".local/bin/claude", true);
    EXPECT_EQ(agent_cli::firstExecutable({best, local, other}), best);

    // The login shell's answer counts only when it names an executable.
    EXPECT_EQ(agent_cli::fromShell("  " + best.string() + "\n"), best);
    for (const std::string& junk : std::vector<std::string>{"", "claude not found", "/no/such/claude", "-rf /", best.string() + "\nmore"})
        EXPECT_FALSE(agent_cli::fromShell(junk)) << junk;
    EXPECT_EQ(agent_cli::searchShell(nullptr), "/bin/sh");
    EXPECT_EQ(agent_cli::searchShell("/no/zsh"), "/bin/sh");
}

TEST(NoteTools, oneToolsFilePerWindow) {
    const auto text = NoteSession::toolsFile("/opt/t/trevanta-mcp", "/run/k.sock", "live:A1");
    EXPECT_EQ(text,
              R"({"mcpServers":{"trevanta":{"command":"/opt/t/trevanta-mcp","env":{"KESTRUNE_AGENT_SOCKET":)"
              R"("/run/k.sock","KESTRUNE_NOTES_PROJECT":"live:A1"}}}})");
    EXPECT_NE(NoteSession::toolsPath("A1"), NoteSession::toolsPath("B2"));
    EXPECT_EQ(NoteSession::toolsPath("A1").filename(), "tools-A1.json");
}

TEST(NoteTools, describeReplies) {
    using Reply = std::optional<std::optional<std::string>>;
    const std::string text = R"({"type":"text","text":"The project"})";
    struct Case {
        std::string line;
        Reply reply;
    };
    const std::vector<Case> cases = {
        {R"({"jsonrpc":"2.0","id":1,"result":{"content":[)" + text + "]}}", std::nullopt},
        {"not json", std::nullopt},
        {R"({"id":2,"result":{"isError":true,"content":[)" + text + "]}}", Reply(std::optional<std::string>())},
        {R"({"id":2,"result":{"content":[{"type":"image"},)" + text + "]}}", Reply(std::string("The project"))},
        {R"({"id":2.0,"result":{"content":[)" + text + "]}}", Reply(std::string("The project"))},
        {R"({"id":2,"error":{"code":1}})", Reply(std::optional<std::string>())},
        {R"({"id":2,"result":{"content":[{"type":"text","text":5}]}})", Reply(std::optional<std::string>())},
    };
    for (const auto& c : cases) EXPECT_EQ(agent_cli::describeReply(c.line), c.reply) << c.line;
    const std::string requests = agent_cli::describeRequests("live:A1");
    EXPECT_EQ(std::count(requests.begin(), requests.end(), '\n'), 2);
    EXPECT_NE(requests.find(R"("arguments":{"project":"live:A1"})"), std::string::npos);
    EXPECT_NE(requests.find(R"("protocolVersion":"2024-11-05")"), std::string::npos);
}

}  // namespace note_tools_test

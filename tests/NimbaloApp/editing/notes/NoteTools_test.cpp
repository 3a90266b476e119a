// Finding the coding agent's tool, the tools file per window and reading the
// agent server's description reply.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/notes/AgentCli.h"
#include "NimbaloApp/editing/notes/NoteSession.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"
#include "support/VirtualScheduler.h"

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

// The process ids a server script noted, and whether any is still running
// (a zombie waiting for its reaper counts as gone).
std::vector<long> notedPids(const fs::path& file) {
    std::vector<long> out;
    std::ifstream in(file);
    for (long pid = 0; in >> pid;) out.push_back(pid);
    return out;
}
bool anyRunning(const std::vector<long>& pids) {
    return std::any_of(pids.begin(), pids.end(), [](long pid) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), {});
        const size_t close = text.rfind(')');
        return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
    });
}

ostrel::Task<> describeInto(AgentCli& cli, fs::path server, std::optional<std::string>& got, bool& done) {
    got = co_await cli.describe(server, "/nonexistent/agent.sock", "live:A1", ostrel::CancelToken());
    done = true;
}

// The real run of a describe server: its reply read, or none once its 8 s
// are up, the whole group gone with it.
TEST(NoteTools, describeServerRuns) {
    ensureApplication<QCoreApplication>();
    struct Case {
        std::string script;
        std::optional<std::string> description;
        bool waitsForLimit;
    };
    const std::string answer =
        R"({"jsonrpc":"2.0","id":1,"result":{}})" "\n"
        R"({"jsonrpc":"2.0","id":2,"result":{"content":[{"type":"text","text":"Titles: one."}]}})";
    const std::vector<Case> cases = {
        {"read a; read b; echo '" + answer + "'; exec sleep 60", std::string("Titles: one."), false},
        {"sleep 60 &\necho $! >> \"$0.pids\"\nwait", std::nullopt, true},
    };
    for (const auto& c : cases) {
        Home home;
        const fs::path server = home.root / "server";
        std::ofstream(server) << "#!/bin/sh\necho $$ >> \"$0.pids\"\n" << c.script << "\n";
        chmod(server.c_str(), 0755);
        fakes::VirtualScheduler clock;
        auto cli = processAgentCli(clock);
        std::optional<std::string> got = "unset";
        bool done = false;
        ostrel::Task<> running = describeInto(*cli, server, got, done);
        const fs::path pids = server.string() + ".pids";
        ASSERT_TRUE(fakes::pumpUntil([&] { return done || notedPids(pids).size() == (c.waitsForLimit ? 2u : 1u); }));
        if (c.waitsForLimit) {
            clock.advance(agent_cli::kDescribeLimit - 0.1);
            EXPECT_FALSE(done);
            clock.advance(0.2);
        }
        ASSERT_TRUE(fakes::pumpUntil([&] { return done; }));
        EXPECT_EQ(got, c.description);
        EXPECT_TRUE(fakes::pumpUntil([&] { return !anyRunning(notedPids(pids)); }));
    }
}

}  // namespace note_tools_test

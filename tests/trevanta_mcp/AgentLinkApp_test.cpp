// The real link under the server's port: an op reaches a listening editor
// and its answer, refusal or absence comes back as the agent reads it, also
// through the forwarded tools.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "OstrelKit/agentlink/AgentLink.h"
#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "trevanta_mcp/AgentLinkApp.h"
#include "trevanta_mcp/tools/ForwardedTools.h"

namespace fs = std::filesystem;
using mcp::Value;

namespace {

// A socket path short enough for the address, in a folder of its own.
struct SocketFolder {
    SocketFolder() {
        std::string pattern = "/tmp/mcp-link-XXXXXX";
        if (::mkdtemp(pattern.data())) path = pattern;
        setenv("KESTRUNE_AGENT_SOCKET", (path / "s").c_str(), 1);
    }
    ~SocketFolder() {
        unsetenv("KESTRUNE_AGENT_SOCKET");
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// The failure's text, with "(not running)" after it when it says so.
std::string failure(mcp::AppLink& link, const std::string& op) {
    try {
        link.call(op, Value::object(), "Claude", 5);
    } catch (const mcp::AppLinkError& error) {
        return std::string(error.what()) + (error.isNotRunning() ? " (not running)" : "");
    }
    return "<no failure>";
}

TEST(AgentLinkApp, SendsTheOpToTheEditorAndReadsItsAnswer) {
    SocketFolder folder;
    ostrel::AgentLink::Server editor(folder.path / "s", [](std::string line, ostrel::AgentLink::Server::Reply reply) {
        const Value request = Value::parse(line);
        if (request.value("op", "") == "busy")
            reply(Value{{"ok", false}, {"code", "BUSY"}, {"error", "An export is running."}}.dump());
        else
            reply(Value{{"ok", true}, {"result", {{"request", request}}}}.dump());
    });
    editor.start();
    mcp::AgentLinkApp link;
    const Value answer = link.call("edit_title", Value{{"op", "list"}}, "Claude", 5);
    EXPECT_EQ(answer["request"]["op"], "edit_title");
    EXPECT_EQ(answer["request"]["args"], (Value{{"op", "list"}}));
    EXPECT_EQ(answer["request"]["agent"], "Claude");
    EXPECT_EQ(failure(link, "busy"), "BUSY: An export is running.");
    editor.stop();
    EXPECT_EQ(failure(link, "status"),
              "Trevanta isn't running, or agents may not work on open projects (Settings › AI & MCP Server). Open "
              "Trevanta, or use project_path for a saved project. (not running)");
}

TEST(AgentLinkApp, ForwardedToolsReachAListeningEditorAndReportOneThatIsNotThere) {
    SocketFolder folder;
    mcp::AgentLinkApp link;
    Value received;
    ostrel::AgentLink::Server editor(folder.path / "s", [&](std::string line, ostrel::AgentLink::Server::Reply reply) {
        received = Value::parse(line);
        if (received["op"] == "edit_title")
            reply(Value{{"ok", false}, {"code", "NOT_FOUND"}, {"error", "No title has that id."}}.dump());
        else
            reply(Value{{"ok", true}, {"result", {{"revision", 3}}}}.dump());
    });
    editor.start();
    const Value undone = mcp::forwardedCall(*ostrel::AgentVocabulary::named("undo"), Value{{"project", "live"}, {"steps", 2.7}}, link, "Claude");
    EXPECT_EQ(received["op"], "undo");
    EXPECT_EQ(received["args"], (Value{{"project", "live"}, {"steps", 2}}));
    EXPECT_EQ(received["agent"], "Claude");
    EXPECT_FALSE(undone.contains("isError"));
    try {
        mcp::forwardedCall(*ostrel::AgentVocabulary::named("edit_title"), Value{{"project", "live"}}, link, "Claude");
        ADD_FAILURE() << "the refusal was not thrown";
    } catch (const mcp::AppLinkError& error) {
        EXPECT_STREQ(error.what(), "NOT_FOUND: No title has that id.");
    }
    editor.stop();

    const Value status = mcp::forwardedCall(*ostrel::AgentVocabulary::named("trevanta_status"), Value::object(), link, "Claude");
    EXPECT_FALSE(status.contains("isError"));
    const Value answer = Value::parse(status["content"][0]["text"].get<std::string>());
    EXPECT_EQ(answer["running"], false);
    EXPECT_EQ(answer["note"].get<std::string>().rfind("Trevanta isn't running (or Settings", 0), 0u);
    EXPECT_THROW(mcp::forwardedCall(*ostrel::AgentVocabulary::named("edit_title"), Value{{"project", "live"}}, link, "Claude"), mcp::AppLinkError);
}

TEST(AgentLinkApp, AnOpsReportsReachTheCallsSinkAndKeepItsLimitFromRunningOut) {
    SocketFolder folder;
    std::vector<std::thread> ops;
    ostrel::AgentLink::Server editor(
        folder.path / "s",
        ostrel::AgentLink::Server::ReportingHandler([&](std::string, ostrel::AgentLink::Server::Reply reply,
                                                        ostrel::AgentLink::Server::Progress progress) {
            if (!progress) return reply(Value{{"ok", true}, {"result", {{"reported", false}}}}.dump());
            ops.emplace_back([reply, progress] {
                for (int percent : {30, 60, 90}) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(600));
                    progress(Value{{"progress", {{"percent", percent}}}}.dump());
                }
                reply(Value{{"ok", true}, {"result", {{"reported", true}}}}.dump());
            });
        }));
    editor.start();
    mcp::AgentLinkApp link;
    std::vector<Value> heard;
    const mcp::ProgressSink sink = [&](const Value& report) { heard.push_back(report); };
    {
        const mcp::ProgressScope reporting(&sink);
        // 1.8 s in all against a 1 s limit: each report restarts it.
        EXPECT_EQ(link.call("export", Value::object(), "Claude", 1), (Value{{"reported", true}}));
    }
    EXPECT_EQ(heard, (std::vector<Value>{{{"percent", 30}}, {{"percent", 60}}, {{"percent", 90}}}));
    EXPECT_EQ(link.call("export", Value::object(), "Claude", 1), (Value{{"reported", false}}));
    for (auto& t : ops) t.join();
}

}  // namespace

// The built server as a client starts it: only protocol lines on standard
// output, the start line on standard error, and a clean end.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>

#include <cerrno>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"

using Child = fakes::ChildProcess;
using Value = nlohmann::json;

namespace {

// No editor answers at this path.
const std::string kNoEditor = "KESTRUNE_AGENT_SOCKET=/tmp/mcp-no-editor-here.sock";

Value parsed(const std::string& line) {
    Value v = Value::parse(line, nullptr, false);
    EXPECT_FALSE(v.is_discarded()) << line;
    return v;
}

TEST(ServerProcess, PassesTheRawLineConformanceChecks) {
    Child server(TREVANTA_MCP, {}, {kNoEditor});
    ASSERT_TRUE(server.started());
    server.send(
        R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18","capabilities":{},"clientInfo":{"name":"check","version":"1"}}})"
        "\n");
    const Value hello = parsed(server.line(15));
    EXPECT_EQ(hello["id"], 1);
    EXPECT_EQ(hello["result"]["protocolVersion"], "2024-11-05");
    EXPECT_TRUE(hello["result"]["capabilities"]["tools"].is_object());

    // No line for the notification: the next line answers the ping.
    server.send(R"({"jsonrpc":"2.0","method":"notifications/initialized"})"
                "\n");
    server.send(R"({"jsonrpc":"2.0","id":2,"method":"ping"})"
                "\n");
    EXPECT_EQ(parsed(server.line()), (Value{{"id", 2}, {"jsonrpc", "2.0"}, {"result", Value::object()}}));

    server.send(R"({"jsonrpc":"2.0","id":3,"method":"tools/list"})"
                "\n");
    const Value tools = parsed(server.line())["result"]["tools"];
    EXPECT_EQ(tools.size(), 33u);
    for (const auto& tool : tools) {
        EXPECT_TRUE(tool["name"].is_string());
        EXPECT_TRUE(tool["description"].is_string());
        EXPECT_EQ(tool["inputSchema"]["type"], "object");
    }

    const std::pair<const char*, Value> asked[] = {
        {R"({"jsonrpc":"2.0","id":4,"method":"no/such"})",
         Value{{"code", -32601}, {"message", "method not found: no/such"}}},
        {R"({"jsonrpc":"2.0","id":5,"method":"tools/call","params":{}})",
         Value{{"code", -32602}, {"message", "missing tool name"}}},
    };
    for (const auto& [request, error] : asked) {
        server.send(std::string(request) + "\n");
        EXPECT_EQ(parsed(server.line())["error"], error) << request;
    }
    server.send(R"({"jsonrpc":"2.0","id":6,"method":"resources/list"})"
                "\n");
    EXPECT_EQ(parsed(server.line())["result"], (Value{{"resources", Value::array()}}));
    server.send(R"({"jsonrpc":"2.0","id":7,"method":"prompts/list"})"
                "\n");
    EXPECT_EQ(parsed(server.line())["result"], (Value{{"prompts", Value::array()}}));
    server.send("{not json\n");
    server.send(R"({"jsonrpc":"2.0","id":8,"method":"ping"})"
                "\n");
    EXPECT_EQ(parsed(server.line())["id"], 8);

    // With no editor running, a forwarded tool says so as its result, and
    // the status says so without failing.
    server.send(R"({"jsonrpc":"2.0","id":9,"method":"tools/call","params":{"name":"edit_title","arguments":{"project":"live"}}})"
                "\n");
    const Value edit = parsed(server.line())["result"];
    EXPECT_EQ(edit["isError"], true);
    EXPECT_EQ(edit["content"][0]["text"].get<std::string>().rfind("error: Trevanta isn't running", 0), 0u);
    server.send(R"({"jsonrpc":"2.0","id":10,"method":"tools/call","params":{"name":"trevanta_status"}})"
                "\n");
    const Value status = parsed(server.line())["result"];
    EXPECT_FALSE(status.contains("isError"));
    EXPECT_EQ(parsed(status["content"][0]["text"].get<std::string>())["running"], false);

    EXPECT_EQ(server.wait(), 0);
    std::istringstream lines(server.out);
    for (std::string line; std::getline(lines, line);) parsed(line);
    EXPECT_NE(server.err.find("[trevanta-mcp] started (trevanta 1.0.0)\n"), std::string::npos) << server.err;
}

TEST(ServerProcess, DropsLinesTooDeepOrTooLongAndAnswersTheNext) {
    Child server(TREVANTA_MCP, {}, {kNoEditor});
    ASSERT_TRUE(server.started());
    const int deep = 1000000;
    std::string nested = R"({"id":1,"method":"tools/call","params":{"name":"edit_title","arguments":{"a":)";
    nested += std::string(deep, '[') + std::string(deep, ']') + "}}}\n";
    server.send(nested);
    server.send(R"({"id":2,"method":"ping","params":{"pad":")" + std::string(17 << 20, 'x') + "\"}}\n");
    server.send(R"({"id":3,"method":"ping"})"
                "\n");
    EXPECT_EQ(parsed(server.line())["id"], 3);
    EXPECT_EQ(server.wait(), 0);
}

// The children of `pid`, across its threads.
std::set<pid_t> childrenOf(pid_t pid) {
    std::set<pid_t> found;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(tasks.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            std::ifstream file(tasks + "/" + entry->d_name + "/children");
            for (pid_t child; file >> child;) found.insert(child);
        }
        closedir(dir);
    }
    return found;
}

std::string commandLineOf(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ServerProcess, KeepsStrayOutputOffTheProtocolAndEndsItsWarmupChild) {
    // This server's warm-up child never ends by itself, and its app writes to
    // standard output on every op.
    Child server(TREVANTA_MCP_FAKE, {});
    ASSERT_TRUE(server.started());
    server.send(R"({"id":1,"method":"tools/call","params":{"name":"trevanta_status"}})"
                "\n");
    const Value reply = parsed(server.line());
    EXPECT_EQ(reply["result"]["content"][0]["text"],
              "{\n  \"agent\": \"Agent\",\n  \"args\": {},\n  \"op\": \"status\",\n  \"running\": true,\n  \"timeout\": "
              "300\n}");
    // The warm-up started before the first line was read.
    std::set<pid_t> warmups;
    for (pid_t child : childrenOf(server.pid()))
        if (commandLineOf(child).find("--warm-text") != std::string::npos) warmups.insert(child);
    ASSERT_EQ(warmups.size(), 1u);

    EXPECT_EQ(server.wait(), 0);
    EXPECT_EQ(server.out, reply.dump() + "\n");
    EXPECT_NE(server.err.find("stray printf line\n"), std::string::npos);
    EXPECT_NE(server.err.find("stray stream line\n"), std::string::npos);
    // Ended and reaped by the server itself, not left to whoever adopts it.
    EXPECT_EQ(kill(*warmups.begin(), 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(ServerProcess, WarmTextModeWritesOnlyItsStartLineAndReadsNothing) {
    Child probe(TREVANTA_MCP, {"--warm-text"});
    ASSERT_TRUE(probe.started());
    const int status = probe.wait(600);
    EXPECT_TRUE(status == 0 || status == 2) << status;
    EXPECT_EQ(probe.out, "");
    std::istringstream lines(probe.err);
    std::vector<std::string> own;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[trevanta-mcp] ", 0) == 0) own.push_back(line);
    EXPECT_EQ(own, std::vector<std::string>{"[trevanta-mcp] started (trevanta 1.0.0)"});
}

}  // namespace

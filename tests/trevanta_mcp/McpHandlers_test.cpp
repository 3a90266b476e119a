// The protocol's methods as a client sees them: the exact reply line to each
// request line, the agent's name, and the tool list.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "Rig.h"
#include "trevanta_mcp/ToolCatalogue.h"

using mcp::Value;
using mcp::testing::Server;

namespace {

TEST(McpHandlers, AnswersEachMethodWithItsExactLine) {
    struct Case {
        const char* request;
        const char* reply;  // "" for no line at all
    };
    const Case cases[] = {
        {R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2099-01-01"}})",
         R"({"id":1,"jsonrpc":"2.0","result":{"capabilities":{"tools":{"listChanged":false}},"protocolVersion":"2024-11-05","serverInfo":{"name":"trevanta","version":"1.0.0"}}})"},
        {R"({"jsonrpc":"2.0","id":null,"method":"ping"})", R"({"id":null,"jsonrpc":"2.0","result":{}})"},
        {R"({"jsonrpc":"2.0","method":"ping"})", ""},
        {R"({"id":"a","method":"x"})",
         R"({"error":{"code":-32601,"message":"method not found: x"},"id":"a","jsonrpc":"2.0"})"},
        {R"({"id":"a","method":"x"})",
         R"({"error":{"code":-32601,"message":"method not found: x"},"id":"a","jsonrpc":"2.0"})"},
        {R"({"id":2,"method":"tools/call","params":{"arguments":{}}})",
         R"({"error":{"code":-32602,"message":"missing tool name"},"id":2,"jsonrpc":"2.0"})"},
        {R"({"id":3,"method":"tools/call","params":{"name":7}})",
         R"({"error":{"code":-32602,"message":"missing tool name"},"id":3,"jsonrpc":"2.0"})"},
        {R"({"method":"tools/call","params":{"name":"trevanta_status"}})", ""},
        {R"({"id":4,"method":"resources/list"})", R"({"id":4,"jsonrpc":"2.0","result":{"resources":[]}})"},
        {R"({"id":5,"method":"prompts/list"})", R"({"id":5,"jsonrpc":"2.0","result":{"prompts":[]}})"},
        {R"({"id":6,"method":"notifications/initialized"})", ""},
        {R"({"id":7,"method":"Ping"})",
         R"({"error":{"code":-32601,"message":"method not found: Ping"},"id":7,"jsonrpc":"2.0"})"},
        {R"({"id":8,"method":3})", ""},
        {"{not json", ""},
        {"[]", ""},
        {"5", ""},
        {R"("ping")", ""},
        {R"([{"id":9,"method":"ping"}])", ""},
        {"", ""},
        {"   \t ", ""},
        {R"(  {"id":10,"method":"ping","params":5}  )", R"({"id":10,"jsonrpc":"2.0","result":{}})"},
    };
    Server server;
    for (const auto& c : cases) EXPECT_EQ(server.send(c.request), c.reply) << c.request;
    // The notification never ran its tool.
    EXPECT_TRUE(server.app.calls.empty());
}

TEST(McpHandlers, NamesTheAgentAfterTheClient) {
    const std::pair<Value, const char*> cases[] = {
        {Value{{"name", "claude-ai"}}, "Claude"},
        {Value{{"name", "ZED editor"}}, "Zed"},
        {Value{{"name", "my cursor & claude"}}, "Claude"},
        {Value{{"name", "Visual Studio Code Copilot"}}, "Copilot"},
        {Value{{"name", "  An Unknown Client Of Thirty  "}}, "An Unknown Client Of Thi"},
        {Value{{"name", "Ünïcödé ünknöwn clïënt nämé hérë"}}, "Ünïcödé ünknöwn clïënt n"},
        {Value{{"name", "   \t "}}, "Agent"},
        {Value{{"name", 5}}, "Agent"},
        {Value{{"version", "1"}}, "Agent"},
        {Value("not an object"), "Agent"},
    };
    for (const auto& [info, expected] : cases) {
        Server server;
        server.send(Value{{"id", 1}, {"method", "initialize"}, {"params", {{"clientInfo", info}}}}.dump());
        EXPECT_EQ(server.handlers.agentName(), expected) << info.dump();
    }
}

TEST(McpHandlers, EachInitializeRenamesTheAgentForLaterCalls) {
    Server server;
    EXPECT_EQ(server.handlers.agentName(), "Agent");
    server.send(R"({"id":1,"method":"initialize"})");
    EXPECT_EQ(server.handlers.agentName(), "Agent");
    server.send(R"({"method":"initialize","params":{"clientInfo":{"name":"claude-code"}}})");
    server.send(R"({"id":2,"method":"tools/call","params":{"name":"edit_title","arguments":{"project":"live","op":"list"}}})");
    server.send(R"({"id":3,"method":"initialize","params":{"clientInfo":{"name":"Gemini CLI"}}})");
    server.send(R"({"id":4,"method":"tools/call","params":{"name":"edit_title","arguments":{"project":"live","op":"list"}}})");
    ASSERT_EQ(server.app.calls.size(), 2u);
    EXPECT_EQ(server.app.calls[0].agent, "Claude");
    EXPECT_EQ(server.app.calls[1].agent, "Gemini");
}

TEST(McpHandlers, ToolCallRepliesWithTheToolResultEvenWhenTheToolFails) {
    Server server;
    EXPECT_EQ(
        server.send(R"({"id":1,"method":"tools/call","params":{"name":"nope","arguments":[1]}})"),
        R"({"id":1,"jsonrpc":"2.0","result":{"content":[{"text":"unknown tool: nope","type":"text"}],"isError":true}})");
    server.app.answer = Value{{"revision", 3}};
    EXPECT_EQ(
        server.send(
            R"({"id":2,"method":"tools/call","params":{"name":"polish_project","arguments":{"project":"live"}}})"),
        R"({"id":2,"jsonrpc":"2.0","result":{"content":[{"text":"{\n  \"revision\": 3\n}","type":"text"}]}})");
}

std::string golden() {
    std::ifstream file(TREVANTA_MCP_TESTS "/golden/tools_list.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(McpHandlers, ProgressOfAForwardedOpBecomesTheClientsNotifications) {
    Server server;
    std::vector<Value> notes;
    server.handlers.setNotifier([&](const Value& note) { notes.push_back(note); });
    server.app.reports = {Value{{"percent", 10}, {"message", "Exporting: 10 %"}}, Value{{"percent", 10}},
                          Value{{"percent", 40}}, Value{{"nothing", true}}};
    const std::string call =
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"export_project",)"
        R"("arguments":{"project":"live","path":"/tmp/a.mp4"},"_meta":{"progressToken":"t-1"}}})";
    EXPECT_NE(server.send(call), "");
    const auto notice = [](double progress, bool total = true) {
        Value note{{"jsonrpc", "2.0"},
                   {"method", "notifications/progress"},
                   {"params", {{"progressToken", "t-1"}, {"progress", progress}}}};
        if (total) note["params"]["total"] = 100;
        return note;
    };
    Value first = notice(10);
    first["params"]["message"] = "Exporting: 10 %";
    // Work that goes on with no further percent still rises, a hundredth at a time.
    EXPECT_EQ(notes, (std::vector<Value>{first, notice(10.01, false), notice(40), notice(40.01, false)}));
    for (size_t i = 1; i < notes.size(); ++i)
        EXPECT_GT(notes[i]["params"]["progress"], notes[i - 1]["params"]["progress"]);
    // Without a token the client hears nothing, yet the op is still asked for its
    // reports: they restart the link's limit.
    notes.clear();
    EXPECT_NE(server.send(R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"export_project",)"
                          R"("arguments":{"project":"live","path":"/tmp/a.mp4"}}})"),
              "");
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(server.app.callsWithSink, 2);
}

TEST(McpHandlers, ListsTheCatalogueAsTheGoldenFileHoldsIt) {
    const Value expected = Value::parse(golden());
    for (auto notes : {std::optional<std::string>(), std::optional<std::string>("live:ABC")}) {
        Server server(notes);
        const Value reply = Value::parse(server.send(R"({"id":1,"method":"tools/list"})"));
        EXPECT_EQ(reply["result"], expected) << "notes mode: " << notes.has_value();
        // Keys in sorted order on the wire, at every depth.
        EXPECT_EQ(server.send(R"({"id":1,"method":"tools/list"})"),
                  (Value{{"id", 1}, {"jsonrpc", "2.0"}, {"result", expected}}.dump()));
    }
}

TEST(McpHandlers, CatalogueHoldsTheToolsInOrderWithTheirSchemas) {
    const Value& tools = mcp::ToolCatalogue::definitions();
    ASSERT_EQ(tools.size(), 33u);
    EXPECT_EQ(tools.front()["name"], "trevanta_guide");
    EXPECT_EQ(tools.back()["name"], "render_demo");
    for (const auto& tool : tools) {
        EXPECT_EQ(tool.size(), 3u) << tool["name"];
        EXPECT_TRUE(tool["description"].is_string() && !tool["description"].get<std::string>().empty());
        EXPECT_EQ(tool["inputSchema"]["type"], "object");
        EXPECT_TRUE(tool["inputSchema"]["properties"].is_object());
    }
    auto tool = [&](const std::string& name) {
        for (const auto& t : tools)
            if (t["name"] == name) return t["inputSchema"];
        ADD_FAILURE() << name;
        return Value();
    };
    for (auto name : {"trevanta_status", "list_presets", "list_simulators", "make_videos_for_app"})
        EXPECT_FALSE(tool(name).contains("required")) << name;
    for (auto name : {"trevanta_status", "list_presets", "list_simulators"})
        EXPECT_TRUE(tool(name)["properties"].empty());
    for (auto name : {"describe_project", "analyze_recording", "review_project", "render_contact_sheet"})
        EXPECT_EQ(tool(name)["required"], Value::array()) << name;
    EXPECT_EQ(tool("set_style")["properties"].size(), 90u);
    EXPECT_EQ(tool("set_style")["required"], Value::array({"project"}));
    EXPECT_EQ(tool("set_style")["properties"]["template"], (Value{{"type", "string"}}));
    EXPECT_EQ(tool("make_videos_for_app")["properties"].size(), 14u);
    EXPECT_EQ(tool("make_videos_for_app")["properties"]["destinations"]["items"]["enum"],
              Value::array({"reels", "appStore", "website", "launch", "walkthrough"}));
    const Value shot = tool("apply_board")["properties"]["shots"]["items"];
    EXPECT_EQ(shot["required"], Value::array({"from", "to"}));
    EXPECT_FALSE(shot["properties"]["frame"].contains("type"));
    EXPECT_TRUE(shot["properties"]["frame"].contains("description"));
    EXPECT_EQ(tool("edit_timeline")["properties"]["ranges"]["items"],
              (Value{{"type", "array"}, {"items", {{"type", "number"}}}}));
    EXPECT_EQ(tool("create_project")["properties"]["rotation_markers"]["items"], (Value{{"type", "object"}}));
    EXPECT_EQ(tool("render_frame")["required"], Value::array({"time"}));
    // Older names are called, never listed.
    for (const auto& t : tools)
        for (auto old : {"kestrune_guide", "kestrune_status", "open_in_kestrune"}) EXPECT_NE(t["name"], old);
}

}  // namespace

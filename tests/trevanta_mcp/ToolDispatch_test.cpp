// A tool call from name to result: old names, the notes guard, the op each
// tool sends with its time-out, and failures as results marked isError.
#include <gtest/gtest.h>

#include "Rig.h"

using mcp::Value;
using mcp::testing::Server;

namespace {

TEST(ToolDispatch, SendsEachForwardedToolAsItsOpWithItsTimeout) {
    struct Case {
        const char* tool;
        Value args;
        const char* op;
        int timeout;
        Value sent;
    };
    const Value edit{{"project", "live"}, {"op", "list"}};
    const Case cases[] = {
        {"trevanta_status", Value{{"project", "live"}}, "status", 300, Value::object()},
        {"kestrune_status", Value::object(), "status", 300, Value::object()},
        {"edit_title", edit, "edit_title", 300, edit},
        {"edit_captions", edit, "edit_captions", 300, edit},
        {"set_style", edit, "set_style", 300, edit},
        {"polish_project", edit, "polish", 300, edit},
        {"save_project", edit, "save", 300, edit},
        {"export_project", edit, "export", 300, edit},
        {"apply_board", edit, "board", 600, edit},
        {"make_video", edit, "make", 300, edit},
        {"make_videos_for_app", Value::object(), "make_for_app", 3600, Value::object()},
        {"record", Value{{"op", "status"}}, "record", 180, Value{{"op", "status"}}},
        {"gesture", Value{{"op", "look"}}, "gesture", 60, Value{{"op", "look"}}},
        {"undo", Value{{"project", "live"}}, "undo", 300, Value{{"project", "live"}, {"steps", 1}}},
        {"undo", Value{{"project", "live"}, {"op", "redo"}}, "redo", 300, Value{{"project", "live"}, {"steps", 1}}},
    };
    for (const auto& c : cases) {
        Server server;
        server.app.answer = Value{{"revision", 2}, {"b", "x"}};
        const Value result = server.call(c.tool, c.args);
        ASSERT_EQ(server.app.calls.size(), 1u) << c.tool;
        EXPECT_EQ(server.app.calls[0].op, c.op) << c.tool;
        EXPECT_EQ(server.app.calls[0].timeout, c.timeout) << c.tool;
        EXPECT_EQ(server.app.calls[0].args, c.sent) << c.tool;
        EXPECT_EQ(server.app.calls[0].agent, "Agent");
        // The status answer alone says the editor is running.
        const std::string running = c.op == std::string("status") ? ",\n  \"running\": true" : "";
        EXPECT_EQ(result, (Value{{"content",
                                  {{{"type", "text"},
                                    {"text", "{\n  \"b\": \"x\",\n  \"revision\": 2" + running + "\n}"}}}}}))
            << c.tool;
    }
}

TEST(ToolDispatch, AnswersEveryFailureAsAnErrorResult) {
    Server server;
    server.app.refusal = "STALE_STATE: The project changed since revision 3.";
    EXPECT_EQ(
        server.call("edit_title", Value{{"project", "live"}, {"op", "list"}}),
        (Value{{"content", {{{"type", "text"}, {"text", "error: STALE_STATE: The project changed since revision 3."}}}},
               {"isError", true}}));
    const std::pair<const char*, const char*> cases[] = {
        {"nope", "unknown tool: nope"},
        {"Edit_Title", "unknown tool: Edit_Title"},
        {"", "unknown tool: "},
        {"render_frame", "missing required parameter: time"},
        {"open_in_kestrune", "missing required parameter: path"},
        {"review_project",
         "error: name the project: project (\"live\", or \"live:<id>\" from trevanta_status) for one open in "
         "Trevanta, or project_path for a saved .kestrune file"},
    };
    for (const auto& [tool, text] : cases) {
        const Value result = server.call(tool, Value::object());
        EXPECT_EQ(Server::text(result), text);
        EXPECT_EQ(result["isError"], true);
    }
    EXPECT_EQ(server.app.calls.size(), 1u);
}

TEST(ToolDispatch, ABoardFramedOnAControlReadsTheLiveProjectBeforeItIsSent) {
    Server server;
    server.app.answer = Value{{"revision", 2}};
    const Value shots = Value::array({Value{{"from", 1}, {"to", 2}, {"frame", {{"control", "General"}}}}});
    const Value result = server.call("apply_board", Value{{"project", "live"}, {"shots", shots}});
    EXPECT_EQ(Server::text(result), "error: Trevanta sent no project");
    ASSERT_EQ(server.app.calls.size(), 1u);
    EXPECT_EQ(server.app.calls[0].op, "project");
    EXPECT_EQ(server.app.calls[0].args, (Value{{"project", "live"}}));
}

TEST(ToolDispatch, RefusesArgumentsNestedTooDeepWithoutOverflowingTheStack) {
    for (auto notes : {std::optional<std::string>(), std::optional<std::string>("live:A")}) {
        Value deep = 1;
        for (int i = 0; i < 1000000; ++i) {
            Value wrap = Value::array();
            wrap.push_back(std::move(deep));
            deep = std::move(wrap);
        }
        Server server(notes);
        Value args{{"op", "list"}};
        args["shots"] = std::move(deep);
        const Value result = server.call("edit_title", std::move(args));
        EXPECT_EQ(Server::text(result),
                  "error: the arguments nest deeper than 100 levels of arrays and objects; send them flatter.");
        EXPECT_TRUE(server.app.calls.empty());
    }
    // The arguments object, 98 arrays and the innermost object: 100 levels.
    Value fine = Value{{"words", "hi"}};
    for (int i = 0; i < 98; ++i) fine = Value::array({fine});
    Server server;
    EXPECT_FALSE(server.call("edit_title", Value{{"project", "live"}, {"shots", fine}}).contains("isError"));
}

TEST(ToolDispatch, RefusesControlCharactersBeforeAnyPathIsChecked) {
    const std::string nul("\0", 1);
    const std::pair<const char*, Value> refused[] = {
        {"render_frame", Value{{"project", "live"}, {"time", 1}, {"output_path", "/tmp/victim.txt" + nul + ".png"}}},
        {"render_contact_sheet", Value{{"project", "live"}, {"output_path", "/tmp/victim.txt" + nul + ".png"}}},
        {"generate_captions", Value{{"path", "/tmp/a.mov"}, {"save_srt_path", "/tmp/victim.txt" + nul + ".srt"}}},
        {"create_project", Value{{"input_path", "/tmp/a.mov"}, {"output_project_path", "/tmp/fresh" + nul + ".kestrune"}}},
        {"open_project", Value{{"path", "/etc/passwd" + nul + "junk"}}},
        {"edit_title", Value{{"project", "live"}, {"op", "add"}, {"text", "Hi" + nul}}},
        {"export_project", Value{{"project", "live"}, {"path", "/tmp/o\x1b.png"}}},
    };
    for (const auto& [tool, args] : refused) {
        Server server;
        const Value result = server.call(tool, args);
        EXPECT_EQ(result["isError"], true) << tool;
        EXPECT_NE(Server::text(result).find("holds a control character (such as U+0000)"), std::string::npos)
            << tool << ": " << Server::text(result);
        EXPECT_TRUE(server.app.calls.empty()) << tool;
    }
    // A line break is words in a title, and reaches the app.
    Server server;
    EXPECT_FALSE(server.call("edit_title", Value{{"project", "live"}, {"op", "add"}, {"text", "Two\nlines"}})
                     .contains("isError"));
    EXPECT_EQ(server.app.calls.size(), 1u);
}

TEST(ToolDispatch, NotesModeRefusesWhatTheAppsButtonsDo) {
    const std::string files = "Files can't be used from Trevanta's Notes (“";
    const std::string filesEnd = "”): add pictures, music or logos with the app's own buttons.";
    const std::string brand =
        "The brand kit is changed in Settings, not from Trevanta's Notes; brand_* without save_brand changes this "
        "video "
        "only.";
    const std::string long70(70, 'a');
    const std::pair<Value, std::string> editTitle[] = {
        {Value{{"picture", ""}}, files + "picture" + filesEnd},
        {Value{{"shots", {{{"words", "hi"}}, {{"words", " \t~/secret.png\n"}}}}}, files + "~/secret.png" + filesEnd},
        {Value{{"text", "/" + long70}}, files + "/" + std::string(59, 'a') + filesEnd},
        {Value{{"text", "Loading..."}}, ""},
        {Value{{"text", "../up"}}, files + "../up" + filesEnd},
        {Value{{"save_brand", true}}, brand},
        {Value{{"save_brand", true}, {"brand_logo", "x"}}, files + "brand_logo" + filesEnd},
        {Value{{"save_brand", false}, {"brand_name", "Acme"}}, ""},
        {Value{{"text", "Before/After"}}, ""},
    };
    for (const auto& [args, refusal] : editTitle) {
        Server server("live:ABC");
        const Value result = server.call("edit_title", args);
        if (refusal.empty()) {
            EXPECT_FALSE(result.contains("isError")) << args.dump();
            EXPECT_EQ(server.app.calls.size(), 1u);
        } else {
            EXPECT_EQ(Server::text(result), refusal) << args.dump();
            EXPECT_EQ(result["isError"], true);
            EXPECT_TRUE(server.app.calls.empty());
        }
    }
    const std::pair<const char*, const char*> tools[] = {
        {"open_project", "open_project isn't available from Trevanta's Notes: it's done with the app's own buttons."},
        {"nope", "nope isn't available from Trevanta's Notes: it's done with the app's own buttons."},
        {"open_in_kestrune",
         "open_in_trevanta isn't available from Trevanta's Notes: it's done with the app's own buttons."},
        {"export_project",
         "export_project isn't available from Trevanta's Notes: it's done with the app's own buttons."},
    };
    for (const auto& [tool, refusal] : tools) {
        Server server("live:ABC");
        // The name is refused before its path is looked at.
        EXPECT_EQ(Server::text(server.call(tool, Value{{"path", "/x.mov"}})), refusal);
        EXPECT_TRUE(server.app.calls.empty());
    }
}

TEST(ToolDispatch, NotesModeWorksOnTheNotesProjectOnly) {
    Server server("live:ABC");
    server.call("edit_title", Value{{"project", "live:OTHER"}, {"op", "list"}});
    server.call("undo", Value::object());
    server.call("kestrune_status", Value{{"project", "live:OTHER"}});
    ASSERT_EQ(server.app.calls.size(), 3u);
    EXPECT_EQ(server.app.calls[0].args, (Value{{"project", "live:ABC"}, {"op", "list"}}));
    EXPECT_EQ(server.app.calls[1].args, (Value{{"project", "live:ABC"}, {"steps", 1}}));
    EXPECT_EQ(server.app.calls[2].op, "status");
    EXPECT_EQ(server.app.calls[2].args, Value::object());
}

TEST(ToolDispatch, ToolResultWritesTextAsItIsAndValuesAsSortedJson) {
    EXPECT_EQ(mcp::ToolDispatch::toolResult("plain \"text\""),
              (Value{{"content", {{{"type", "text"}, {"text", "plain \"text\""}}}}}));
    EXPECT_EQ(mcp::ToolDispatch::toolResult(Value{{"z", 1}, {"a", {1, 2}}}, true),
              (Value{{"content", {{{"type", "text"}, {"text", "{\n  \"a\": [\n    1,\n    2\n  ],\n  \"z\": 1\n}"}}}},
                     {"isError", true}}));
    // Text that is not UTF-8 still makes a result.
    EXPECT_EQ(mcp::ToolDispatch::toolResult(Value::array({std::string("a\xff")}))["content"][0]["text"],
              "[\n  \"a\xEF\xBF\xBD\"\n]");
}

}  // namespace

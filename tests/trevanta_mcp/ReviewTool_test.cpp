// review_project's two roads: the editor's reply reshaped for a live
// project, and the refusals of the saved road before anything is read.
#include <gtest/gtest.h>

#include "Rig.h"
#include "trevanta_mcp/tools/ReviewTool.h"

using mcp::Value;
using mcp::testing::Server;

namespace review_tool_test {

TEST(ReviewTool, ALiveProjectAsksTheEditorAndReshapesItsReply) {
    Server server;
    server.app.answer = Value{{"project", "live:2"},
                              {"revision", 5},
                              {"aspect", "9:16"},
                              {"total", 12.34567},
                              {"extra", true},
                              {"issues", Value::array({Value{{"kind", "deadAir"}, {"start", 1.23456}, {"end", 2}}})}};
    const Value result = server.call(
        "review_project", Value{{"project", "live"}, {"project_path", "/nowhere.kestrune"},
                                {"export_shapes", Value::array({"9:16", "square"})}});
    ASSERT_FALSE(result.contains("isError")) << Server::text(result);
    ASSERT_EQ(server.app.calls.size(), 1u);
    EXPECT_EQ(server.app.calls[0].op, "review");
    EXPECT_EQ(server.app.calls[0].timeout, 300);
    // Shape names go as passed: the editor judges them.
    EXPECT_EQ(server.app.calls[0].args,
              (Value{{"project", "live"}, {"export_shapes", Value::array({"9:16", "square"})}}));
    const Value answer = Value::parse(Server::text(result));
    EXPECT_EQ(answer.size(), 7u);
    EXPECT_EQ(answer["project"], "live:2");
    EXPECT_EQ(answer["revision"], 5);
    EXPECT_EQ(answer["length"], 12.346);
    EXPECT_EQ(answer["issueCount"], 1);
    EXPECT_EQ(answer["issues"][0], (Value{{"kind", "deadAir"}, {"start", 1.235}, {"end", 2}}));
    EXPECT_TRUE(answer["note"].get<std::string>().ends_with("it never rewords anything."));
}

TEST(ReviewTool, AMissingReplyKeyTakesItsDefault) {
    const Value answer = mcp::liveReviewAnswer(Value{{"issues", "not a list"}}, "live");
    EXPECT_EQ(answer["project"], "live");
    EXPECT_EQ(answer["revision"], 0);
    EXPECT_EQ(answer["aspect"], "");
    EXPECT_EQ(answer["length"], 0);
    EXPECT_EQ(answer["issues"], Value::array());
    EXPECT_EQ(answer["issueCount"], 0);
}

TEST(ReviewTool, FailuresAreErrorResults) {
    Server server;
    server.app.refusal = "NOT_FOUND: No window is open with that project.";
    const Value refused = server.call("review_project", Value{{"project", "live:9"}});
    EXPECT_EQ(Server::text(refused), "error: NOT_FOUND: No window is open with that project.");
    EXPECT_EQ(refused["isError"], true);
    // An empty or non-text project takes the saved road, which needs a path.
    for (const Value& args : {Value{{"project", ""}}, Value{{"project", 3}}}) {
        const Value unnamed = server.call("review_project", args);
        EXPECT_EQ(unnamed["isError"], true);
        EXPECT_EQ(Server::text(unnamed).rfind("error: name the project: ", 0), 0u) << Server::text(unnamed);
    }
    EXPECT_EQ(server.app.calls.size(), 1u);
}

}  // namespace review_tool_test

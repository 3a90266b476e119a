// An agent's requests against a window that is still doing something else:
// a project still loading refuses reads, changes and saves until it has
// landed (and the landing is a revision), and an undo answers once its cut
// is back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "AgentRig.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/project/ProjectFile.h"

namespace nimbalo {
namespace agent_settling_test {

using nlohmann::json;
using test::AgentRig;

// A request left running: its reply fills in once it ends.
struct Pending {
    std::shared_ptr<std::optional<json>> reply = std::make_shared<std::optional<json>>();
    bool done() const { return reply->has_value(); }
};

ostrel::Task<> replyInto(AgentBridge* bridge, std::string line, std::shared_ptr<std::optional<json>> out) {
    *out = json::parse(co_await bridge->answer(std::move(line)));
}

Pending start(AgentRig& rig, ostrel::TaskScope& scope, const std::string& op, const json& args) {
    Pending p;
    scope.keep(replyInto(rig.bridge.get(), json{{"op", op}, {"args", args}, {"agent", "Claude"}}.dump(), p.reply));
    return p;
}

TEST(AgentSettling, AProjectStillLoadingRefusesReadsChangesAndSavesUntilItLands) {
    AgentRig rig;
    AppModel& m = rig.m();
    rig.rig.preview->loadAnswer = true;
    ostrel::ProjectFile file;
    file.video = "/clips/Take 3.mov";
    file.trimEnd = 12;
    ostrel::Title saved;
    saved.text = "round 5";
    file.titles = {saved};
    rig.rig.f().loading.loadProject(file, ostrel::Footage::single("/clips/Take 3.mov", 12),
                                    std::filesystem::path("/p/Shared.kestrune"), false, false);
    const int64_t before = m.revision();
    // The window shows its recording at once, long before the project has landed.
    const std::string busy = "BUSY Trevanta is still opening this project: try again once it has loaded.";
    // Reads too: the titles listed now would be none, not the project's.
    const std::pair<std::string, json> asks[] = {{"edit_title", {{"op", "add"}, {"text", "agent"}}},
                                                 {"save", json::object()},
                                                 {"undo", json::object()},
                                                 {"edit_title", {{"op", "list"}}},
                                                 {"edit_timeline", {{"op", "list"}}},
                                                 {"project", json::object()},
                                                 {"review", json::object()}};
    for (const auto& [op, args] : asks) EXPECT_EQ(AgentRig::outcome(rig.answer(op, args, 0)), busy) << op << args;

    rig.rig.clock.advance(2);
    ASSERT_FALSE(m.loadingProject());
    ASSERT_EQ(m.titles().size(), 1u);
    EXPECT_EQ(m.titles()[0].text, "round 5");
    // The landing is a revision: an agent that looked before it sees the change.
    EXPECT_GT(m.revision(), before);
    EXPECT_EQ(AgentRig::outcome(rig.answer("edit_title", {{"op", "add"}, {"text", "agent"}})), "ok");
    EXPECT_EQ(m.titles().size(), 2u);
}

TEST(AgentSettling, AnUndoAnswersOnceItsCutIsBackAndTheNextRequestWaitsForIt) {
    AgentRig rig;
    AppModel& m = rig.m();
    rig.rig.preview->holdReloads = true;
    ostrel::TaskScope scope;
    const Pending cut = start(rig, scope, "edit_timeline", {{"op", "delete_range"}, {"from", 5}, {"to", 6}});
    rig.rig.clock.advance(1);
    rig.rig.preview->finishReloads();
    rig.rig.clock.advance(1);
    ASSERT_TRUE(cut.done());
    ASSERT_EQ(AgentRig::outcome(**cut.reply), "ok");

    const Pending undo = start(rig, scope, "undo", json::object());
    const Pending trim = start(rig, scope, "edit_timeline", {{"op", "trim"}, {"out_point", 10}});
    rig.rig.clock.advance(1);
    // The undone cut is still on its way to the preview: neither has answered.
    EXPECT_FALSE(undo.done());
    EXPECT_FALSE(trim.done());
    EXPECT_TRUE(m.edits() == std::nullopt);
    rig.rig.preview->finishReloads();
    rig.rig.clock.advance(1);
    ASSERT_TRUE(undo.done());
    EXPECT_EQ((**undo.reply)["result"]["done"], json::array({"Undo Claude: Cut"}));
    rig.rig.preview->finishReloads();
    rig.rig.clock.advance(1);
    ASSERT_TRUE(trim.done());
    EXPECT_EQ(AgentRig::outcome(**trim.reply), "ok");
    EXPECT_EQ(m.undoTitle(), "Undo Claude: Trim");
}

// What an op stores comes back from the saved file as sent: a value the
// project reader would bring into range is refused, and nothing changes.
TEST(AgentSettling, OpsRefuseWhatTheProjectReaderWouldBringIntoRange) {
    const std::filesystem::path song =
        std::filesystem::temp_directory_path() / ("agent-settling-" + ostrel::Uuid::random().string() + ".m4a");
    std::ofstream(song) << "not really sound";
    const std::string day = ", past the longest a project runs (86400 s, a day). Send a time within it.";
    struct Case {
        std::string op;
        json args;
        std::string outcome;
    } cases[] = {
        // Times past a day are refused before the op reads them.
        {"edit_audio", {{"op", "add"}, {"time", 86401}}, "BAD_REQUEST “time” is 86401.0 s" + day},
        {"edit_audio", {{"op", "add"}, {"fade_in", 1e9}}, "BAD_REQUEST “fade_in” is 1000000000.0 s" + day},
        {"edit_audio", {{"op", "add"}, {"length", 9e15}},
         "BAD_REQUEST “length” is 9000000000000000.0 s" + day},
        {"edit_audio", {{"op", "add"}, {"source_in", "1e300"}}, "BAD_REQUEST “source_in” is 1e+300 s" + day},
        {"edit_audio", {{"op", "add"}, {"time", 86399}}, "ok"},
        {"edit_title", {{"op", "add"}, {"text", "Turned"}, {"rotation", 190}},
         "BAD_REQUEST rotation is -180 to 180 (degrees)."},
        {"edit_title", {{"op", "add"}, {"text", "Turned"}, {"rotation", -180}}, "ok"},
    };
    for (const Case& c : cases) {
        AgentRig rig;
        json args = c.args;
        if (c.op == "edit_audio") args["path"] = song.string();
        const json reply = rig.answer(c.op, args);
        EXPECT_EQ(AgentRig::outcome(reply), c.outcome) << args.dump();
        if (c.outcome == "ok") continue;
        EXPECT_TRUE(rig.m().audio().clips.empty()) << args.dump();
        EXPECT_TRUE(rig.m().titles().empty()) << args.dump();
        EXPECT_EQ(rig.m().undoTitle(), "Undo") << args.dump();
    }
    std::filesystem::remove(song);
}

// A number no float holds is refused by name before it is made a float.
TEST(AgentSettling, NumbersBeyondAFloatAreRefusedBeforeConversion) {
    const json big = 1e300;
    EXPECT_EQ(AgentArgs::single(json{{"yaw", 12.5}}, "yaw"), 12.5f);
    EXPECT_EQ(AgentArgs::single(json::object(), "yaw"), std::nullopt);
    try {
        AgentArgs::single(json{{"yaw", big}}, "yaw");
        ADD_FAILURE() << "1e300 was taken";
    } catch (const Refusal& r) {
        EXPECT_EQ(r.code() + " " + r.message(), "BAD_REQUEST yaw is too large a number.");
    }
}

}  // namespace agent_settling_test
}  // namespace nimbalo

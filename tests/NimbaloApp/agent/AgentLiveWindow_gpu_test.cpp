// Agents editing the real window while it works on something else: an open
// answers once the first pass is done and its history settled, a window
// still loading refuses changes, an undo answers once it shows, two agents
// at once get a step each, and every op adds one revision a step. The test
// waits on the window's own state, never on the clock.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "../EditorWholeRig.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/agentlink/AgentLink.h"

namespace nimbalo::test {
namespace {

using nlohmann::json;

// One call over the socket from a thread of its own: its result or the
// link's failure as "<kind>: <text>".
class Call {
public:
    Call(const EditorWholeRig& rig, std::string op, json args, std::string agent = "Claude") {
        thread_ = std::thread(
            [this, socket = rig.agentSocket, op = std::move(op), args = std::move(args), agent = std::move(agent)] {
                try {
                    result_ = ostrel::AgentLink::call(op, args, agent, socket, 600);
                } catch (const std::exception& e) {
                    failure_ = e.what();
                }
                done_ = true;
            });
    }
    ~Call() {
        if (thread_.joinable()) thread_.join();
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    bool done() const { return done_.load(); }
    // Turns the event loop until the reply is in.
    bool wait() {
        const bool answered = fakes::pumpUntil([this] { return done(); });
        if (thread_.joinable()) thread_.join();
        return answered;
    }
    const json& result() const { return result_; }
    const std::string& failure() const { return failure_; }

private:
    std::thread thread_;
    std::atomic<bool> done_ = false;
    json result_;
    std::string failure_;
};

json ask(EditorWholeRig& rig, const std::string& op, const json& args, const std::string& agent = "Claude") {
    Call call(rig, op, args, agent);
    EXPECT_TRUE(call.wait()) << op;
    EXPECT_EQ(call.failure(), "") << op << " " << args.dump();
    return call.result();
}

std::string refusal(EditorWholeRig& rig, const std::string& op, const json& args) {
    Call call(rig, op, args);
    EXPECT_TRUE(call.wait()) << op;
    return call.failure();
}

// The window is at rest: loaded, its taps and first pass done, no restore landing.
bool settled(EditorWholeRig& rig) {
    Features& f = rig.features();
    const AppModel& m = rig.document->model();
    return !m.loadingProject() && !f.scans.detectingTaps() && !m.restoring();
}

bool waitSettled(EditorWholeRig& rig) {
    return fakes::pumpUntil([&rig] { return settled(rig); });
}

// Launches with the recording made here and waits for the window to settle:
// empty, or what went wrong.
std::string launched(EditorWholeRig& rig) {
    if (!rig.error.empty()) return rig.error;
    if (!rig.open()) return rig.error;
    return waitSettled(rig) ? "" : "the window never settled";
}

TEST(AgentLiveWindow, OpenAnswersOnceTheFirstPassIsDoneAndKeepsTheAgentsSteps) {
    EditorWholeRig rig;
    ASSERT_TRUE(rig.error.empty()) << rig.error;
    ASSERT_TRUE(rig.open()) << rig.error;
    const std::filesystem::path second = rig.movie.parent_path() / "Second take.mov";
    ASSERT_EQ(TakeDrawing::write(second), "");

    Call open(rig, "open", {{"path", second.string()}});
    // Until the reply, the new window may not have been settled a single moment.
    ProjectDocument* opened = nullptr;
    bool answeredEarly = false;
    ASSERT_TRUE(fakes::pumpUntil([&] {
        for (ProjectDocument* d : rig.documents->projects())
            if (d != rig.document) opened = d;
        if (open.done() && opened) {
            answeredEarly = opened->model().loadingProject() || opened->features().scans.detectingTaps();
        }
        return open.done();
    }));
    ASSERT_TRUE(open.wait());
    ASSERT_EQ(open.failure(), "");
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(answeredEarly) << "open answered while the window was still loading or finding its taps";
    AppModel& m = opened->model();
    const json reply = open.result();
    EXPECT_EQ(reply["revision"], m.revision());
    EXPECT_TRUE(m.firstPassStep().has_value()) << "the first pass had not run";

    // The agent's edit starts from the revision the reply gave, and stays the agent's to take back.
    const std::string project = reply["project"];
    const json added =
        ask(rig, "edit_title",
            {{"project", project}, {"op", "add"}, {"text", "Hello"}, {"expected_revision", reply["revision"]}});
    EXPECT_EQ(added["revision"], reply["revision"].get<int64_t>() + 1);
    EXPECT_EQ(m.titles().size(), 1u);
    const json undone = ask(rig, "undo", {{"project", project}});
    EXPECT_EQ(undone["done"], json::array({"Undo Claude: Add Title"}));
    EXPECT_TRUE(m.titles().empty());
}

TEST(AgentLiveWindow, AWindowStillLoadingRefusesChangesAndSavesAndItsLoadIsARevision) {
    EditorWholeRig rig;
    ASSERT_EQ(launched(rig), "");
    AppModel& m = rig.document->model();
    const int64_t before = m.revision();

    rig.features().loading.loadMedia(rig.movie);
    ASSERT_TRUE(m.loadingProject());
    const std::string busy = "BUSY: Trevanta is still opening this project: try again once it has loaded.";
    EXPECT_EQ(refusal(rig, "edit_title", {{"op", "add"}, {"text", "agent"}}), busy);
    EXPECT_EQ(refusal(rig, "save", json::object()), busy);
    EXPECT_TRUE(m.titles().empty());

    ASSERT_TRUE(fakes::pumpUntil([&] { return !m.loadingProject(); }));
    EXPECT_GT(m.revision(), before);
    ASSERT_TRUE(waitSettled(rig));
    const json added = ask(rig, "edit_title", {{"op", "add"}, {"text", "agent"}});
    EXPECT_EQ(added["changed"], true);
    EXPECT_EQ(m.titles().size(), 1u);
}

TEST(AgentLiveWindow, AnUndoAnswersOnceItShowsAndATrimRightAfterStays) {
    EditorWholeRig rig;
    ASSERT_EQ(launched(rig), "");
    AppModel& m = rig.document->model();
    const double whole = ask(rig, "edit_title", {{"op", "list"}})["length"];
    const json first = ask(rig, "edit_timeline", {{"op", "delete_range"}, {"from", 2}, {"to", 2.5}});
    const double cutOnce = first["length"];
    EXPECT_NEAR(cutOnce, whole - 0.5, 0.05);
    const json second = ask(rig, "edit_timeline", {{"op", "delete_range"}, {"from", 5}, {"to", 999}});
    EXPECT_NEAR(second["length"].get<double>(), 5, 0.05);

    const json undone = ask(rig, "undo", json::object());
    EXPECT_EQ(undone["done"], json::array({"Undo Claude: Cut"}));
    EXPECT_NEAR(undone["length"].get<double>(), cutOnce, 0.05) << "the reply showed the cut still undone";
    const json trimmed = ask(rig, "edit_timeline", {{"op", "trim"}, {"in_point", 1}, {"out_point", 4}});
    EXPECT_NEAR(trimmed["length"].get<double>(), 3, 0.05);
    // Whatever the undo still had on its way has landed by now.
    ASSERT_TRUE(waitSettled(rig));
    EXPECT_NEAR(m.query().trimEnd() - m.query().trimStart(), 3, 0.05);
    EXPECT_EQ(m.undoTitle(), "Undo Claude: Trim");
}

TEST(AgentLiveWindow, TwoAgentsAtOnceGetAStepEach) {
    EditorWholeRig rig;
    ASSERT_EQ(launched(rig), "");
    AppModel& m = rig.document->model();
    const int64_t before = m.revision();
    Call style(rig, "set_style", {{"device_scale", 0.5}}, "A");
    // B arrives while A's look is still settling in the preview.
    ASSERT_TRUE(fakes::pumpUntil([&] { return style.done() || m.style().deviceScale == 0.5f; }));
    EXPECT_FALSE(style.done()) << "the look settled before the second agent could ask";
    Call title(rig, "edit_title", {{"op", "add"}, {"text", "From B"}}, "B");
    ASSERT_TRUE(style.wait());
    ASSERT_TRUE(title.wait());
    ASSERT_EQ(style.failure(), "");
    ASSERT_EQ(title.failure(), "");
    EXPECT_EQ(m.revision(), before + 2);
    EXPECT_EQ(ask(rig, "undo", json::object())["done"], json::array({"Undo B: Add Title"}));
    EXPECT_TRUE(m.titles().empty());
    EXPECT_EQ(m.style().deviceScale, 0.5f);
    EXPECT_EQ(ask(rig, "undo", json::object())["done"], json::array({"Undo A: Device Size"}));
    EXPECT_NE(m.style().deviceScale, 0.5f);
}

TEST(AgentLiveWindow, EveryOpAddsOneRevisionAStep) {
    EditorWholeRig rig;
    ASSERT_EQ(launched(rig), "");
    AppModel& m = rig.document->model();
    const std::string srt = "1\n00:00:00,500 --> 00:00:02,000\nHello there\n";
    const std::string saved = (rig.movie.parent_path() / "Table.kestrune").string();
    const std::string still = (rig.movie.parent_path() / "Table.png").string();
    struct Case {
        std::string op;
        json args;
        bool reads = false;  // changes nothing of the project: no revision
    } cases[] = {
        {"polish", json::object()},
        {"edit_title", {{"op", "add"}, {"text", "Hello"}}},
        {"set_style", {{"device_scale", 0.6}}},
        {"edit_camera", {{"op", "add"}, {"kind", "orbit"}}},
        {"edit_callout", {{"op", "add"}, {"area", {0.1, 0.1, 0.2, 0.2}}}},
        {"edit_captions", {{"op", "set_srt"}, {"srt", srt}}},
        {"edit_audio", {{"op", "recording"}, {"volume", 0.5}}},
        {"edit_devices", {{"op", "move"}, {"yaw", 20}, {"start", 1}, {"duration", 1}}},
        {"board", {{"shots", {{{"from", 0}, {"to", 4}, {"words", "Plan a trip"}}, {{"from", 5}, {"to", 9}}}}}},
        {"save", {{"path", saved}}, true},
        {"export", {{"path", still}}, true},
        {"edit_timeline", {{"op", "split"}, {"time", 2}}},
        {"edit_timeline", {{"op", "speed"}, {"id", "$first"}, {"rate", 2}}},
        {"edit_timeline", {{"op", "roll"}, {"id", "$second"}, {"by", -0.1}}},
        {"edit_timeline", {{"op", "delete_clip"}, {"id", "$second"}}},
        {"edit_timeline", {{"op", "delete_range"}, {"from", 1}, {"to", 1.5}}},
        {"edit_timeline", {{"op", "freeze"}, {"time", 1}, {"seconds", 1}}},
        {"edit_timeline", {{"op", "keep"}, {"ranges", {{0.5, 4}, {5, 8}}}}},
        {"undo", json::object()},
        {"edit_timeline", {{"op", "trim"}, {"in_point", 0.5}, {"out_point", 3}}},
        {"undo", json::object()},
        {"redo", json::object()},
        {"edit_title", {{"op", "add"}, {"text", "One"}, {"undo_group", "pair"}}},
        {"edit_title", {{"op", "add"}, {"text", "Two"}, {"undo_group", "pair"}}},
    };
    for (const Case& c : cases) {
        json args = c.args;
        const json clips = ask(rig, "edit_timeline", {{"op", "list"}})["clips"];
        for (auto& [key, value] : args.items()) {
            if (value == "$first") value = clips.at(0).at("id");
            if (value == "$second") value = clips.at(clips.size() > 1 ? 1 : 0).at("id");
        }
        const int64_t before = m.revision();
        const json reply = ask(rig, c.op, args);
        // A request that changed nothing (a polish that found nothing, a cut
        // inside a held frame) makes no step.
        const bool unchanged = c.reads || reply.value("did", "") == "Nothing needed changing." ||
                               reply.value("changed", true) == false;
        const int64_t rise = unchanged ? 0 : 1;
        EXPECT_EQ(reply["revision"], before + rise) << c.op << " " << args.dump() << " " << reply.dump();
        // The reply names the step it made, as Undo would.
        EXPECT_EQ(reply.value("undo", ""), m.undoTitle()) << c.op << " " << args.dump();
        // Nothing it left on its way adds a step of its own afterwards.
        ASSERT_TRUE(waitSettled(rig));
        m.checkpoint();
        EXPECT_EQ(m.revision(), before + rise) << c.op << " " << args.dump();
    }
}

}  // namespace
}  // namespace nimbalo::test

// An agent's polish through the bridge, with the window's own polish: its
// reply names the step Undo would take back whatever came before it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AgentRig.h"
#include "NimbaloApp/direction/Polish.h"
#include "support/FixedTitleMeasure.h"

namespace nimbalo::test {
namespace polish_reply_test {
namespace {

using nlohmann::json;

ostrel::Task<Polish::Issues> noIssues() { co_return Polish::Issues{}; }
ostrel::Task<> nothingFound(ostrel::CancelToken) { co_return; }
ostrel::Task<bool> notDirected(ostrel::CancelToken) { co_return false; }

// A 30 s recording whose device grazes the frame's sides at full size, so a
// polish makes it smaller, unless the look is small already.
struct PolishReplyRig : AgentRig {
    PolishReplyRig() : AgentRig(30) {
        auto& p = rig.f().polish.ports;
        p.findTapTargets = nothingFound;
        p.findSections = nothingFound;
        p.direct = notDirected;
        p.undoDirect = {};
        p.hasDirectorMove = [] { return false; };
        p.hasUntouchedDirectorMove = [] { return false; };
        p.fullReview = [](ostrel::CancelToken) { return noIssues(); };
        rig.f().timing.setPauses(std::vector<ostrel::Pause>{{27, 30}});
        rig.f().review.measures = ostrel::Review::Measures{std::make_shared<fakes::FixedTitleMeasure>(), {}, {}};
        rig.preview->samples = [this](const std::vector<double>& times, ostrel::OutputAspect) {
            std::vector<ostrel::DeviceSample> out;
            const double w = 1.04 * rig.preview->style.deviceScale;
            for (double t : times)
                out.push_back({t, {0.5 - w / 2 + 0.02, 0.3, w - 0.04, 0.4}, {0.5 - w / 2, 0.25, w, 0.5}});
            return out;
        };
        deviceScale(1);
        rig.settle();
        m().resetHistory();
    }
    void deviceScale(float scale) {
        m().updateStyle([scale](ostrel::Style& s) { s.deviceScale = scale; });
    }
};

TEST(PolishReply, NamesTheStepUndoWouldTakeBack) {
    struct Case {
        const char* name;
        std::function<void(PolishReplyRig&)> before;
        const char* undo;  // the reply's "undo"; none: no member
        json args = json::object();
    };
    const char* polished = "Undo Claude: Polish Whole Video";
    const std::vector<Case> cases{
        {"a fresh window", [](PolishReplyRig&) {}, polished},
        {"nothing to change on a fresh window", [](PolishReplyRig& r) { r.deviceScale(0.5f); r.m().resetHistory(); },
         nullptr},
        {"after the user's own edit",
         [](PolishReplyRig& r) {
             r.m().setOuterVideoOffset(2);
             r.rig.settle();
         },
         polished},
        {"right after the user's own edit, before its step is recorded",
         [](PolishReplyRig& r) { r.m().setOuterVideoOffset(2); }, polished},
        {"nothing to change after the user's own edit",
         [](PolishReplyRig& r) {
             r.deviceScale(0.5f);
             r.rig.settle();
         },
         "Undo Device Size"},
        {"after the user's undo",
         [](PolishReplyRig& r) {
             r.m().setOuterVideoOffset(2);
             r.rig.settle();
             r.m().undo();
         },
         polished},
        {"after an agent's undo",
         [](PolishReplyRig& r) {
             EXPECT_EQ(r.outcome(r.answer("edit_title", {{"op", "add"}, {"text", "Hello"}})), "ok");
             EXPECT_EQ(r.outcome(r.answer("undo", json::object())), "ok");
         },
         polished},
        {"after taps were found",
         [](PolishReplyRig& r) {
             r.rig.f().scans.setDetectingTaps(true);
             EXPECT_EQ(r.answer("polish", json::object())["code"], "BUSY");
             r.rig.f().scans.setDetectingTaps(false);
         },
         polished},
        {"a second polish, which finds nothing left",
         [](PolishReplyRig& r) { EXPECT_EQ(r.outcome(r.answer("polish", json::object())), "ok"); }, polished},
        {"merged into the agent's step before it",
         [](PolishReplyRig& r) {
             EXPECT_EQ(r.outcome(r.answer("edit_title", {{"op", "add"}, {"text", "Hello"}, {"undo_group", "tidy"}})),
                       "ok");
         },
         "Undo Claude: tidy", {{"undo_group", "tidy"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolishReplyRig r;
        c.before(r);
        const json reply = r.answer("polish", c.args, 3);
        ASSERT_EQ(r.outcome(reply), "ok") << reply.dump();
        const json& result = reply["result"];
        EXPECT_EQ(result.contains("undo"), r.m().canUndo()) << result.dump();
        if (c.undo) {
            EXPECT_EQ(result.value("undo", ""), c.undo) << result.dump();
        } else {
            EXPECT_FALSE(result.contains("undo")) << result.dump();
        }
        if (result.contains("undo")) {
            EXPECT_EQ(result["undo"], r.m().undoTitle());
        }
    }
}

// Two agents at once: each reply names the window's step as it was when
// that reply was made, and the polish's own step is the one it names.
TEST(PolishReply, TwoAgentsEachNameTheirOwnStep) {
    PolishReplyRig r;
    auto line = [](const std::string& op, const std::string& agent, json args) {
        return json{{"op", op}, {"args", std::move(args)}, {"agent", agent}}.dump();
    };
    std::optional<json> polish, title;
    auto asking = [](AgentBridge* b, std::string l, std::optional<json>* o) -> ostrel::Task<> {
        *o = json::parse(co_await b->answer(std::move(l)));
    };
    ostrel::TaskScope scope;
    scope.keep(asking(r.bridge.get(), line("polish", "A", json::object()), &polish));
    scope.keep(asking(r.bridge.get(), line("edit_title", "B", {{"op", "add"}, {"text", "Hi"}}), &title));
    r.rig.clock.advance(3);
    ASSERT_TRUE(polish && title);
    ASSERT_EQ(r.outcome(*polish), "ok") << polish->dump();
    ASSERT_EQ(r.outcome(*title), "ok") << title->dump();
    EXPECT_EQ((*polish)["result"].value("undo", ""), "Undo A: Polish Whole Video") << polish->dump();
    EXPECT_EQ((*title)["result"].value("undo", ""), "Undo B: Add Title") << title->dump();
    EXPECT_EQ(r.m().undoTitle(), "Undo B: Add Title");
}

}  // namespace
}  // namespace polish_reply_test
}  // namespace nimbalo::test

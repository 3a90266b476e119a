// The agent's callouts: what a request reads as, what it refuses, where it
// points (an area, words on the screen, a recorded tap), and the one step it
// makes by id, around what the user did during its waits.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "AgentOpRun.h"
#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/CalloutOp.h"

namespace nimbalo {
namespace callout_op_test {

using nlohmann::json;
using ostrel::Callout;
using test::refusalText;

// Finds "Save" at one box, and nothing else.
class SaveOnScreen final : public ostrel::WordsOnScreen {
public:
    std::optional<ostrel::Rect> find(const std::string& words, const ostrel::VideoFrame&) const override {
        if (words == "Save") return ostrel::Rect{0.6, 0.1, 0.2, 0.05};
        return std::nullopt;
    }
};

struct CalloutRig {
    test::ModelRig rig;  // ten seconds of content
    std::shared_ptr<const ostrel::WordsOnScreen> words = std::make_shared<SaveOnScreen>();
    std::shared_ptr<test::OpAnswer> answer;

    CalloutRig() {
        rig.preview->frames = [](const std::vector<double>& times) {
            return std::vector<ostrel::PreviewPicture>(times.size(), ostrel::VideoFrame::make(8, 8));
        };
        // A tap at 4 s on a control.
        rig.f().callouts.setTapTargets({ostrel::TapTarget{4.0, {0.5, 0.5}, {0.4, 0.45, 0.2, 0.1}, "Share"}});
    }
    AppModel& m() { return rig.m(); }

    // Starts the op; it answers once its waits are over.
    void start(json args) {
        answer = test::startOp(m(), CalloutOp::run(rig.f(), std::move(args), "Claude", words));
        rig.clock.turn();
    }
    json finish() {
        rig.clock.turn();
        return answer->get();
    }
    json run(json args) {
        start(std::move(args));
        return finish();
    }
    // A callout added as the reader reads it.
    Callout added(json args, const CalloutOp::Found& found = {}) {
        args["op"] = "add";
        return CalloutOp::read(m(), args, found).callouts.at(0);
    }
};

TEST(CalloutOp, ReadsAddedCalloutsByTheKeysInTheirOrder) {
    CalloutRig r;
    CalloutOp::Found found;
    found.taps = {{1.0, ostrel::TapTarget{1.0, {}, {0.4, 0.45, 0.2, 0.1}, "Share"}}};
    found.screens[2.0] = {CalloutOp::ScreenRead::Outcome::found, {0.6, 0.1, 0.2, 0.05}};
    const json box = {0.1, 0.2, 0.3, 0.1};
    struct Case {
        json args;
        double start, duration;
        ostrel::Rect rect;
    } cases[] = {
        {{{"area", box}}, 0, 2.5, {0.1, 0.2, 0.3, 0.1}},
        {{{"area", {"0.1", "0.2", "0.3", "0.1"}}, {"time", 2}}, 2, 2.5, {0.1, 0.2, 0.3, 0.1}},
        {{{"area", box}, {"time", 20}}, 9.7, 0.3, {0.1, 0.2, 0.3, 0.1}},
        {{{"area", box}, {"time", 2}, {"duration", 100}}, 2, 8, {0.1, 0.2, 0.3, 0.1}},
        {{{"area", box}, {"time", 2}, {"duration", 1}, {"end", 6}}, 2, 4, {0.1, 0.2, 0.3, 0.1}},
        {{{"area", {0.9, 0.9, 0.5, 0.5}}}, 0, 2.5, {0.9, 0.9, 1 - 0.9, 1 - 0.9}},
        {{{"area", box}, {"words", "Save"}, {"tap_time", 1}}, 0, 2.5, {0.1, 0.2, 0.3, 0.1}},
        {{{"area", "none"}, {"tap_time", 1.49}}, 0, 2.5, {0.4, 0.45, 0.2, 0.1}},
        {{{"tap_time", 0.51}}, 0, 2.5, {0.4, 0.45, 0.2, 0.1}},
        {{{"words", "Save"}, {"time", 2}}, 2, 2.5, {0.6, 0.1, 0.2, 0.05}},
    };
    for (const Case& c : cases) {
        const Callout made = r.added(c.args, found);
        EXPECT_NEAR(made.start, c.start, 1e-9) << c.args.dump();
        EXPECT_NEAR(made.duration, c.duration, 1e-9) << c.args.dump();
        EXPECT_EQ(made.rect, c.rect) << c.args.dump();
        EXPECT_EQ(made.text, "Tap here") << c.args.dump();
    }
    const json listed = CalloutOp::callout(r.added({{"area", {0.9, 0.9, 0.5, 0.5}}, {"color", "#ff8000"}}));
    EXPECT_EQ(listed["area"], json({0.9, 0.9, 0.1, 0.1}));
    EXPECT_EQ(listed["color"], "#FF8000");
    EXPECT_EQ(listed["style"], "label");
    EXPECT_EQ(listed["side"], "auto");

    const Callout outlined = r.added({{"area", box}, {"text", ""}, {"style", "outline"}, {"side", "below"}});
    EXPECT_EQ(outlined.style, ostrel::CalloutStyle::outline);
    EXPECT_EQ(outlined.side, ostrel::CalloutSide::below);

    // With a tenth of a second of content, a callout still lasts 0.3 s.
    r.rig.preview->trimTo(0, 0.05);
    const Callout brief = r.added({{"area", box}, {"time", 3}});
    EXPECT_EQ(brief.start, 0);
    EXPECT_NEAR(brief.duration, 0.3, 1e-9);

    // A colour out of range from a hand-edited file is written within range.
    Callout odd;
    odd.color = {-0.5f, 2.0f, 0.5f};
    EXPECT_EQ(CalloutOp::callout(odd)["color"], "#00FF80");
}

TEST(CalloutOp, RefusalsLeaveTheCalloutsAndTheHistoryAsTheyWere) {
    CalloutRig r;
    r.run({{"op", "add"}, {"area", {0.1, 0.1, 0.2, 0.2}}});
    const std::string id = r.m().callouts().at(0).id.string();
    const json box = {0.1, 0.2, 0.3, 0.1};
    struct Case {
        json args;
        std::string refusal;
    } cases[] = {
        {{{"op", "List"}}, "BAD_REQUEST op is add, set, delete, list or label_taps"},
        {{{"op", "add"}}, "BAD_REQUEST Say what it points at: area, words (on screen at time) or tap_time."},
        {{{"op", "add"}, {"words", 3}}, "BAD_REQUEST Say what it points at: area, words (on screen at time) or tap_time."},
        {{{"op", "add"}, {"area", {0.1, 0.2, 0, 0.1}}},
         "BAD_REQUEST area is [x, y, width, height], fractions of the recorded screen from its top left."},
        {{{"op", "add"}, {"area", {0.1, 0.2, 0.3}}},
         "BAD_REQUEST area is [x, y, width, height], fractions of the recorded screen from its top left."},
        {{{"op", "add"}, {"area", {0.1, 0.2, 0.3, "inf"}}},
         "BAD_REQUEST area is [x, y, width, height], fractions of the recorded screen from its top left."},
        {{{"op", "add"}, {"words", "Cancel"}, {"time", 2.5}},
         "NOT_FOUND “Cancel” isn't on the screen at 2.5 s (analyze_recording lists what each screen says)."},
        {{{"op", "add"}, {"tap_time", 4.5}}, "NOT_FOUND No tap on a control near 4.5 s (describe_project lists the taps)."},
        {{{"op", "add"}, {"area", box}, {"duration", 0.2}}, "BAD_REQUEST A callout shows for at least 0.3 s."},
        {{{"op", "add"}, {"area", box}, {"time", 3}, {"end", 2}}, "BAD_REQUEST A callout shows for at least 0.3 s."},
        {{{"op", "add"}, {"area", box}, {"style", "Label"}}, "BAD_REQUEST style is label, outline or spotlight"},
        {{{"op", "add"}, {"area", box}, {"side", "top"}}, "BAD_REQUEST side is auto, left, right, above or below"},
        {{{"op", "add"}, {"area", box}, {"color", "red"}}, "BAD_REQUEST A colour is #RRGGBB, not “red”."},
        {{{"op", "add"}, {"area", box}, {"text", " \n "}}, "BAD_REQUEST A label callout needs text (or style outline)."},
        {{{"op", "add"}, {"area", box}, {"text", std::string(2001, 'T')}},
         "BAD_REQUEST A callout's text is at most 2000 characters; this one has 2001. Shorten it."},
        {{{"op", "set"}, {"id", id}, {"text", ""}, {"style", "spotlight"}},
         "BAD_REQUEST A spotlight callout needs text (or style outline)."},
        {{{"op", "set"}, {"id", id}, {"tap_time", 5}}, "NOT_FOUND No tap on a control near 5.0 s (describe_project lists the taps)."},
        {{{"op", "set"}}, "BAD_REQUEST Say which: id (or ids), from describe_project."},
        {{{"op", "delete"}, {"id", "nope"}}, "NOT_FOUND Nothing in the project has id nope: describe_project lists them."},
    };
    for (const Case& c : cases) {
        const test::Untouched before(r.m());
        const auto callouts = r.m().callouts();
        EXPECT_EQ(refusalText([&] { r.run(c.args); }), c.refusal) << c.args.dump();
        EXPECT_TRUE(test::Untouched(r.m()) == before) << c.args.dump();
        EXPECT_EQ(r.m().callouts(), callouts) << c.args.dump();
    }

    // Nothing to read the screen with, or no picture: the screen goes unread.
    r.words = nullptr;
    EXPECT_EQ(refusalText([&] { r.run({{"op", "add"}, {"words", "Save"}}); }),
              "NOT_FOUND Couldn't read the screen at 0.0 s.");
    r.words = std::make_shared<SaveOnScreen>();
    r.rig.preview->frames = nullptr;
    EXPECT_EQ(refusalText([&] { r.run({{"op", "add"}, {"words", "Save"}, {"time", 3}}); }),
              "NOT_FOUND Couldn't read the screen at 3.0 s.");

    // Labelling needs taps that landed on controls.
    r.rig.f().callouts.setTapTargets({});
    EXPECT_EQ(refusalText([&] { r.run({{"op", "label_taps"}}); }),
              "NOTHING_TO_DO The recording has no taps (edit_timeline can add them).");

    // A locked row lists, and refuses everything else, a misspelt op first of all.
    r.m().setLocked(ostrel::TrackLane::titles, true);
    EXPECT_EQ(r.run({})["callouts"].size(), 1u);
    for (const char* op : {"add", "lable_taps"})
        EXPECT_EQ(refusalText([&] { r.run({{"op", op}}); }),
                  "LOCKED The Titles row is locked on the timeline; the user has to unlock it first.")
            << op;
}

TEST(CalloutOp, AddsSetsDeletesAndLabelsAsNamedSteps) {
    CalloutRig r;
    EXPECT_EQ(r.run({})["callouts"], json::array());
    const json first = r.run({{"op", "add"}, {"words", "Save"}, {"time", 4}, {"text", "Save it"}});
    EXPECT_EQ(r.m().autoSteps().back().name, "Claude: Add Callout");
    EXPECT_EQ(first["callouts"][0]["area"], json({0.6, 0.1, 0.2, 0.05}));
    EXPECT_EQ(r.rig.preview->framesAsked, std::vector<double>{4.0});
    EXPECT_EQ(r.rig.preview->framesMaxSize, 1400);
    r.run({{"op", "add"}, {"tap_time", 4.2}, {"time", 6}});
    const std::string a = r.m().callouts()[0].id.string(), b = r.m().callouts()[1].id.string();

    // A later start moves the callout after the other, keeping the list by start.
    const json moved = r.run({{"op", "set"}, {"id", a}, {"start", 7}});
    EXPECT_EQ(r.m().autoSteps().back().name, "Claude: Callout Change");
    EXPECT_EQ(r.m().callouts()[1].id.string(), a);
    EXPECT_EQ(moved["callouts"].size(), 1u);
    EXPECT_EQ(moved["callouts"][0]["time"], 7.0);

    // Only ids, already within the content: nothing changes, no step.
    const size_t steps = r.m().history().size();
    EXPECT_EQ(r.run({{"op", "set"}, {"ids", {a, b}}})["callouts"].size(), 2u);
    EXPECT_EQ(r.m().history().size(), steps);

    r.run({{"op", "delete"}, {"ids", {a, a}}});
    EXPECT_EQ(r.m().autoSteps().back().name, "Claude: Delete 2 Callouts");
    ASSERT_EQ(r.m().callouts().size(), 1u);
    EXPECT_EQ(r.m().callouts()[0].id.string(), b);

    // Labelling replaces every callout, hand-made ones too; a style that names none is passed over.
    const json labelled = r.run({{"op", "label_taps"}, {"style", "glow"}});
    EXPECT_EQ(r.m().autoSteps().back().name, "Claude: Label Every Tap");
    ASSERT_EQ(labelled["callouts"].size(), 1u);
    EXPECT_NE(labelled["callouts"][0]["id"], b);
    r.run({{"op", "label_taps"}, {"style", "spotlight"}});
    EXPECT_EQ(r.m().callouts().at(0).style, ostrel::CalloutStyle::spotlight);
}

TEST(CalloutOp, ACalloutTheUserAddsWhileTheScreenIsReadStays) {
    CalloutRig r;
    r.run({{"op", "add"}, {"area", {0.1, 0.1, 0.2, 0.2}}, {"time", 1}});
    const std::string id = r.m().callouts().at(0).id.string();
    r.rig.preview->holdFrames = true;
    r.start({{"op", "set"}, {"id", id}, {"words", "Save"}});
    EXPECT_FALSE(r.answer->done());
    EXPECT_EQ(r.rig.preview->framesAsked, std::vector<double>{1.0});  // the callout's own start

    auto mine = r.m().callouts();
    mine.push_back(Callout::make("Mine", {0.5, 0.5, 0.1, 0.1}, 0.2, 1, ostrel::CalloutStyle::label));
    r.m().setCallouts(mine);
    r.rig.preview->answerHeldFrames();
    r.finish();
    ASSERT_EQ(r.m().callouts().size(), 2u);
    EXPECT_EQ(r.m().callouts()[0].text, "Mine");
    EXPECT_EQ(r.m().callouts()[1].rect, (ostrel::Rect{0.6, 0.1, 0.2, 0.05}));
}

}  // namespace callout_op_test
}  // namespace nimbalo

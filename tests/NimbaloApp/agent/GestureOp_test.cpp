// The gesture op over hands that note what they are asked: which simulator
// and screen it acts on, the arguments it checks before anything is sent,
// what each sub-op answers, the touches a take notes, and the hands kept
// while their tool runs.
#include <gtest/gtest.h>

#include "SimulatorOpsRig.h"
#include "NimbaloApp/editing/Features.h"

namespace gesture_op_test {

using namespace simulator_ops_rig;

const std::string kTouchNote = "Look again before the next touch: the app may still be moving.";
const std::string kKeysNote = "Keys go to the field that has the keyboard: tap it first. Look to see what was typed.";

json gesture(Rig& rig, const json& args, double* took = nullptr) { return rig.ask("gesture", args, 30, took); }

TEST(GestureOp, ActsOnTheRecordedSimulatorWhateverTheRequestNames) {
    Rig rig;
    rig.booted = {kPhone, kDuo};
    ASSERT_EQ(Rig::outcome(rig.record({{"op", "start"}, {"source", "iPhone 15"}})), "ok");
    std::shared_ptr<Take> take = rig.recorders.last;
    double took = 0;
    const json reply = gesture(rig, {{"op", "tap"}, {"x", 1}, {"y", 0}, {"source", "iPhone Duo"}}, &took);
    ASSERT_EQ(Rig::outcome(reply), "ok") << reply.dump();
    EXPECT_EQ(reply["result"], (json{{"source", "simulator:UDID-1"},
                                     {"name", "iPhone 15"},
                                     {"recording", true},
                                     {"performed", "tap"},
                                     {"note", kTouchNote}}));
    EXPECT_NEAR(took, 0.35, 0.051);
    // Touches land in the take with their paths; typing and keys do not.
    ASSERT_EQ(Rig::outcome(gesture(rig, {{"op", "swipe"}, {"from_x", 0.1}, {"from_y", 0.9}, {"to_x", 0.1}, {"to_y", 0.2}})),
              "ok");
    ASSERT_EQ(Rig::outcome(gesture(rig, {{"op", "type"}, {"text", "hi"}})), "ok");
    ASSERT_EQ(Rig::outcome(gesture(rig, {{"op", "key"}, {"key", "return"}})), "ok");
    EXPECT_EQ(take->log, (std::vector<std::string>{"note 2 outer", "note 14 outer"}));
    // Without a take the request names the simulator, and nothing is noted.
    Rig free;
    free.booted = {kPhone, kDuo};
    free.world.screens[kDuo.id] = {kOuter, kInner};
    const json named = gesture(free, {{"op", "tap"}, {"x", 0.5}, {"y", 0.5}, {"source", "simulator:udid-2"}});
    EXPECT_EQ(named["result"]["source"], "simulator:UDID-2");
    EXPECT_EQ(named["result"]["recording"], false);
    EXPECT_EQ(named["result"]["screen"], "inner");
}

TEST(GestureOp, ResolvesTheSimulatorAndScreenBeforeTheOp) {
    struct Case {
        std::vector<SimulatorDevice> booted;
        json args;
        std::string outcome;
    };
    const Case cases[] = {
        {{}, json::object(), "NO_SIMULATOR No Simulator is running: start one in Xcode or the Simulator app."},
        {{kPhone, kDuo}, json{{"op", "look"}}, "AMBIGUOUS_SOURCE 2 Simulators are running: name one as source (iPhone 15, iPhone Duo)."},
        {{kPhone}, json{{"op", "look"}, {"source", "iPad"}}, "NO_SUCH_SOURCE No running Simulator is \u201CiPad\u201D. Running: iPhone 15."},
        {{kPhone}, json{{"op", "tap"}, {"screen", "outer"}}, "FAILED iPhone 15 has one screen: leave `screen` out."},
        {{kPhone}, json{{"op", "Tap"}}, "BAD_REQUEST op is look, read, tap, long-press, swipe, type or key."},
        {{kPhone}, json::object(), "BAD_REQUEST op is look, read, tap, long-press, swipe, type or key."},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.booted = c.booted;
        EXPECT_EQ(Rig::outcome(gesture(rig, c.args)), c.outcome) << c.args.dump();
    }
    Rig none;
    none.world.hands = false;
    EXPECT_EQ(Rig::outcome(gesture(none, {{"op", "look"}})),
              "FAILED iPhone 15 can't be touched from here: this copy of Trevanta was built without the iOS Simulator SDK.");
}

TEST(GestureOp, ChecksEveryArgumentBeforeAnythingIsSent) {
    const std::string x = "BAD_REQUEST x is needed: 0 to 1 of the screen's picture (gesture look), from its top left.";
    struct Case {
        json args;
        std::string outcome;
    };
    const Case cases[] = {
        {{{"op", "tap"}, {"x", 1.0001}, {"y", 0.5}}, x},
        {{{"op", "tap"}, {"x", "0.5"}, {"y", 0.5}}, x},
        {{{"op", "tap"}, {"y", 0.5}}, x},
        {{{"op", "tap"}, {"x", -0.1}, {"y", 0.5}}, x},
        {{{"op", "tap"}, {"x", 0.5}}, "BAD_REQUEST y is needed: 0 to 1 of the screen's picture (gesture look), from its top left."},
        {{{"op", "swipe"}, {"from_x", 0.5}, {"from_y", 0.5}, {"to_x", 0.5}},
         "BAD_REQUEST to_y is needed: 0 to 1 of the screen's picture (gesture look), from its top left."},
        {{{"op", "type"}, {"text", ""}}, "BAD_REQUEST text is needed: what to type."},
        {{{"op", "type"}, {"text", 5}}, "BAD_REQUEST text is needed: what to type."},
        {{{"op", "type"}, {"text", "caf\u00e9!"}},
         "BAD_REQUEST \u201C\u00e9\u201D can't be typed: only what a US keyboard has (letters, digits, punctuation, a "
         "line break). Nothing was typed."},
        {{{"op", "key"}, {"key", "enter"}},
         "BAD_REQUEST key is return, tab, delete, escape, space, up, down, left, right."},
        {{{"op", "key"}}, "BAD_REQUEST key is return, tab, delete, escape, space, up, down, left, right."},
    };
    for (const auto& c : cases) {
        Rig rig;
        EXPECT_EQ(Rig::outcome(gesture(rig, c.args)), c.outcome) << c.args.dump();
        EXPECT_EQ(rig.world.log, std::vector<std::string>{"hands UDID-1"}) << c.args.dump();
    }
}

TEST(GestureOp, ClampsHowLongATouchOrATypedKeyTakes) {
    struct Case {
        json args;
        std::string sent;
    };
    const Case cases[] = {
        {{{"op", "swipe"}, {"flick", true}}, "0.220000 s"},
        {{{"op", "swipe"}}, "0.450000 s"},
        {{{"op", "swipe"}, {"flick", true}, {"seconds", 20}}, "10.000000 s"},
        {{{"op", "swipe"}, {"seconds", 0.01}}, "0.080000 s"},
        {{{"op", "swipe"}, {"seconds", "2"}}, "0.450000 s"},
        {{{"op", "long-press"}, {"x", 0.5}, {"y", 0.5}}, "0.800000 s"},
        {{{"op", "long-press"}, {"x", 0.5}, {"y", 0.5}, {"seconds", 0.1}}, "0.300000 s"},
        {{{"op", "type"}, {"text", "a b"}, {"seconds", 5}}, "type a b 1.000000"},
        {{{"op", "type"}, {"text", "ok\n"}}, "type ok\n 0.060000"},
    };
    for (const auto& c : cases) {
        Rig rig;
        json args = c.args;
        if (args["op"] == "swipe") args.update({{"from_x", 0}, {"from_y", 1}, {"to_x", 1}, {"to_y", 0}});
        ASSERT_EQ(Rig::outcome(gesture(rig, args)), "ok") << args.dump();
        EXPECT_NE(rig.world.log.back().find(c.sent), std::string::npos) << rig.world.log.back();
    }
}

TEST(GestureOp, LooksAndReadsTheScreen) {
    ostrel::SimulatorTree tree;
    tree.app = "Shop";
    ostrel::SimulatorTree::Element buy;
    buy.label = "Buy";
    buy.traits = 1;
    buy.frame = {0.1, 0.8, 0.4, 0.1};
    tree.elements = {buy};
    Rig rig;
    rig.booted = {kDuo};
    rig.world.screens[kDuo.id] = {kOuter, kInner};
    // The cover screen has a tree; a tree that can't be read leaves the picture alone.
    json look = gesture(rig, {{"op", "look"}, {"screen", "Inner"}})["result"];
    EXPECT_EQ(look["screen"], "outer");
    EXPECT_EQ(look["png"], picture(true).toBase64().toStdString());
    EXPECT_FALSE(look.contains("elements"));
    EXPECT_EQ(look["note"], "x and y are 0-1 of the screen, from its top left; tap an element at its center.");
    EXPECT_EQ(Rig::outcome(gesture(rig, {{"op", "read"}, {"screen", "outer"}})),
              "FAILED What iPhone Duo shows couldn't be read: look at it instead.");
    rig.world.tree = tree;
    const json read = gesture(rig, {{"op", "read"}, {"screen", "outer"}})["result"];
    EXPECT_EQ(read["app"], "Shop");
    EXPECT_EQ(read["elements"][0]["label"], "Buy");
    EXPECT_FALSE(read.contains("png"));
    // The inner screen of the foldable is pictured only: its tree is never asked for.
    rig.world.log.clear();
    look = gesture(rig, {{"op", "look"}})["result"];
    EXPECT_EQ(look["screen"], "inner");
    EXPECT_TRUE(look.contains("png"));
    EXPECT_FALSE(look.contains("app"));
    EXPECT_EQ(Rig::outcome(gesture(rig, {{"op", "read"}, {"screen", "inner"}})),
              "FAILED What iPhone Duo shows couldn't be read: look at it instead.");
    EXPECT_EQ(rig.world.log, std::vector<std::string>{"look 2 1100"});
    // Typing and keys answer without a screen, on two screens too.
    const json typed = gesture(rig, {{"op", "type"}, {"text", "x"}})["result"];
    EXPECT_EQ(typed, (json{{"source", "simulator:UDID-2"},
                           {"name", "iPhone Duo"},
                           {"recording", false},
                           {"performed", "type"},
                           {"note", kKeysNote}}));
    EXPECT_FALSE(gesture(rig, {{"op", "key"}, {"key", "tab"}})["result"].contains("screen"));
}

TEST(GestureOp, KeepsHandsWhileTheirToolRuns) {
    Rig rig;
    ASSERT_EQ(Rig::outcome(gesture(rig, {{"op", "key"}, {"key", "up"}})), "ok");
    ASSERT_EQ(Rig::outcome(gesture(rig, {{"op", "key"}, {"key", "down"}})), "ok");
    EXPECT_EQ(rig.made.size(), 1u);
    rig.made.front()->running = false;
    ASSERT_EQ(Rig::outcome(gesture(rig, {{"op", "key"}, {"key", "left"}})), "ok");
    EXPECT_EQ(rig.made.size(), 2u);
    EXPECT_EQ(rig.world.log, (std::vector<std::string>{"hands UDID-1", "press up", "press down", "hands UDID-1",
                                                       "press left"}));
}

}  // namespace gesture_op_test

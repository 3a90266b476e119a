#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ZeroTouchRig.h"

namespace zero_touch_take_test {

using namespace zerotouch_rig;
using nimbalo::Refusal;
using nimbalo::ZeroTouchTake;

std::vector<std::string>* systemLines = nullptr;

void catchLine(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (systemLines) systemLines->push_back(std::string(context.category) + " " + message.toStdString());
}

// The system log's lines while it lives.
struct SystemLog {
    std::vector<std::string> lines;
    QtMessageHandler before;
    SystemLog() : before(qInstallMessageHandler(catchLine)) { systemLines = &lines; }
    ~SystemLog() {
        systemLines = nullptr;
        qInstallMessageHandler(before);
    }
};

ostrel::SimulatorApps::KeptData keptData() { return {{{"/sim/data/Foo", "/tmp/kept-1/0", 1, 2}}}; }

// A call that makes its take, maybe stages, and then fails.
ostrel::Task<> failingCall(Rig* rig, bool staged) {
    auto take = rig->make();
    take->state.kept = keptData();
    if (staged) take->staged();
    throw Refusal("SIGN_IN", "Foo asks to be signed into.");
    co_return;
}

// A staged call whose wait is cancelled while the app opens.
ostrel::Task<> cancelledCall(Rig* rig) {
    auto take = rig->make();
    take->state.kept = keptData();
    take->staged();
    co_await take->open();
}

ostrel::Task<> stopRecording(Rig* rig) {
    rig->log.push_back("stop recording");
    co_return;
}

TEST(ZeroTouchTake, SaysEveryLineIntoTheRunLogAndTheRecordingLog) {
    Rig rig;
    SystemLog system;
    rig.take->say("");
    rig.take->say("opened Foo");
    EXPECT_EQ(rig.take->state.log, (std::vector<std::string>{"", "opened Foo"}));
    EXPECT_EQ(system.lines, (std::vector<std::string>{"com.quillane.kestrune.recording Zero touch: ",
                                                      "com.quillane.kestrune.recording Zero touch: opened Foo"}));
}

TEST(ZeroTouchTake, UsableOnlyWithoutWallSaleOrFailure) {
    Rig rig;
    const Element tab1 = element("Home", 0.0, 0.92), tab2 = element("Settings", 0.5, 0.92);
    const struct {
        const char* what;
        SimulatorTree screen;
        bool usable;
    } cases[] = {
        {"plain", screen(Rig::app, {element("Start", 0.3, 0.5)}), true},
        {"sign-in selling nothing", screen(Rig::app, {element("Sign In", 0.3, 0.5)}), false},
        {"another app", screen("com.other", {element("Start", 0.3, 0.5)}), false},
        {"sells", screen(Rig::app, {element("Start", 0.3, 0.5), element("Go Pro for $4.99", 0.3, 0.6)}), false},
        {"failed", screen(Rig::app, {element("Something went wrong", 0.3, 0.5, 64)}), false},
        {"sign-in with a tab bar", screen(Rig::app, {element("Sign In", 0.3, 0.5), tab1, tab2}), true},
    };
    for (const auto& c : cases) EXPECT_EQ(rig.take->usable(c.screen), c.usable) << c.what;
}

TEST(ZeroTouchTake, UnchangedNeedsTheSameScreenAndTheSameSelection) {
    Rig rig;
    const Element a = element("Today", 0.0, 0.92), b = element("Trends", 0.5, 0.92);
    Element aOn = a, bOn = b;
    aOn.traits |= kSelected;
    bOn.traits |= kSelected;
    const SimulatorTree first = screen(Rig::app, {element("Steps", 0.1, 0.2, 64), aOn, b});
    const SimulatorTree tabMoved = screen(Rig::app, {element("Steps", 0.1, 0.2, 64), a, bOn});
    const SimulatorTree plain = screen(Rig::app, {element("Steps", 0.1, 0.2, 64), a, b});
    const SimulatorTree other = screen(Rig::app, {element("Log in", 0.1, 0.2), element("Help", 0.1, 0.4)});
    EXPECT_FALSE(rig.take->unchanged(first, tabMoved));
    EXPECT_TRUE(rig.take->unchanged(first, first));
    EXPECT_TRUE(rig.take->unchanged(plain, plain));
    EXPECT_FALSE(rig.take->unchanged(plain, other));
}

TEST(ZeroTouchTake, LostOnlyForATapWhoseNextScreenDidNotCome) {
    Rig rig;
    const TakePlanner::Step go = TakePlanner::TapStep{"Go", 0};
    const SimulatorTree start = screen(Rig::app, {element("Go", 0.3, 0.5), element("Intro", 0.1, 0.2, 64)});
    const SimulatorTree after = screen(Rig::app, {element("Done", 0.3, 0.5), element("Result", 0.1, 0.2, 64)});
    const SimulatorTree gone = screen(Rig::app, {element("Else", 0.3, 0.5), element("Other", 0.1, 0.2, 64)});
    auto& s = rig.take->state;
    s.steps = {go};
    s.screens = {start, after};
    EXPECT_TRUE(rig.take->lost(go, 0, {go}, start));
    EXPECT_TRUE(rig.take->lost(go, 0, {}, start));
    EXPECT_FALSE(rig.take->lost(go, 0, {go}, after)) << "the expected screen came";
    EXPECT_FALSE(rig.take->lost(go, 0, {go}, gone)) << "the element is gone";
    EXPECT_FALSE(rig.take->lost(go, 0, {TakePlanner::TapStep{"Other", 0}}, start)) << "another take";
    EXPECT_FALSE(rig.take->lost(go, 0, {go, go}, start)) << "a longer list";
    EXPECT_FALSE(rig.take->lost(go, 1, {go}, start)) << "past the screens";
    const TakePlanner::Step others[] = {TakePlanner::ScrollStep{}, TakePlanner::BackStep{},
                                        TakePlanner::TypeStep{"Go", 0, "x", false},
                                        TakePlanner::TapAtStep{0.3, 0.5, "Go"}};
    for (const auto& step : others) EXPECT_FALSE(rig.take->lost(step, 0, {}, start)) << step.index();
    s.screens = {start};
    EXPECT_FALSE(rig.take->lost(go, 0, {go}, start)) << "screens not one more than the steps";
}

TEST(ZeroTouchTake, CleanUpStartsAfterTheCallOnlyOnceStaged) {
    Rig rig;
    auto before = rig.start(failingCall(&rig, false));
    ASSERT_TRUE(before->done);
    EXPECT_EQ(before->error, "SIGN_IN Foo asks to be signed into.");
    rig.clock.advance(1);
    EXPECT_TRUE(rig.log.empty());
    EXPECT_EQ(rig.keeper.running(), 0u);

    auto after = rig.start(failingCall(&rig, true));
    ASSERT_TRUE(after->done);
    EXPECT_EQ(after->error, "SIGN_IN Foo asks to be signed into.");
    EXPECT_TRUE(rig.log.empty()) << "the call returns before the clean-up runs";
    EXPECT_EQ(rig.keeper.running(), 2u);
    rig.clock.turn();
    EXPECT_EQ(rig.log, (std::vector<std::string>{"restore com.foo on UDID-1", "discard", "unstage UDID-1"}));
    EXPECT_EQ(rig.keeper.running(), 0u);
}

TEST(ZeroTouchTake, ACancelledWaitStillCleansUp) {
    Rig rig;
    rig.hands.graph["home"].tree = screen(Rig::app, {element("Start", 0.3, 0.5)});
    rig.hands.current = "home";
    const auto call = rig.start(cancelledCall(&rig));
    rig.clock.advance(1);
    rig.scope.cancel();
    ASSERT_TRUE(call->done);
    EXPECT_EQ(call->error, ostrel::Cancelled().what());
    rig.clock.turn();
    EXPECT_EQ(rig.log, (std::vector<std::string>{"restore com.foo on UDID-1", "launch com.foo on UDID-1", "wait 1.5",
                                                 "restore com.foo on UDID-1", "discard", "unstage UDID-1"}));
}

TEST(ZeroTouchTake, LeaveAsFoundPutsBackOnceWhateverTheExit) {
    Rig rig;
    rig.take->state.kept = keptData();
    rig.take->staged();
    ASSERT_TRUE(rig.run(rig.take->leaveAsFound()).value);
    EXPECT_FALSE(rig.take->state.kept);
    rig.take.reset();
    rig.clock.turn();
    EXPECT_EQ(rig.log, (std::vector<std::string>{"restore com.foo on UDID-1", "discard", "unstage UDID-1"}));
}

TEST(ZeroTouchTake, ARestoreAnsweringNoKeepsTheCopyAndSaysWhere) {
    for (const bool during : {true, false}) {
        Rig rig;
        SystemLog system;
        rig.tools.restored = false;
        rig.take->state.kept = keptData();
        rig.take->staged();
        if (during) rig.run(rig.take->leaveAsFound());
        rig.take.reset();
        rig.clock.turn();
        EXPECT_EQ(rig.log, (std::vector<std::string>{"restore com.foo on UDID-1", "unstage UDID-1"})) << during;
        ASSERT_FALSE(system.lines.empty());
        EXPECT_EQ(system.lines.back(),
                  "com.quillane.kestrune.recording Zero touch: the app's data couldn't be put "
                  "back; its copy stays in /tmp/kept-1")
            << during;
    }
}

TEST(ZeroTouchTake, TheThirdSlotStopsTheTakesRecording) {
    Rig rig;
    rig.take->staged();
    rig.take->stopsRecording = [&rig] { return stopRecording(&rig); };
    rig.take.reset();
    rig.clock.turn();
    EXPECT_EQ(rig.log, (std::vector<std::string>{"unstage UDID-1", "stop recording"}));
}

TEST(ZeroTouchTake, ARefusedStopCarriesTheTakeAndTheRecorder) {
    Rig rig;
    rig.take->state.steps.assign(4, TakePlanner::ScrollStep{});
    for (int i = 1; i <= 3; ++i) rig.take->state.log.push_back("l" + std::to_string(i));
    const Refusal stop("NOT_RECORDING", "Nothing is being recorded.");
    const Refusal three = rig.take->stopRefused(stop, {});
    EXPECT_EQ(three.code(), "NOT_RECORDING");
    EXPECT_EQ(three.message(), "Nothing is being recorded. [take: 4 steps; l1; l2; l3]");
    for (int i = 4; i <= 20; ++i) rig.take->state.log.push_back("l" + std::to_string(i));
    EXPECT_EQ(rig.take->stopRefused(stop, {"", "s1", "s2"}).message(),
              "Nothing is being recorded. [take: 4 steps; l13; l14; l15; l16; l17; l18; l19; l20] "
              "[recorder: s1; s2]");
}

TEST(ZeroTouchTake, SmallPhrasesAndLookups) {
    Rig rig;
    EXPECT_EQ(ZeroTouchTake::headlinePhrase("Plan your week"), ", headline \u201CPlan your week\u201D");
    rig.take->state.steps = {TakePlanner::TapStep{"Start", 0}, TakePlanner::ScrollStep{}};
    EXPECT_EQ(rig.take->stepList(), "1. tap \u201CStart\u201D; 2. scroll");
    const std::vector<ostrel::SimulatorApp> apps = {{"com.a", "A", {}}, {"com.foo", "Foo", {}}, {"com.foo", "Two", {}}};
    EXPECT_EQ(ZeroTouchTake::app(apps, "com.foo")->name, "Foo");
    EXPECT_FALSE(ZeroTouchTake::app(apps, "com.b"));
    EXPECT_EQ(ZeroTouchTake::answered(element("", 0.3, 0.5)), "answered \u201C\u201D to an alert");
    EXPECT_EQ(ZeroTouchTake::answered(element("Allow", 0.3, 0.5)), "answered \u201CAllow\u201D to an alert");

    const SimulatorTree a = screen(Rig::app, {element("One", 0.1, 0.1), element("Two", 0.1, 0.3)});
    EXPECT_TRUE(ZeroTouchTake::repeats(a, a));
    EXPECT_FALSE(ZeroTouchTake::repeats(a, screen(Rig::app, {element("Three", 0.1, 0.1)})));
}

TEST(ZeroTouchTake, TheTakesWindowHoldsTheSameMovie) {
    namespace fs = std::filesystem;
    const fs::path movie = "/takes/Foo/take.mov";
    const struct {
        std::optional<fs::path> first;
        bool holds;
    } cases[] = {
        {fs::path("/takes/Foo/take.mov"), true},
        {fs::path("/takes/Foo/./clips/../take.mov"), true},
        {fs::path("/takes/Foo/other.mov"), false},
        {std::nullopt, false},
        {fs::path(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZeroTouchTake::holdsTake(c.first, movie), c.holds) << c.first.value_or("none");
    EXPECT_FALSE(ZeroTouchTake::holdsTake(fs::path("/a.mov"), fs::path()));
}

}  // namespace zero_touch_take_test

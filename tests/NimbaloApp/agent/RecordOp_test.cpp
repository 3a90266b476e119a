// The record op over windows whose recorders the test plays: the sub-ops,
// the state table of idle, starting and recording windows, the waits with
// their limits, the foldable's poses and the take opening after a stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "SimulatorOpsRig.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace record_op_test {

using namespace simulator_ops_rig;

const std::string kNotShown =
    "The simulator hasn't shown the fold: gesture look shows whether it has now. If the screen stays black, the "
    "simulator is stuck: cancel the take and restart the simulator.";

TEST(RecordOp, RefusesAnOpItDoesNotHave) {
    Rig rig;
    for (const json& args : {json::object(), json{{"op", "Start"}}, json{{"op", 3}}, json{{"op", ""}}})
        EXPECT_EQ(Rig::outcome(rig.record(args)), "BAD_REQUEST op is sources, start, pose, stop, cancel or status.")
            << args.dump();
}

TEST(RecordOp, ListsTheBootedSimulators) {
    Rig rig;
    rig.booted = {};
    const json none = rig.record({{"op", "sources"}})["result"];
    EXPECT_EQ(none, (json{{"recording", false},
                          {"sources", json::array()},
                          {"note", "No Simulator is running: start one in Xcode or the Simulator app (or `xcrun simctl "
                                   "boot <name>`)."}}));
    rig.booted = {kPhone, kDuo};
    const json two = rig.record({{"op", "sources"}})["result"];
    EXPECT_EQ(two["sources"], (json{{{"source", "simulator:UDID-1"}, {"name", "iPhone 15"}, {"duo", false}},
                                    {{"source", "simulator:UDID-2"}, {"name", "iPhone Duo"}, {"duo", true}}}));
    EXPECT_EQ(two["note"], "start one by its source or name.");
}

TEST(RecordOp, StartsNamesAndReportsATake) {
    Rig rig(2);
    rig.front = 1;
    const json started = rig.record({{"op", "start"}, {"name", ""}});
    ASSERT_EQ(Rig::outcome(started), "ok") << started.dump();
    // The active window records, named after the simulator when the name is empty.
    EXPECT_FALSE(rig.recording(0).screenRecording());
    ASSERT_TRUE(rig.recording(1).screenRecording());
    ASSERT_EQ(rig.recorders.started.size(), 1u);
    EXPECT_TRUE(rig.recorders.started[0].starts_with("UDID-1 iPhone 15 ")) << rig.recorders.started[0];
    EXPECT_EQ(started["result"]["note"], "Play the take with gesture (look first), then record stop. The still time "
                                         "between touches is cut when it opens.");
    // The pose tool was started for the touches to come.
    EXPECT_EQ(rig.world.log.front(), "hands UDID-1");

    rig.recording(1).setRecordingStarted(1000);
    for (const auto& [after, seconds] : std::vector<std::pair<double, double>>{{12.34, 12.3}, {12.36, 12.4}}) {
        rig.wall = 1000 + after - rig.clock().now();
        const json status = rig.record({{"op", "status"}})["result"];
        EXPECT_EQ(status, (json{{"recording", true},
                                {"name", "iPhone 15"},
                                {"seconds", seconds},
                                {"source", "simulator:UDID-1"},
                                {"duo", false}}));
    }
    // A name that is given names the take's file.
    Rig named;
    ASSERT_EQ(Rig::outcome(named.record({{"op", "start"}, {"name", "Checkout"}})), "ok");
    EXPECT_TRUE(named.recorders.started[0].starts_with("UDID-1 Checkout ")) << named.recorders.started[0];
}

TEST(RecordOp, FollowsTheStateTable) {
    // Each state of the window the recorder finds, and each sub-op in it.
    enum class State { idle, starting, recording };
    struct Case {
        State state;
        const char* op;
        std::string outcome;
        bool recordingAfter;  // the status's "recording" once done
    };
    const Case cases[] = {
        {State::idle, "stop", "NOT_RECORDING Nothing is being recorded.", false},
        {State::idle, "cancel", "NOT_RECORDING Nothing is being recorded.", false},
        {State::starting, "start", "ALREADY_RECORDING A screen is being recorded: stop or cancel it first.", true},
        {State::starting, "stop", "NOT_RECORDING Nothing is being recorded.", true},
        {State::starting, "cancel", "ok", true},
        {State::recording, "start", "ALREADY_RECORDING iPhone 15 is being recorded: stop or cancel it first.", true},
        {State::recording, "cancel", "ok", false},
    };
    for (const auto& c : cases) {
        Rig rig;
        if (c.state == State::starting) {
            rig.recorders.answer = Recorders::Answer::never;
            rig.recording().recordSimulator(kPhone);
            rig.step();
        }
        if (c.state == State::recording) {
            ASSERT_EQ(Rig::outcome(rig.record({{"op", "start"}})), "ok");
        }
        const json reply = rig.record({{"op", c.op}}, 5);
        EXPECT_EQ(Rig::outcome(reply), c.outcome) << c.op;
        EXPECT_EQ(rig.record({{"op", "status"}})["result"]["recording"], c.recordingAfter) << c.op;
        if (c.state == State::starting) {
            EXPECT_EQ(rig.record({{"op", "status"}})["result"]["name"], "") << c.op;
        }
        if (c.state == State::recording && std::string(c.op) == "cancel") {
            EXPECT_EQ(rig.recorders.last->log, std::vector<std::string>{"cancel"});
        }
    }
}

TEST(RecordOp, RefusesAStartItCannotMake) {
    struct Case {
        std::vector<SimulatorDevice> booted;
        size_t windows;
        Recorders::Answer answer;
        std::string outcome;
    };
    const Case cases[] = {
        {{kPhone}, 0, Recorders::Answer::start,
         "NO_WINDOW Trevanta has no window open to record into: open one (File \u203A New)."},
        {{kPhone, kDuo}, 0, Recorders::Answer::start,
         "AMBIGUOUS_SOURCE 2 Simulators are running: name one as source (iPhone 15, iPhone Duo)."},
        {{}, 1, Recorders::Answer::start,
         "NO_SIMULATOR No Simulator is running: start one in Xcode or the Simulator app."},
        {{kPhone}, 1, Recorders::Answer::fail, "FAILED The recorder couldn't start."},
        {{kPhone}, 1, Recorders::Answer::never, "FAILED iPhone 15 didn't start recording."},
    };
    for (const auto& c : cases) {
        Rig rig(c.windows);
        rig.booted = c.booted;
        rig.recorders.answer = c.answer;
        double took = 0;
        EXPECT_EQ(Rig::outcome(rig.record({{"op", "start"}}, 60, &took)), c.outcome);
        EXPECT_LE(rig.recorders.started.size(), c.windows);
        if (c.answer == Recorders::Answer::never) {
            EXPECT_NEAR(took, 20, 0.11);
        }
    }
}

TEST(RecordOp, StopWaitsForTheTakeToOpenAndBeReady) {
    Rig rig;
    ASSERT_EQ(Rig::outcome(rig.record({{"op", "start"}})), "ok");
    std::shared_ptr<Take> take = rig.recorders.last;
    auto& model = rig.windows[0]->m();
    auto& scans = rig.windows[0]->f().scans;
    // The take opens 3 s after the stop, and its taps are detected for 2 s more.
    auto opening = [&](int step) {
        if (step == 0) {
            EXPECT_EQ(take->log, std::vector<std::string>{"stop"});
            EXPECT_FALSE(rig.recording().screenRecording());
        }
        if (step == 60) {
            model.setFootage(ostrel::Footage::single(take->movie, 4));
            rig.windows[0]->preview->durationValue = 4;
            scans.setDetectingTaps(true);
            model.setFoldMarkers({ostrel::DeviceFold{}});
        }
        if (step == 100) scans.setDetectingTaps(false);
    };
    double took = 0;
    const std::optional<json> out = rig.record({{"op", "stop"}}, 20, &took, opening);
    ASSERT_EQ(Rig::outcome(*out), "ok") << out->dump();
    EXPECT_NEAR(took, 5.0, 0.11);
    const json result = (*out)["result"];
    EXPECT_EQ(result["recording"], take->movie.string());
    EXPECT_EQ(result["taps"], 0);
    EXPECT_EQ(result["folds"], 1);
    EXPECT_EQ(result["note"], "It's open as this project: describe_project shows its clips (the still time already "
                              "cut), taps and folds.");
    EXPECT_TRUE(result.contains("revision"));
}

TEST(RecordOp, StopGivesUpOrFailsWithTheWindowsWord) {
    {
        Rig rig;
        ASSERT_EQ(Rig::outcome(rig.record({{"op", "start"}})), "ok");
        double took = 0;
        EXPECT_EQ(Rig::outcome(rig.record({{"op", "stop"}}, 200, &took)),
                  "FAILED The recording didn't open in 90 s; it's at /takes/iPhone 15.mov.");
        EXPECT_NEAR(took, 90, 0.11);
    }
    {
        // The movie could not be finished: the window says why.
        Rig rig;
        rig.recording().setRecordingStatus("The simulator's screen went away.");
        ASSERT_EQ(Rig::outcome(rig.record({{"op", "start"}})), "ok");
        rig.recording().setRecordingStatus("Trouble it went on through.");
        std::shared_ptr<Take> take = rig.recorders.last;
        auto failing = [&](int step) {
            if (step == 20)
                take->stopped(nimbalo::ScreenRecording::Stopped(ostrel::fail(std::string("The movie couldn't be finished."))));
        };
        double took = 0;
        const std::optional<json> out = rig.record({{"op", "stop"}}, 20, &took, failing);
        EXPECT_NEAR(took, 1.1, 0.11);
        EXPECT_EQ(Rig::outcome(*out), "FAILED The movie couldn't be finished.");
    }
}

// A stop still waiting for its take when the rig goes: the bridge's end
// answers it. The ask and the rig's end run at the same depth of the stack,
// the end under a guard laid where the ask's frame was: the late reply must
// land in the rig, never in a frame that is gone.
[[gnu::noinline]] std::string stillWaiting(Rig& rig) { return Rig::outcome(rig.record({{"op", "stop"}}, 5)); }
[[gnu::noinline]] bool endedUntouched(std::unique_ptr<Rig>& rig) {
    std::array<volatile unsigned char, 1 << 16> guard;
    for (auto& b : guard) b = 0xA5;
    rig.reset();
    return std::all_of(guard.begin(), guard.end(), [](unsigned char b) { return b == 0xA5; });
}

TEST(RecordOp, ARigEndsCleanWithAStopStillWaiting) {
    auto rig = std::make_unique<Rig>();
    ASSERT_EQ(Rig::outcome(rig->record({{"op", "start"}})), "ok");
    EXPECT_EQ(stillWaiting(*rig), "(still waiting)");
    EXPECT_TRUE(endedUntouched(rig));
}

TEST(RecordOp, PosesOnlyTheFoldable) {
    Rig rig;
    rig.booted = {kPhone, kDuo};
    const std::string poses = "BAD_REQUEST ruvi is open, book, closed, tabletop, tent, open-portrait, handheld.";
    EXPECT_EQ(Rig::outcome(rig.record({{"op", "ruvi"}, {"ruvi", "Open"}})), poses);
    EXPECT_EQ(Rig::outcome(rig.record({{"op", "ruvi"}, {"ruvi", "openPortrait"}})), poses);
    EXPECT_EQ(Rig::outcome(rig.record({{"op", "ruvi"}})), poses);
    EXPECT_EQ(Rig::outcome(rig.record({{"op", "ruvi"}, {"ruvi", "tent"}, {"source", "iPhone 15"}})),
              "NOT_A_DUO iPhone 15 doesn't fold: only an iPhone Duo is posed.");
    EXPECT_EQ(Rig::outcome(rig.record({{"op", "ruvi"}, {"ruvi", "tent"}})),
              "AMBIGUOUS_SOURCE 2 Simulators are running: name one as source (iPhone 15, iPhone Duo).");
    EXPECT_TRUE(rig.world.log.empty());
    rig.world.sendsPoses = false;
    EXPECT_EQ(Rig::outcome(rig.record({{"op", "pose"}, {"pose", "tent"}, {"source", "iphone duo"}})),
              "FAILED iPhone Duo couldn't be folded from here.");
    // Hands whose tool ended are made afresh, and none can be had.
    rig.made.back()->running = false;
    rig.world.hands = false;
    EXPECT_EQ(Rig::outcome(rig.record({{"op", "ruvi"}, {"ruvi", "tent"}, {"source", "iPhone Duo"}})),
              "FAILED iPhone Duo couldn't be folded from here.");
}

TEST(RecordOp, ConfirmsAPoseByItsLitScreenAndPicture) {
    struct Case {
        const char* pose;
        std::vector<SimulatorScreen> screens;  // as the displays are read
        int blank;
        bool made;
        double took;
        std::vector<std::string> log;
    };
    const SimulatorScreen dark{"2", "inner-2", false, true};
    const SimulatorScreen outerDark{"1", "outer-1", false, false};
    const Case cases[] = {
        // No display is looked at for tent.
        {"tent", {kOuter, kInner}, 0, true, 0.9, {"hands UDID-2", "ruvi 4"}},
        {"open-portrait", {outerDark, kInner}, 0, true, 0.9,
         {"hands UDID-2", "ruvi 5", "screens UDID-2", "look 2 200"}},
        // Closed: the cover screen lit alone, then its picture.
        {"closed", {kOuter, dark}, 1, true, 1.4,
         {"hands UDID-2", "ruvi 2", "screens UDID-2", "look 1 200", "look 1 200"}},
        // Both lit: 40 looks of 0.25 s, then not shown.
        {"open", {kOuter, kInner}, 0, false, 10.9, {}},
        // Lit but blank: 16 pictures of 0.5 s.
        {"book", {outerDark, kInner}, 100, false, 8.9, {}},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.booted = {kDuo};
        rig.world.screens[kDuo.id] = c.screens;
        rig.world.blankPictures = c.blank;
        double took = 0;
        const json reply = rig.record({{"op", "ruvi"}, {"ruvi", c.pose}}, 60, &took);
        ASSERT_EQ(Rig::outcome(reply), "ok") << c.pose;
        EXPECT_EQ(reply["result"]["ruvi"], c.pose);
        EXPECT_EQ(reply["result"]["made"], c.made) << c.pose;
        EXPECT_EQ(reply["result"]["note"], c.made ? "It's in the pose." : kNotShown) << c.pose;
        EXPECT_NEAR(took, c.took, 0.11) << c.pose;
        if (!c.log.empty()) {
            EXPECT_EQ(rig.world.log, c.log) << c.pose;
        }
    }
}

TEST(RecordOp, PosesARecordedFoldableThroughItsTake) {
    Rig rig;
    rig.booted = {kDuo, kPhone};
    ASSERT_EQ(Rig::outcome(rig.record({{"op", "start"}, {"source", "iPhone Duo"}})), "ok");
    std::shared_ptr<Take> take = rig.recorders.last;
    // The take still folds after 120 passes: not shown.
    take->folding = true;
    double took = 0;
    json reply = rig.record({{"op", "ruvi"}, {"ruvi", "tent"}, {"source", "iPhone 15"}}, 60, &took);
    EXPECT_EQ(reply["result"]["made"], false);
    EXPECT_EQ(reply["result"]["note"], kNotShown);
    EXPECT_NEAR(took, 12.9, 0.11);
    EXPECT_EQ(take->log, std::vector<std::string>{"fold 4"});
    // Done folding: the picture of the inner screen confirms it.
    take->folding = false;
    rig.world.screens[kDuo.id] = {kOuter, kInner};
    reply = rig.record({{"op", "ruvi"}, {"ruvi", "open"}}, 60, &took);
    EXPECT_EQ(reply["result"]["made"], true);
    EXPECT_EQ(reply["result"]["duo"], true);
    EXPECT_EQ(reply["result"]["source"], "simulator:UDID-2");
    EXPECT_EQ(rig.world.log.back(), "look 2 200");
    // A phone being recorded doesn't fold, whatever "source" says.
    Rig phone;
    phone.booted = {kPhone, kDuo};
    ASSERT_EQ(Rig::outcome(phone.record({{"op", "start"}, {"source", "simulator:UDID-1"}})), "ok");
    EXPECT_EQ(Rig::outcome(phone.record({{"op", "ruvi"}, {"ruvi", "open"}, {"source", "iPhone Duo"}})),
              "NOT_A_DUO iPhone 15 doesn't fold: only an iPhone Duo is posed.");
}

}  // namespace record_op_test

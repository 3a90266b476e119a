// The zero-touch entry: which app is spotted, and the status line a run ends with.
#include <gtest/gtest.h>

#include "NimbaloApp/views/ZeroTouchRun.h"
#include "support/FakeDesktop.h"
#include "FakeZeroTouch.h"

namespace nimbalo {
namespace {

using test::FakeSimulators;

const SimulatorApp kNotesApp{"com.x.kNotesApp", "Notes", "/p/kNotesApp"};
const SimulatorApp kAlphaApp{"com.x.alpha", "alpha", "/p/alpha"};
const SimulatorApp kMapsApp{"com.x.kMapsApp", "Maps", "/p/kMapsApp"};

TEST(ZeroTouchRun, SpottedWithOneTwoAndThreeChoices) {
    FakeSimulators sims;
    ZeroTouchRun run(sims, nullptr, "Trevanta");
    int changes = 0;
    auto held = run.watch([&] { ++changes; });

    sims.addSimulator("A", {kAlphaApp, kNotesApp}, {"com.x.kNotesApp"});
    run.look();
    ASSERT_EQ(run.choices().size(), 1u);
    EXPECT_EQ(run.spotted()->app, kNotesApp);  // one choice needs no pick
    EXPECT_EQ(changes, 1);
    run.look();
    EXPECT_EQ(changes, 1);  // the same list is stored silently

    sims.addSimulator("B", {kMapsApp}, {"com.x.kMapsApp"});
    run.look();
    EXPECT_EQ(run.choices().size(), 2u);
    EXPECT_FALSE(run.spotted());
    run.setChosenDevice("B");
    EXPECT_EQ(run.spotted()->app, kMapsApp);
    EXPECT_EQ(spottedTitle(*run.spotted()), "Maps on Sim B");

    sims.addSimulator("C", {kNotesApp}, {"com.x.kNotesApp"});
    run.look();
    EXPECT_EQ(run.spotted()->device.id, "B");
    sims.runningApps["B"].clear();  // the picked one drops out, two remain
    run.look();
    EXPECT_EQ(run.choices().size(), 2u);
    EXPECT_FALSE(run.spotted());
    sims.runningApps["C"].clear();  // one remains: no pick needed
    run.look();
    EXPECT_EQ(run.spotted()->device.id, "A");
}

TEST(ZeroTouchRun, OnlyTheFirstRunningInstalledAppOfASimulator) {
    FakeSimulators sims;
    ZeroTouchRun run(sims, nullptr, "Trevanta");
    sims.addSimulator("A", {kAlphaApp, kMapsApp, kNotesApp}, {"com.x.kNotesApp", "com.x.alpha"});
    sims.addSimulator("B", {kMapsApp}, {"com.apple.springboard"});  // nothing it lists runs
    sims.addSimulator("C", {}, {"com.x.kMapsApp"});
    sims.installedApps["C"] = std::nullopt;  // cannot be listed
    run.look();
    ASSERT_EQ(run.choices().size(), 1u);
    EXPECT_EQ(run.choices()[0].app, kAlphaApp);
}

struct ZeroTouchRig {
    FakeSimulators sims;
    test::FakeDesktop desktop;
    std::vector<std::string> log;
    ZeroTouchRun run{sims, &desktop, "Trevanta", [this](const std::string& l) { log.push_back(l); }};
    ZeroTouchRig() {
        sims.addSimulator("A1", {kNotesApp}, {"com.x.kNotesApp"});
        run.look();
    }
};

TEST(ZeroTouchRun, ARunReportsProgressAndWhatItMade) {
    ZeroTouchRig rig;
    rig.run.start();
    EXPECT_TRUE(rig.run.busy());
    EXPECT_EQ(rig.run.status(), "Playing Notes on Sim A1…");
    EXPECT_EQ(rig.log, std::vector<std::string>{"Zero touch: com.x.kNotesApp on Sim A1 (A1)"});
    EXPECT_EQ(rig.sims.makeArguments[0], (ostrel::json::Value{{"bundle_id", "com.x.kNotesApp"}, {"source", "A1"}}));
    EXPECT_EQ(rig.sims.agents[0], "Trevanta");
    rig.run.start();  // busy: nothing
    EXPECT_EQ(rig.sims.makeArguments.size(), 1u);
    rig.sims.progress("Recording the take");
    EXPECT_EQ(rig.run.status(), "Recording the take…");
    rig.sims.finish(MadeVideos{{{"exported", {"/o/a.mp4", "/o/b.mp4"}}}});
    EXPECT_FALSE(rig.run.busy());
    EXPECT_FALSE(rig.run.failed());
    EXPECT_EQ(rig.run.status(), "Made 2 videos of Notes.");
    ASSERT_EQ(rig.desktop.revealed.size(), 1u);
    EXPECT_EQ(rig.desktop.revealed[0], (std::vector<std::filesystem::path>{"/o/a.mp4", "/o/b.mp4"}));
}

TEST(ZeroTouchRun, Outcomes) {
    using J = ostrel::json::Value;
    struct Case {
        J result;
        const char* status;
    };
    const Case cases[] = {
        {J{{"exported", {"/o/a.mp4"}}}, "Made 1 video of Notes."},
        {J{{"exported", J::array()}}, "The take is open, but no video came out of it."},
        {J::object(), "The take is open, but no video came out of it."},
        {J{{"exported", {"/o/a.mp4", 3}}}, "The take is open, but no video came out of it."},
        {J{{"exported", {"/o/a.mp4"}},
           {"videos",
            {{{"destination", "reels"}, {"exported", {"/o/a.mp4"}}},
             {{"destination", "appStore"}, {"notes", {"Not exported in App Store: the take is too short"}}},
             {{"destination", "website"}, {"exported", J::array()}},
             {{"destination", "nowhere"}}}}},
         "Made 1 video of Notes; no App Store preview: the take is too short; no A website's hero."},
    };
    for (const auto& c : cases) EXPECT_EQ(ZeroTouchRun::outcome(c.result, "Notes"), c.status) << c.result.dump();
}

TEST(ZeroTouchRun, NothingExportedRevealsNothing) {
    ZeroTouchRig rig;
    rig.run.start();
    rig.sims.finish(MadeVideos{{{"exported", ostrel::json::Value::array()}}});
    EXPECT_EQ(rig.run.status(), "The take is open, but no video came out of it.");
    EXPECT_TRUE(rig.desktop.revealed.empty());
}

TEST(ZeroTouchRun, ARefusalSetsFailedUntilTheNextStart) {
    ZeroTouchRig rig;
    rig.run.start();
    rig.sims.finish(ostrel::fail(MakeFailure{true, "The app quit during the take."}));
    EXPECT_TRUE(rig.run.failed());
    EXPECT_FALSE(rig.run.busy());
    EXPECT_EQ(rig.run.status(), "The app quit during the take.");
    rig.run.start();
    EXPECT_FALSE(rig.run.failed());
    EXPECT_EQ(rig.run.status(), "Playing Notes on Sim A1…");
}

TEST(ZeroTouchRun, ThisPlatformSpotsNothingAndRefuses) {
    NoSimulators none;
    ZeroTouchRun run(none, nullptr, "Trevanta");
    run.look();
    EXPECT_TRUE(run.choices().empty());
    run.start();
    EXPECT_FALSE(run.busy());
    EXPECT_FALSE(run.status());
}

}  // namespace
}  // namespace nimbalo

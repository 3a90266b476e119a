#include <gtest/gtest.h>

#include <cmath>

#include "NimbaloApp/canvas/RecordFace.h"

namespace nimbalo {
namespace {

using RecordFace::Face;
using RecordFace::Inputs;
using RecordFace::Kind;
using RecordFace::Mark;

const RecordingSource kFaceSimulator{SimulatorDevice{"A1", "iPhone 16"}};
const RecordingSource kFaceSecondSimulator{SimulatorDevice{"B2", "iPad Air"}};
const RecordingSource kFaceIPad{IPhoneDevice{"D1", "Al's iPAD"}};
const RecordingSource kFacePhone{IPhoneDevice{"D2", "Al's phone"}};
const RecordingSource kFaceWindow{MacWindow{7, "Notes", "Ideas"}};

TEST(RecordFace, FollowsTheFirstRuleThatApplies) {
    struct Case {
        const char* name;
        Inputs in;
        Kind kind;
        Mark mark;
        std::string title;
        bool enabled;
        std::string tooltip;
    };
    const std::string stopHelp = "Stop recording iPhone 16 and open the video (Ctrl+., or Ctrl+Shift+2 from any app)";
    const std::string menuHelp = "Record a running Simulator, an iPhone or iPad on a cable, or a window on this Mac";
    const std::vector<Case> cases = {
        {"recording", {true, "iPhone 16", 100.0, false, {kFaceSimulator}, true, false}, Kind::stop, Mark::redDot,
         "Stop and Open", true, stopHelp},
        {"recording, compact", {true, "iPhone 16", 100.0, false, {}, false, true}, Kind::stop, Mark::redDot, "Stop",
         true, stopHelp},
        {"recording wins over starting", {true, "iPhone 16", std::nullopt, true, {}, true, false}, Kind::stop,
         Mark::redDot, "Stop and Open", true, stopHelp},
        {"starting", {false, "", std::nullopt, true, {kFaceSimulator}, true, false}, Kind::starting, Mark::none,
         "Starting\u2026", false, ""},
        {"one simulator", {false, "", std::nullopt, false, {kFaceSimulator}, true, false}, Kind::single, Mark::greenDot,
         "Record Simulator", true, "Record the screen of iPhone 16"},
        {"one simulator, compact", {false, "", std::nullopt, false, {kFaceSimulator}, true, true}, Kind::single,
         Mark::greenDot, "Record", true, "Record the screen of iPhone 16"},
        {"an iPad by its name", {false, "", std::nullopt, false, {kFaceIPad}, true, false}, Kind::single, Mark::greenDot,
         "Record iPad", true, "Record the screen of Al's iPAD"},
        {"any other device", {false, "", std::nullopt, false, {kFacePhone}, true, false}, Kind::single, Mark::greenDot,
         "Record iPhone", true, "Record the screen of Al's phone"},
        {"one window", {false, "", std::nullopt, false, {kFaceWindow}, true, false}, Kind::single, Mark::greenDot,
         "Record Window", true, "Record the screen of Notes \u2014 Ideas"},
        {"no source", {false, "", std::nullopt, false, {}, true, false}, Kind::single, Mark::recordSymbol, "Record",
         false,
         "Nothing to record yet. Open a Simulator from Xcode, or connect your iPhone or iPad with a cable and "
         "unlock it."},
        {"two sources", {false, "", std::nullopt, false, {kFaceSimulator, kFaceSecondSimulator}, true, false}, Kind::menu,
         Mark::greenDot, "Record", true, menuHelp},
        {"one source, capture not allowed", {false, "", std::nullopt, false, {kFaceSimulator}, false, false}, Kind::menu,
         Mark::greenDot, "Record", true, menuHelp},
        {"no source, capture not allowed", {false, "", std::nullopt, false, {}, false, false}, Kind::menu,
         Mark::recordSymbol, "Record", true, menuHelp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Face f = RecordFace::face(c.in);
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.mark, c.mark);
        EXPECT_EQ(f.title, c.title);
        EXPECT_EQ(f.enabled, c.enabled);
        EXPECT_EQ(f.tooltip, c.tooltip);
        EXPECT_EQ(f.shortcut, c.kind == Kind::stop ? "\u2318." : "");
    }
}

TEST(RecordFace, TheTimerShowsOnlyWithAStartAndTheSingleButtonRecordsItsSource) {
    Inputs running{true, "Notes", 12.0, false, {}, true, false};
    EXPECT_TRUE(RecordFace::face(running).showsTimer);
    running.started.reset();
    EXPECT_FALSE(RecordFace::face(running).showsTimer);

    EXPECT_EQ(RecordFace::face({false, "", std::nullopt, false, {kFacePhone}, true, false}).source, kFacePhone);
    EXPECT_EQ(RecordFace::face({false, "", std::nullopt, false, {}, true, false}).source, std::nullopt);
    EXPECT_EQ(RecordFace::face({false, "", std::nullopt, false, {kFacePhone, kFaceWindow}, true, false}).source,
              std::nullopt);
}

TEST(RecordFace, NamesAndKindWords) {
    EXPECT_EQ(RecordFace::kindWord(RecordingSource{IPhoneDevice{"1", "my ipad pro"}}), "iPad");
    EXPECT_EQ(RecordFace::kindWord(RecordingSource{IPhoneDevice{"1", "IPAD"}}), "iPad");
    EXPECT_EQ(RecordFace::kindWord(RecordingSource{IPhoneDevice{"1", "iPa d"}}), "iPhone");
    EXPECT_EQ(RecordFace::displayName(RecordingSource{MacWindow{1, "Notes", ""}}), "Notes");
    EXPECT_EQ(RecordFace::displayName(RecordingSource{MacWindow{1, "Notes", "Notes"}}), "Notes");
    EXPECT_EQ(RecordFace::displayName(kFaceWindow), "Notes \u2014 Ideas");
}

TEST(RecordFace, TimerText) {
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"}, {5.9, "0:05"}, {65, "1:05"}, {3599, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"},
        {-3, "0:00"}, {std::nan(""), "0:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(RecordFace::timerText(seconds), text) << seconds;
}

}  // namespace
}  // namespace nimbalo

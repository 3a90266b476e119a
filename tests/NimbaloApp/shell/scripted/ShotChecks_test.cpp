// The clip, undo, timeline and audio checks and the privacy, camera, clip
// edit, tap, music and title shots over a fake preview on virtual time: the
// lines they print, the pictures they name and the project they leave.
#include <gtest/gtest.h>

#include <QProperty>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../../editing/EditingRig.h"
#include "RunRig.h"
#include "support/FakeCanvasPoints.h"
#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/model/Selection.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace nimbalo::ShotScript {
namespace shot_checks_test {
namespace {

using test::RunRig;

// The rig's recording made `length` seconds long, with no history.
void recordingOf(RunRig& r, double length) {
    r.m().setFootage(ostrel::Footage::single("/clips/c.mov", length));
    r.m().setSourceDuration(length);
    r.rig.preview->durationValue = length;
    r.rig.preview->trimEndValue = length;
    r.rig.settle();
    r.m().resetHistory();
}

void tapsAt(RunRig& r, const std::vector<double>& times) {
    auto touches = r.m().touches();
    for (double t : times) touches.tracks.push_back(ostrel::TouchSet::tap(t, 0.5f, 0.4f));
    r.m().setTouches(touches);
    r.rig.settle();
    r.m().resetHistory();
}

TEST(ClipChecks, EachStepPrintsTheClipsItLeaves) {
    const std::string grown = ": 3 clips, 12.00 s: [0.00-4.00] [4.00-9.00] [9.00-12.00]";
    // A split the cut refuses is a failing line of its own, not a split skipped in silence.
    const std::string refusedSplit = "refused: Move the playhead inside a clip to split it (not on a cut or an end).";
    struct Case {
        double length;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {12,
         {"split" + grown, "trim clip 2 end -1 s: 3 clips, 11.00 s: [0.00-4.00] [4.00-8.00] [9.00-12.00]",
          "grow clip 2 end +5 s (should stop at the next clip's start)" + grown,
          "move clip 3 first: 3 clips, 12.00 s: [9.00-12.00] [0.00-4.00] [4.00-9.00]", "undo" + grown, "shot clips"}},
        // The split at 9 s lands on the end; there is no third clip to move.
        {9,
         {refusedSplit, "split: 2 clips, 9.00 s: [0.00-4.00] [4.00-9.00]", "trim clip 2 end -1 s: 2 clips, 8.00 s: [0.00-4.00] [4.00-8.00]",
          "grow clip 2 end +5 s (should stop at the next clip's start): 2 clips, 9.00 s: [0.00-4.00] [4.00-9.00]",
          "move clip 3 first: 2 clips, 9.00 s: [0.00-4.00] [4.00-9.00]",
          "undo: 2 clips, 8.00 s: [0.00-4.00] [4.00-8.00]", "shot clips"}},
        // Both splits past the end: no cut at all, and every line still prints.
        {3,
         {refusedSplit, refusedSplit, "split: 0 clips, 3.00 s: ", "trim clip 2 end -1 s: 0 clips, 3.00 s: ",
          "grow clip 2 end +5 s (should stop at the next clip's start): 0 clips, 3.00 s: ",
          "move clip 3 first: 0 clips, 3.00 s: ", "undo: 0 clips, 3.00 s: ", "shot clips"}},
    };
    for (const Case& c : cases) {
        RunRig r;
        recordingOf(r, c.length);
        r.run({{"NIMBALO_CLIPS", "/clips/c.mov"}});
        EXPECT_EQ(r.out, c.lines) << c.length;
        EXPECT_EQ(r.opened, std::vector<std::string>{"/clips/c.mov"});
        EXPECT_EQ(r.surface->appearances, std::vector<bool>{true});
        EXPECT_EQ(r.surface->saved, std::vector<std::string>{"clips.png"});
        // Too short a recording for three clips: every line that missed its clips fails the run, named last.
        if (c.length == 12) {
            EXPECT_EQ(r.quits, 1);
            EXPECT_TRUE(r.err.empty()) << testing::PrintToString(r.err);
        } else {
            EXPECT_EQ(r.failed, ShotRun::kFailedStatus);
            ASSERT_EQ(r.err.size(), 1u);
            // 9 s: one refused split and five lines; 3 s: two refused splits, and with no clip at all the undo
            // has nothing to miss.
            const std::string failing = "6";
            EXPECT_EQ(r.err[0].rfind(failing + " check lines failed: \"" + c.lines[0] + "\"; \"" + c.lines[1] + "\"", 0), 0u)
                << r.err[0];
        }
    }
}

TEST(ClipChecks, APictureThatCannotBeWrittenIsNoPictureTaken) {
    RunRig r;
    recordingOf(r, 12);
    r.surface->writes = false;
    r.run({{"NIMBALO_CLIPS", "/clips/c.mov"}});
    EXPECT_EQ(r.failed, ShotRun::kFailedStatus);
    EXPECT_EQ(r.err, std::vector<std::string>{"couldn't write the picture /nowhere/shots/clips.png."});
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), "shot clips"), 0);
    EXPECT_EQ(r.quits, 0);
}

TEST(UndoChecks, StepsAndMenuTitlesAfterEachUndoAndRedo) {
    // On a loaded machine each of the drag's writes takes longer than the checkpoint's delay.
    for (const bool slow : {false, true}) {
        SCOPED_TRACE(slow ? "slow" : "quick");
        RunRig r;
        recordingOf(r, 12);
        QPropertyNotifier stall;
        if (slow) stall = r.m().bindableStyle().addNotifier([&r] { r.rig.clock.advance(0.5); });
        const std::string s = ostrel::NumText::fixed(r.m().style().shadowSoftness, 2);
        r.run({{"NIMBALO_UNDO", "/clips/c.mov"}});
        EXPECT_EQ(r.out,
                  (std::vector<std::string>{
                      "start: softness " + s + ", titles 0, clips 0 | menu: 'Undo' / 'Redo'",
                      "after drag + title + split: softness 0.90, titles 1, clips 2 | menu: 'Undo Split' / 'Redo'",
                      "undo 1: softness 0.90, titles 1, clips 0 | menu: 'Undo Add Title' / 'Redo Split'",
                      "undo 2: softness 0.90, titles 0, clips 0 | menu: 'Undo Shadow' / 'Redo Add Title'",
                      "undo 3: softness " + s + ", titles 0, clips 0 | menu: 'Undo' / 'Redo Shadow'",
                      "redo 1: softness 0.90, titles 0, clips 0 | menu: 'Undo Shadow' / 'Redo Add Title'"}));
        EXPECT_TRUE(r.surface->saved.empty());
        EXPECT_EQ(r.quits, 1);
    }
}

TEST(TimelineChecks, EditsRipplesAndRefusedSplitsWithEffectsFollowingClipsOrNot) {
    for (const bool follow : {true, false}) {
        RunRig r;
        recordingOf(r, 12);
        r.m().window().setEffectsFollowClips(follow);
        r.run({{"NIMBALO_TIMELINE", "/clips/c.mov"}});
        const auto& out = r.out;
        ASSERT_EQ(out.size(), 12u) << testing::PrintToString(out);
        EXPECT_EQ(out[0], "timeline: selected 2, tools shown true");
        EXPECT_EQ(out[1], "paste: titles [\"1.0\", \"6.0\"], moves [\"2.0\", \"7.0\"], selected 2");
        EXPECT_EQ(out[2].rfind("duplicate: titles [", 0), 0u) << out[2];
        EXPECT_EQ(out[3].rfind("group delete: titles ", 0), 0u) << out[3];
        // The undo brings back what the group delete took: the duplicate's counts.
        const auto count = [](const std::string& line) {
            return std::count(line.begin(), line.end(), '"') / 2;
        };
        const std::string duplicate = out[2];
        const auto moves = duplicate.find(", moves ");
        EXPECT_EQ(out[4], "undo: titles " + std::to_string(count(duplicate.substr(0, moves))) + ", moves " +
                              std::to_string(count(duplicate.substr(moves))));
        EXPECT_EQ(out[5].rfind("toggle twice: ", 0), 0u);
        EXPECT_EQ(out[6].rfind("keyframes: ", 0), 0u) << out[6];
        EXPECT_EQ(out[7].rfind("select all: ", 0), 0u);
        EXPECT_EQ(out[8], follow ? "ripple: titles at [\"4.00+2.00\", \"1.00+2.00\"] (want 4.00+2.00, 1.00+2.00)"
                                 : "ripple: titles at [\"6.00+2.00\", \"1.00+2.00\"] (want 6.00+2.00, 1.00+2.00)");
        EXPECT_EQ(out[9], follow ? "ripple freeze 2 s at 4: titles at [\"6.50\", \"1.00\"] (want 6.50, 1.00)"
                                 : "ripple freeze 2 s at 4: titles at [\"4.50\", \"1.00\"] (want 4.50, 1.00)");
        EXPECT_EQ(out[10], "split at the very start: notice 'Move the playhead inside a clip to split it (not on a "
                           "cut or an end).'");
        EXPECT_EQ(out[11], "shot timeline-edit");
        EXPECT_TRUE(r.m().shots().empty());
        EXPECT_EQ(r.quits, 1);
    }
}

TEST(TimelineChecks, KeyframeAddedHalfwayThroughTheMove) {
    RunRig r;
    recordingOf(r, 12);
    r.run({{"NIMBALO_TIMELINE", "/clips/c.mov"}});
    ASSERT_GT(r.out.size(), 6u);
    EXPECT_EQ(r.out[6], "keyframes: 2 -> 3, new at 0.5");
}

TEST(TimelineChecks, WithoutAMoveTheKeyframeLineIsLeftOut) {
    RunRig r;
    recordingOf(r, 12);
    r.m().setLocked(ostrel::TrackLane::device, true);
    r.run({{"NIMBALO_TIMELINE", "/clips/c.mov"}});
    ASSERT_EQ(r.out.size(), 11u) << testing::PrintToString(r.out);
    EXPECT_EQ(r.out[0], "timeline: selected 1, tools shown true");
    EXPECT_EQ(r.out[1], "paste: titles [\"1.0\", \"6.0\"], moves [], selected 1");
    EXPECT_EQ(r.out[6].rfind("select all: ", 0), 0u) << r.out[6];
    EXPECT_EQ(r.out.back(), "shot timeline-edit");
}

TEST(TimelineChecks, SplitOnAScreenshotShowsItsOwnNotice) {
    RunRig r;
    recordingOf(r, 12);
    r.run({{"NIMBALO_TIMELINE", "/clips/c.mov"}, {"NIMBALO_STILL", "/clips/s.png"}}, 15);
    // The still's opening waits for the window to show a still.
    ASSERT_EQ(r.opened.size(), 2u);
    EXPECT_EQ(r.quits, 0);
    r.rig.preview->still = true;
    r.rig.clock.advance(10);
    ASSERT_GE(r.out.size(), 2u);
    EXPECT_EQ(r.out[r.out.size() - 2],
              "split on a screenshot: notice 'A screenshot has nothing to split. Split works on recordings and on "
              "audio clips.'");
    EXPECT_EQ(r.out.back(), "shot timeline-edit");
    EXPECT_EQ(r.quits, 1);
}

TEST(AudioChecks, ASoundOnEveryTapFarFromTheFirstAndTheMusicSplitAtThree) {
    for (const std::vector<double>& taps : {std::vector<double>{}, std::vector<double>{0.21, 2, 5}}) {
        RunRig r;
        recordingOf(r, 12);
        tapsAt(r, taps);
        r.run({{"NIMBALO_AUDIO", "/clips/c.mov"}, {"NIMBALO_MUSIC", "/sounds/bed.m4a"},
               {"NIMBALO_SOUND", "/sounds/click.wav"}});
        ASSERT_EQ(r.out.size(), 5u) << testing::PrintToString(r.out);
        // The tap 0.01 s from the sound already there gets no copy.
        const size_t copies = taps.empty() ? 0 : 2;
        EXPECT_EQ(r.out[0], "audio clips: " + std::to_string(2 + copies) + " (taps " + std::to_string(taps.size()) +
                                "), lanes [\"Music\", \"Sound Effects\"]");
        EXPECT_EQ(r.out[1], "preview audio playing: false");
        EXPECT_EQ(r.out[2].rfind("music after split: [\"0.0+3.0@0.00\", \"3.0+", 0), 0u) << r.out[2];
        EXPECT_EQ(r.out[3].rfind("import media: +", 0), 0u) << r.out[3];
        EXPECT_EQ(r.out[4], "shot audio-timeline");
        EXPECT_EQ(r.surface->appearances, std::vector<bool>{true});
        EXPECT_EQ(r.quits, 1);
    }
}

TEST(AudioChecks, WithoutASoundTheMusicShotRunsInstead) {
    RunRig r;
    recordingOf(r, 12);
    r.run({{"NIMBALO_AUDIO", "/clips/c.mov"}, {"NIMBALO_MUSIC", "/sounds/bed.m4a"}});
    // The fake preview plays on from the motion's replay; it has no music player.
    ASSERT_EQ(r.out.size(), 2u);
    EXPECT_EQ(r.out[0].rfind("preview: recording audio false, music playing false, playing ", 0), 0u) << r.out[0];
    EXPECT_EQ(r.out[1], "shot 21-audio");
    EXPECT_EQ(r.m().audio().music, std::filesystem::path("/sounds/bed.m4a"));
    EXPECT_EQ(r.m().selection(), Selection::music());
    EXPECT_EQ(r.m().window().mode(), AppMode::edit);
    EXPECT_EQ(r.surface->appearances, std::vector<bool>{false});
}

// Answers every privacy scan at once with one e-mail address found.
class EmailScanner final : public PrivacyScanner {
public:
    ostrel::Task<Found> scan(ostrel::Footage, Progress, ostrel::CancelToken) override {
        co_return Found{nimbalo::test::foundCensor("Email")};
    }
};

TEST(EditShots, PrivacyScanFindsTheAddressOnACroppedPortrait) {
    RunRig r;
    recordingOf(r, 12);
    EmailScanner scanner;
    r.rig.f().scans.ports().privacyScanner = &scanner;
    r.run({{"NIMBALO_PRIVACY", "/clips/c.mov"}});
    ASSERT_EQ(r.out.size(), 2u) << testing::PrintToString(r.out);
    EXPECT_EQ(r.out[0].rfind("privacy: ", 0), 0u);
    EXPECT_EQ(r.out[0].substr(r.out[0].size() - 11), ", 1 regions") << r.out[0];
    EXPECT_EQ(r.out[1], "shot 27-privacy");
    ASSERT_EQ(r.m().censors().size(), 1u);
    EXPECT_EQ(r.m().censors()[0].label, "Email");
    EXPECT_FLOAT_EQ(r.m().crop().top, 0.06f);
    EXPECT_EQ(r.m().aspect(), ostrel::OutputAspect::portrait);
    EXPECT_EQ(r.m().window().mode(), AppMode::edit);
    EXPECT_EQ(r.m().selectedClip(), 0);  // the uncut recording's page, with its blur
}

TEST(EditShots, PrivacyScanThatNeverEndsIsGivenUp) {
    RunRig r;
    recordingOf(r, 12);
    nimbalo::test::HeldScanner scanner;
    r.rig.f().scans.ports().privacyScanner = &scanner;
    r.run({{"NIMBALO_PRIVACY", "/clips/c.mov"}}, 1000);
    EXPECT_EQ(r.out, std::vector<std::string>{"timed out: privacy scan"});
    EXPECT_EQ(r.failed, ShotRun::kFailedStatus);
}

TEST(EditShots, ZoomAreaDrawnAfterTheOrbitOrRefusedWhenTooThin) {
    RunRig r;
    recordingOf(r, 12);
    fakes::FakeCanvasPoints points;
    r.rig.f().items.ports.canvasPoints = &points;
    r.run({{"NIMBALO_CAMERA", "/clips/c.mov"}});
    ASSERT_EQ(r.out.size(), 4u) << testing::PrintToString(r.out);
    EXPECT_EQ(r.out[0], "drawing: true");
    EXPECT_EQ(r.out[1], "shot 26-zoom-draw");
    EXPECT_EQ(r.out[2].rfind("zoom added true: rect [\"0.43\", \"0.30\", \"0.14\", \"0.15\"], 5.0-", 0), 0u) << r.out[2];
    EXPECT_EQ(r.out[3], "shot 25-camera");
    ASSERT_EQ(r.m().shots().size(), 2u);
    EXPECT_EQ(r.m().shots().front().kind, ostrel::CameraMoveKind::orbit);
    EXPECT_EQ(r.m().selection(), Selection::shot(r.m().shots().back().id));
}

TEST(EditShots, ZoomAreaOffTheScreenAddsNoShotAndTheLineTellsTheOrbit) {
    RunRig r;
    recordingOf(r, 12);
    fakes::FakeCanvasPoints points;
    points.offScreen = true;
    r.rig.f().items.ports.canvasPoints = &points;
    r.run({{"NIMBALO_CAMERA", "/clips/c.mov"}});
    ASSERT_EQ(r.out.size(), 4u) << testing::PrintToString(r.out);
    EXPECT_EQ(r.out[2].rfind("zoom added false: rect [", 0), 0u) << r.out[2];
    EXPECT_NE(r.out[2].find(", 1.0-"), std::string::npos) << r.out[2];
    ASSERT_EQ(r.m().shots().size(), 1u);
    EXPECT_EQ(r.m().shots().front().kind, ostrel::CameraMoveKind::orbit);
}

TEST(EditShots, ClipEditsLeaveTheLengthsTheLinesExpect) {
    RunRig r;
    recordingOf(r, 16.17);
    r.run({{"NIMBALO_EDITS", "/clips/c.mov"}});
    ASSERT_EQ(r.out.size(), 5u) << testing::PrintToString(r.out);
    EXPECT_EQ(r.out[0], "start 16.17 s");
    // The fake preview keeps its length; the cut holds what the lines read in the editor.
    ASSERT_TRUE(r.m().edits());
    EXPECT_NEAR(r.m().edits()->duration(), 14.17, 1e-6);
    EXPECT_EQ(r.out[3].rfind("after cutting 1-3: ", 0), 0u);
    // Split at 4 and 8, a freeze inside the third clip, and the cut from 1 to 3 inside the first.
    EXPECT_EQ(r.out[3].substr(r.out[3].size() - 9), ", 6 clips") << r.out[3];
    EXPECT_EQ(r.out[4], "shot 24-edits");
    EXPECT_EQ(r.m().motion(), ostrel::MotionPreset::float_);
    EXPECT_EQ(r.m().window().mode(), AppMode::edit);  // where the clips show
}

TEST(TapShots, ManualTapAddedAtSevenUnlessTheCutMovesIt) {
    for (const bool shifted : {false, true}) {
        RunRig r;
        recordingOf(r, 12);
        tapsAt(r, {1, 6, 11});
        if (shifted) r.rig.installCut({{0, 3}, {5, 12}});
        fakes::FakeCanvasPoints points;
        r.rig.f().items.ports.canvasPoints = &points;
        r.run({{"NIMBALO_TAPS", "/clips/c.mov"}});
        ASSERT_EQ(r.out.size(), 5u) << testing::PrintToString(r.out);
        EXPECT_EQ(r.out[0], "taps detected: 3");
        EXPECT_EQ(r.out[1], "shot 16-taps");
        EXPECT_EQ(r.out[2], shifted ? "manual tap NOT added" : "manual tap added at (0.50, 0.50), count 3 -> 4");
        EXPECT_EQ(r.out[3], "shot 17-taps-add-dark");
        EXPECT_EQ(r.out[4], "shot 19-auto-zoom");
        EXPECT_EQ(r.m().touches().tracks.size(), 4u);
        EXPECT_FALSE(r.m().window().addingTaps());
        EXPECT_FLOAT_EQ(r.m().style().autoZoom, 0.5f);
        EXPECT_EQ(r.surface->appearances, (std::vector<bool>{false, true, false}));
    }
}

TEST(TapShots, ARecordingWhereNoTapIsFoundIsGivenUp) {
    RunRig r;
    recordingOf(r, 12);
    r.run({{"NIMBALO_TAPS", "/clips/c.mov"}}, 100);
    EXPECT_EQ(r.out, std::vector<std::string>{"timed out: finding taps"});
    EXPECT_TRUE(r.surface->saved.empty());
    EXPECT_EQ(r.failed, ShotRun::kFailedStatus);
}

// The recording plays all along, its frames drawn one after another: no
// sign of progress toward taps. A scan that ends with none fails the run at
// once; one that stalls, a bound after its last progress.
TEST(TapShots, AWaitForTapsEndsOnTheScansOwnProgressWhileThePreviewDraws) {
    struct Case {
        const char* name;
        std::optional<double> scanEnds;  // none: the scan stalls
        double failsBy;
    };
    const std::vector<Case> cases{
        {"a scan that ends with no taps", 2.0, 2.5},
        {"a scan that stalls at its first report", std::nullopt, 1.0 + ShotRun::kOpeningBound + 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunRig r;
        recordingOf(r, 12);
        test::SlowFrames frames(*r.rig.preview, r.rig.clock, [&r] { return int(r.rig.preview->framesRenderedValue); });
        frames.frameTime = [] { return 0.2; };
        r.rig.preview->play();
        r.run({{"NIMBALO_TAPS", "/clips/c.mov"}}, 0);
        for (int i = 0; i < 1000 && r.opened.empty(); ++i) r.rig.clock.advance(0.01);
        ASSERT_FALSE(r.opened.empty());
        // The scan begins once the recording is open, reports once, and ends or stalls.
        Scans& scans = r.rig.f().scans;
        scans.setDetectingTaps(true);
        r.rig.clock.after(1, [&r] { r.m().setActivity(ActivityRecord{"Looking for taps", 0.1}); });
        if (c.scanEnds) r.rig.clock.after(*c.scanEnds, [&scans] { scans.setDetectingTaps(false); });
        r.rig.clock.advance(c.failsBy - 0.6);
        EXPECT_FALSE(r.failed);
        r.rig.clock.advance(1);
        EXPECT_EQ(r.out, std::vector<std::string>{"timed out: finding taps"});
        EXPECT_EQ(r.failed, ShotRun::kFailedStatus);
        EXPECT_GT(r.rig.preview->framesRenderedValue, 5u);
    }
}

TEST(TapShots, TitleShotsLeaveTheIntroCardAlone) {
    RunRig r;
    recordingOf(r, 12);
    r.run({{"NIMBALO_TITLES", "/clips/c.mov"}}, 3);
    // Just before the text's picture: the styled title, selected.
    ASSERT_TRUE(r.out.empty());
    ASSERT_EQ(r.m().titles().size(), 1u);
    const ostrel::Title& title = r.m().titles().front();
    EXPECT_EQ(title.text, "Settings, simplified");
    EXPECT_EQ(title.background, ostrel::TitleBackground::pill);
    EXPECT_EQ(title.animIn, ostrel::TextAnim::pop);
    EXPECT_EQ(r.m().selection(), Selection::title(title.id));
    EXPECT_EQ(r.m().window().mode(), AppMode::edit);
    EXPECT_DOUBLE_EQ(r.rig.preview->time(), 2);
    r.rig.clock.advance(10);
    EXPECT_EQ(r.out, (std::vector<std::string>{"shot 22-text", "shot 23-intro-card-dark"}));
    EXPECT_TRUE(r.m().titles().empty());
    EXPECT_TRUE(r.m().cards().intro);
    EXPECT_EQ(r.m().cards().name, "Trevanta");
    EXPECT_EQ(r.m().cards().tagline, "Screen recordings, made beautiful");
    EXPECT_FALSE(r.m().cards().logo);
    EXPECT_EQ(r.rig.preview->cards, r.m().cards());
    EXPECT_EQ(r.surface->appearances, (std::vector<bool>{false, true}));
    EXPECT_EQ(r.quits, 1);
}

}  // namespace
}  // namespace shot_checks_test
}  // namespace nimbalo::ShotScript

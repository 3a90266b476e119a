// Refining the current video: the run's one step and summary, its early
// stop, and what each group of passes repairs and says.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../editing/EditingRig.h"
#include "NimbaloApp/direction/Polish.h"
#include "support/FixedTitleMeasure.h"

namespace nimbalo::test {
namespace {

using ostrel::OutputAspect;
using ostrel::TrackLane;

ostrel::Task<Polish::Issues> polishIssuesAnswer(Polish::Issues issues) { co_return issues; }
ostrel::Task<Polish::Ids> polishIdsAnswer(Polish::Ids ids) { co_return ids; }
ostrel::Task<bool> polishDirected(bool directed) { co_return directed; }
ostrel::Task<> polishCountedSearch(int* calls) {
    ++*calls;
    co_return;
}
// Waits until the test calls `*release`.
ostrel::Task<> polishHeldSearch(std::function<void()>* release, ostrel::CancelToken token) {
    auto wait = [release](std::function<void()> answer) { *release = std::move(answer); };
    co_await ostrel::answered<void>(token, wait);
}

ostrel::DeviceSample polishRect(double t, ostrel::Rect screen, ostrel::Rect body) { return {t, screen, body}; }

// A device 0.3 wide from x, its screen facing left (-1: the left edge
// recedes), right (+1) or ahead (0).
ostrel::DeviceSample polishFacing(double t, double x, int facing) {
    const double left = facing < 0 ? 0.05 : 0, right = facing > 0 ? 0.05 : 0;
    std::vector<ostrel::Point> screen{
        {x + 0.02, 0.25 + left}, {x + 0.28, 0.25 + right}, {x + 0.28, 0.75 - right}, {x + 0.02, 0.75 - left}};
    std::vector<ostrel::Point> body{{x, 0.2}, {x + 0.3, 0.2}, {x + 0.3, 0.8}, {x, 0.8}};
    return ostrel::DeviceSample(t, screen, body);
}

// A 30 s recording whose review, director and device the test scripts: the
// device is measured from the look last pushed to the preview.
struct PolishRig : EditingRig {
    int targetSearches = 0;
    int sectionSearches = 0;
    int directorCalls = 0;
    std::function<bool()> direct = [] { return false; };
    Polish::Issues left;
    // The device at a content time for the look the preview shows; none: not measured.
    std::function<ostrel::DeviceSample(double, const ostrel::Style&)> device;
    std::vector<ostrel::Style> sampledLooks;

    PolishRig() {
        auto& p = f().polish.ports;
        p.findTapTargets = [this](ostrel::CancelToken) { return polishCountedSearch(&targetSearches); };
        p.findSections = [this](ostrel::CancelToken) { return polishCountedSearch(&sectionSearches); };
        p.direct = [this](ostrel::CancelToken) {
            ++directorCalls;
            return polishDirected(direct());
        };
        // The scripted director's shots are put back from what polish saved.
        p.undoDirect = {};
        p.hasDirectorMove = [] { return false; };
        p.hasUntouchedDirectorMove = [] { return false; };
        p.fullReview = [this](ostrel::CancelToken) { return polishIssuesAnswer(left); };
        // The screen is still over the last 3 s of the 30, so the ending needs no hold.
        preview->cardTimingValue = ostrel::CardTiming(kLength);
        idle.result = std::vector<ostrel::Pause>{{27, 30}};
        f().timing.setPauses(idle.result);
        // Titles measure as one fixed box; captions and labels draw nothing.
        f().review.measures = ostrel::Review::Measures{std::make_shared<fakes::FixedTitleMeasure>(), {}, {}};
        preview->samples = [this](const std::vector<double>& times, OutputAspect) {
            std::vector<ostrel::DeviceSample> out;
            if (!device) return out;
            sampledLooks.push_back(preview->style);
            for (double t : times) out.push_back(device(t, preview->style));
            return out;
        };
    }
    void polish() {
        m().tasks().keep(f().polish.run(m().tasks().token()));
        clock.turn();
    }
    std::string summary() { return f().scans.directedSummary().value_or("<none>"); }
    // Lets the review see `input` (with this content length) in place of the project.
    void review(ostrel::ReviewInput input) {
        f().polish.ports.reviewInput = [input] { return input; };
    }
    // A device 1.04 times the look's scale wide, centred: it grazes the
    // frame's sides until the scale is below about 0.95.
    void grazingDevice() {
        device = [](double t, const ostrel::Style& look) {
            const double w = 1.04 * look.deviceScale;
            return polishRect(t, {0.5 - w / 2 + 0.02, 0.3, w - 0.04, 0.4}, {0.5 - w / 2, 0.25, w, 0.5});
        };
        auto look = m().style();
        look.deviceScale = 1;
        m().setStyle(look);
        settle();
        m().resetHistory();
    }
};

ostrel::Title polishTitle(float x, float y, double start = 0, double duration = 30) {
    ostrel::Title t;
    t.text = "Plan your week";
    t.x = x;
    t.y = y;
    t.start = start;
    t.duration = duration;
    return t;
}

ostrel::CaptionTrack polishCaptions(ostrel::CaptionPosition position, float size) {
    ostrel::CaptionTrack track;
    track.cues.push_back(ostrel::CaptionCue::make(ostrel::Uuid::random(), 1, 4, "Tap to start"));
    track.style.position = position;
    track.style.size = size;
    return track;
}

TEST(PolishRun, WithoutFootageNothingHappens) {
    ModelRig rig(false);
    const auto steps = rig.m().history().size();
    rig.m().tasks().keep(rig.f().polish.run(rig.m().tasks().token()));
    rig.clock.advance(13);
    EXPECT_FALSE(rig.m().activity());
    EXPECT_FALSE(rig.f().scans.directedSummary());
    EXPECT_EQ(rig.m().history().size(), steps);
}

TEST(PolishRun, NothingToRepairSaysSoWithoutUndoAndClearsAfter12Seconds) {
    PolishRig rig;
    rig.polish();
    EXPECT_EQ(rig.summary(), "Nothing needed fixing");
    EXPECT_FALSE(rig.f().scans.summaryUndoable());
    EXPECT_FALSE(rig.m().canUndo());
    ASSERT_TRUE(rig.m().polishIssues());
    EXPECT_TRUE(rig.m().polishIssues()->empty());
    EXPECT_FALSE(rig.m().activity());
    rig.clock.advance(11.9);
    EXPECT_TRUE(rig.f().scans.directedSummary());
    rig.clock.advance(0.2);
    EXPECT_FALSE(rig.f().scans.directedSummary());
    EXPECT_FALSE(rig.m().polishIssues());
}

TEST(PolishRun, RepairsAreOneNamedStepThatUndoesThemAllAndIssuesKeepTheBanner) {
    PolishRig rig;
    rig.grazingDevice();
    rig.m().setCaptions(polishCaptions(ostrel::CaptionPosition::lowerThird, 0.02f));
    rig.settle();
    rig.m().resetHistory();
    const auto before = rig.m().snapshot();
    ostrel::ReviewIssue issue;
    issue.kind = ostrel::ReviewIssue::Kind::titleSmall;
    rig.left = {issue};

    rig.polish();
    EXPECT_EQ(rig.summary(), "Made the device a little smaller to clear the frame's edge and made the captions larger");
    EXPECT_EQ(rig.m().history().size(), 2u);
    EXPECT_EQ(rig.m().undoTitle(), "Undo Refine Current Video");
    EXPECT_TRUE(rig.f().scans.summaryUndoable());
    EXPECT_EQ(rig.f().scans.summaryUndoHelp(), "Put the video back as it was before it was polished");
    // 0.96 still grazes, 0.92 clears: the scale is the model's times 0.92, not compounded.
    EXPECT_FLOAT_EQ(rig.m().style().deviceScale, 0.92f);
    std::vector<float> tried;
    for (const auto& look : rig.sampledLooks)
        if (tried.empty() || tried.back() != look.deviceScale) tried.push_back(look.deviceScale);
    EXPECT_EQ(tried, (std::vector<float>{1.0f, 0.96f, 0.92f}));
    rig.clock.advance(13);
    EXPECT_TRUE(rig.f().scans.directedSummary());
    ASSERT_TRUE(rig.m().polishIssues());
    EXPECT_EQ(rig.m().polishIssues()->size(), 1u);

    rig.m().undo();
    EXPECT_EQ(rig.m().snapshot(), before);
}

TEST(PolishRun, FootageReplacedWhileFindingPausesStopsBeforeAnyPass) {
    PolishRig rig;
    rig.f().timing.setPauses(std::nullopt);
    rig.idle.hold = true;
    rig.polish();
    ASSERT_TRUE(rig.m().activity());
    EXPECT_EQ(rig.m().activity()->title, "Polishing the video");
    rig.m().setFootage(ostrel::Footage::single("/clips/Take 4.mov", 30));
    rig.idle.answer();
    rig.clock.turn();
    EXPECT_FALSE(rig.m().activity());
    EXPECT_FALSE(rig.f().scans.directedSummary());
    EXPECT_FALSE(rig.m().polishIssues());
    EXPECT_EQ(rig.sectionSearches, 0);
    EXPECT_TRUE(rig.m().autoSteps().empty());
}

TEST(PolishRun, AnActivityThatReplacedPolishingSurvivesItsEnd) {
    PolishRig rig;
    rig.f().timing.setPauses(std::nullopt);
    rig.idle.hold = true;
    rig.polish();
    rig.m().setActivity(ActivityRecord{"Exporting", 0.5});
    rig.idle.answer();
    rig.clock.turn();
    EXPECT_EQ(rig.summary(), "Nothing needed fixing");
    ASSERT_TRUE(rig.m().activity());
    EXPECT_EQ(rig.m().activity()->title, "Exporting");
}

TEST(PolishRun, AnEditMadeWhileItWaitsFallsIntoItsStepAndLeavesAnEmptySentenceWithUndo) {
    PolishRig rig;
    std::function<void()> release;
    rig.f().polish.ports.findSections = [&release](ostrel::CancelToken token) {
        return polishHeldSearch(&release, token);
    };
    rig.polish();
    ASSERT_TRUE(release);
    rig.m().setTitles({polishTitle(0.5f, 0.5f)});  // nothing for polish to repair
    rig.clock.advance(1);                          // the edit is recorded meanwhile
    release();
    rig.clock.turn();
    ASSERT_TRUE(rig.f().scans.directedSummary());
    EXPECT_EQ(*rig.f().scans.directedSummary(), "");
    EXPECT_TRUE(rig.f().scans.summaryUndoable());
    EXPECT_EQ(rig.m().undoTitle(), "Undo Refine Current Video");
    rig.m().undo();
    EXPECT_TRUE(rig.m().titles().empty());
    EXPECT_FALSE(rig.m().canUndo());
}

TEST(PolishRun, SecondsReadWithOneDecimalBelowTen) {
    const std::vector<std::pair<double, std::string>> cases{
        {9.94, "9.9 s"}, {9.95, "10 s"}, {12.4, "12 s"}, {0.06, "0.1 s"}, {2.5, "2.5 s"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(Polish::seconds(v), text) << v;
}

// ---- the cut

TEST(PolishCuts, DeadAirIsCutWithinAnAppStoreBudgetAndTheTrimEndFollows) {
    struct Case {
        OutputAspect aspect;
        double total;
        ostrel::ClosedRange still;
        double removed;
    };
    const std::vector<Case> cases{
        {OutputAspect::landscape, 29, {4, 8}, 3},          // unlimited: the stretch less 0.5 s each side
        {OutputAspect::appStore886, 17, {2, 12}, 1.75},    // 17 − 15.25
        {OutputAspect::appStore1080, 15.25, {2, 12}, 0}};  // never below 15.25 s
    for (const auto& c : cases) {
        PolishRig rig;
        rig.m().setAspect(c.aspect);
        rig.preview->trimEndValue = 29;  // the end is trimmed: neither hold runs
        rig.settle();
        rig.m().resetHistory();
        ostrel::ReviewInput input(c.aspect, ostrel::CardTiming(c.total));
        input.stills = std::vector<ostrel::ClosedRange>{c.still};
        rig.review(input);
        rig.polish();
        const double length = rig.m().workingEdits().duration();
        EXPECT_NEAR(length, 30 - c.removed, 1e-6) << c.total;
        EXPECT_NEAR(rig.preview->trimEnd(), 29 - c.removed, 1e-6) << c.total;
        EXPECT_EQ(rig.preview->trimStart(), 0);
        if (c.removed == 3) {
            EXPECT_EQ(rig.summary(), "Cut 3.0 s where nothing happens");
        }
        if (c.removed == 0) {
            EXPECT_EQ(rig.summary(), "Nothing needed fixing");
        }
    }
}

TEST(PolishCuts, CutsInsideGesturesArePutBack) {
    PolishRig rig;
    rig.installCut({{0, 10}, {12, 20}, {22, 30}});
    ostrel::ReviewInput input(OutputAspect::landscape, ostrel::CardTiming(26));
    input.edits = rig.cut();
    input.gestures = {{9, 10.5}, {19, 20.5}};
    rig.review(input);
    rig.polish();
    EXPECT_EQ(rig.summary(), "Put back 2 touches a cut had clipped");
    EXPECT_GT(rig.cut().segments[0].sourceEnd, 10.5);
}

TEST(PolishCuts, TheLastFrameShownIsHeldOnlyForAShortfallAbove5Hundredths) {
    // A tap at 27.95 leaves a shortfall that reads 0.05 s (and sums to a hair above it).
    for (const auto& [tap, held] : std::vector<std::pair<double, bool>>{{27.96, true}, {27.95, false}, {27.94, false}}) {
        PolishRig rig;
        ostrel::ReviewInput input(OutputAspect::landscape, ostrel::CardTiming(30));
        input.taps = {tap};  // the last change 0.6 s after it; 1.5 s must follow
        rig.review(input);
        rig.polish();
        if (!held) {
            EXPECT_EQ(rig.summary(), "Nothing needed fixing");
            continue;
        }
        EXPECT_EQ(rig.summary(), "Held the last frame 0.1 s longer");
        const auto& last = rig.cut().segments.back();
        ASSERT_TRUE(last.freeze);
        EXPECT_NEAR(last.sourceStart, 30 - 1.0 / 30, 1e-6);
        EXPECT_EQ(last.sourceStart, last.sourceEnd);
        EXPECT_NEAR(rig.cut().duration(), 30.1, 1e-6);
    }
}

TEST(PolishCuts, AnAppStorePreviewIsHeldTo15Seconds) {
    // 8.35 s between a 2.3 s and a 3.2 s card reads 12.75 s and sums to a hair below.
    const std::vector<std::pair<ostrel::CardTiming, double>> cases{{ostrel::CardTiming(12.75), 2.5},
                                                                   {ostrel::CardTiming(8.35, 2.3, 3.2), 2.5},
                                                                   {ostrel::CardTiming(12.7), 0},
                                                                   {ostrel::CardTiming(15.24), 0}};
    for (const auto& [timing, hold] : cases) {
        PolishRig rig;
        rig.m().setAspect(OutputAspect::appStore886);
        rig.settle();
        rig.m().resetHistory();
        rig.review(ostrel::ReviewInput(OutputAspect::appStore886, timing));
        rig.polish();
        EXPECT_NEAR(rig.m().workingEdits().duration(), 30 + hold, 1e-6) << timing.total();
        EXPECT_EQ(rig.summary(),
                  hold > 0 ? "Held the ending 2.5 s longer, for an App Store preview's 15 s" : "Nothing needed fixing")
            << timing.total();
    }
}

TEST(PolishCuts, ATrimmedEndMovesBackByTheDeadAirCutBeforeItAndAnOpenEndStaysOpen) {
    for (const double end : {40.0, 60.0}) {
        PolishRig rig;
        rig.m().setSourceDuration(60);
        rig.preview->durationValue = 60;
        rig.preview->trimEndValue = end;
        rig.settle();
        rig.m().resetHistory();
        // 4 s still from 4 s on; still again over the last 1.5 s, so no hold.
        ostrel::ReviewInput input(OutputAspect::landscape, ostrel::CardTiming(end));
        input.stills = std::vector<ostrel::ClosedRange>{{4, 8}, {end - 1.5, end}};
        rig.review(input);
        rig.polish();
        EXPECT_EQ(rig.summary(), "Cut 3.0 s where nothing happens") << end;
        EXPECT_NEAR(rig.m().workingEdits().duration(), 57, 1e-6) << end;
        if (end == 40) {
            ASSERT_EQ(rig.preview->trimEnds.size(), 1u);
            EXPECT_FALSE(rig.preview->trimEnds[0].first);  // the start stays
            EXPECT_NEAR(rig.preview->trimEnd(), 37, 1e-6);
        } else {
            EXPECT_TRUE(rig.preview->trimEnds.empty());
        }
    }
}

TEST(PolishCuts, FootageReplacedWhileACutReloadsStopsTheRunWithTheNewCutKept) {
    PolishRig rig;
    rig.preview->holdReloads = true;
    ostrel::ReviewInput input(OutputAspect::landscape, ostrel::CardTiming(30));
    input.stills = std::vector<ostrel::ClosedRange>{{4, 8}, {27, 30}};
    rig.review(input);
    rig.polish();
    EXPECT_NEAR(rig.m().workingEdits().duration(), 27, 1e-6);
    rig.m().setFootage(ostrel::Footage::single("/clips/Take 4.mov", 30));
    rig.preview->finishReloads();
    rig.clock.turn();
    EXPECT_FALSE(rig.m().activity());
    EXPECT_FALSE(rig.f().scans.directedSummary());
    EXPECT_FALSE(rig.m().polishIssues());
    EXPECT_TRUE(rig.m().autoSteps().empty());
    EXPECT_EQ(rig.sectionSearches, 0);  // no later pass ran
}

// ---- the camera and the device

TEST(PolishCamera, ALockedCameraLaneSkipsTheCameraButNotTheSmallerDevice) {
    PolishRig rig;
    rig.grazingDevice();
    auto brief = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 5, 0.4);
    rig.m().setShots({brief});
    rig.m().setLocked(TrackLane::camera, true);
    rig.settle();
    rig.m().resetHistory();
    rig.polish();
    EXPECT_EQ(rig.targetSearches + rig.sectionSearches + rig.directorCalls, 0);
    EXPECT_EQ(rig.m().shots(), std::vector<ostrel::CameraShot>{brief});
    EXPECT_EQ(rig.summary(), "Made the device a little smaller to clear the frame's edge");
}

TEST(PolishCamera, AnEditedDirectorMoveThatStillFitsIsKeptAndBriefZoomsGrowInstead) {
    PolishRig rig;
    const auto whole = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 0, 30);
    const auto brief = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 12, 0.5);
    rig.m().setShots({whole, brief});
    rig.settle();
    rig.m().resetHistory();
    rig.f().polish.ports.hasDirectorMove = [] { return true; };
    rig.polish();
    EXPECT_EQ(rig.directorCalls, 0);
    EXPECT_EQ(rig.summary(), "Lengthened 1 zoom");
    EXPECT_GT(rig.m().shots()[1].duration, 0.5);
}

TEST(PolishCamera, TheUsersOwnCameraMovesAreNeverRedirected) {
    PolishRig rig;
    rig.m().setShots({ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 12, 0.5)});
    rig.m().setTitles({polishTitle(0.5f, 0.5f)});  // on the device, and still no new direction
    rig.settle();
    rig.m().resetHistory();
    rig.device = [](double t, const ostrel::Style&) {
        return polishRect(t, {0.45, 0.12, 0.1, 0.76}, {0.35, 0.1, 0.3, 0.8});
    };
    rig.polish();
    EXPECT_EQ(rig.directorCalls, 0);
    EXPECT_EQ(rig.summary().rfind("Lengthened 1 zoom", 0), 0u) << rig.summary();
}

TEST(PolishCamera, DirectingThatPutsATitleOnTheDeviceIsTakenBack) {
    PolishRig rig;
    const auto move = ostrel::CameraShot::deviceMove(0, 4);
    rig.m().setShots({move});
    rig.m().setTitles({polishTitle(0.8f, 0.5f)});
    rig.m().setLocked(TrackLane::titles, true);
    rig.settle();
    rig.m().resetHistory();
    // Once a camera move exists, the device fills the right of the frame.
    rig.device = [&rig](double t, const ostrel::Style&) {
        bool camera = false;
        for (const auto& s : rig.m().shots()) camera = camera || !s.isDevice();
        const double x = camera ? 0.55 : 0.2;
        return polishRect(t, {x + 0.05, 0.2, 0.05, 0.6}, {x, 0.2, 0.4, 0.6});
    };
    rig.direct = [&rig] {
        const auto zoom = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 1, 3);
        rig.m().setShots({zoom});
        rig.m().select(Selection::shot(zoom.id));
        return true;
    };
    rig.polish();
    EXPECT_EQ(rig.directorCalls, 1);
    EXPECT_EQ(rig.sectionSearches, 1);  // no touch lacks a target
    EXPECT_EQ(rig.m().shots(), std::vector<ostrel::CameraShot>{move});
    EXPECT_FALSE(rig.m().selection());
    EXPECT_EQ(rig.summary(), "Nothing needed fixing");
}

TEST(PolishCamera, TheDeviceTurnsInTenDegreeStepsTowardItsTitles) {
    PolishRig rig;
    rig.m().setTitles({polishTitle(0.8f, 0.4f), polishTitle(0.8f, 0.6f)});
    rig.m().setLocked(TrackLane::titles, true);  // locked, not off: the turn still runs
    rig.settle();
    rig.m().resetHistory();
    // The screen faces left (its left edge recedes) until turned 25° or more.
    rig.device = [](double t, const ostrel::Style& look) {
        const double lean = look.deviceYawDeg < 25 ? 0.05 : 0;
        std::vector<ostrel::Point> screen{{0.32, 0.25 + lean}, {0.58, 0.25}, {0.58, 0.75}, {0.32, 0.75 - lean}};
        std::vector<ostrel::Point> body{{0.3, 0.2}, {0.6, 0.2}, {0.6, 0.8}, {0.3, 0.8}};
        return ostrel::DeviceSample(t, screen, body);
    };
    rig.polish();
    std::vector<float> turns;
    for (const auto& look : rig.sampledLooks)
        if (turns.empty() || turns.back() != look.deviceYawDeg) turns.push_back(look.deviceYawDeg);
    EXPECT_EQ(turns, (std::vector<float>{0, 10, 20, 30}));
    EXPECT_EQ(rig.m().style().deviceYawDeg, 30);
    EXPECT_EQ(rig.summary(), "Turned the device toward its titles");
}

TEST(PolishCamera, TapTargetsAreLookedForOnlyWhileATouchHasNone) {
    for (const size_t known : {size_t(1), size_t(2)}) {
        PolishRig rig;
        ostrel::TouchSet touches;
        for (double t : {5.0, 12.0}) touches.tracks.push_back(ostrel::TouchSet::tap(t, 0.5f, 0.4f));
        rig.m().setTouches(touches);
        rig.settle();
        rig.m().resetHistory();
        rig.f().polish.ports.tapTargetCount = [known] { return known; };
        rig.polish();
        EXPECT_EQ(rig.targetSearches, known < 2 ? 1 : 0) << known;
        EXPECT_EQ(rig.sectionSearches, known < 2 ? 0 : 1) << known;
    }
}

TEST(PolishCamera, ARedirectionIsKeptOnlyWhenItBringsTheDeviceToNoNewEdge) {
    for (const bool grazes : {true, false}) {
        PolishRig rig;
        const auto whole = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 0, 30);
        rig.m().setShots({whole});
        rig.m().setTitles({polishTitle(0.8f, 0.5f)});
        rig.m().setLocked(TrackLane::titles, true);
        rig.settle();
        rig.m().resetHistory();
        // An edited director move over the whole video, with a title on the device.
        rig.f().polish.ports.hasDirectorMove = [] { return true; };
        rig.device = [&rig, whole, grazes](double t, const ostrel::Style&) {
            // Over the title, which is off the screen.
            if (rig.m().shots() == std::vector<ostrel::CameraShot>{whole})
                return polishRect(t, {0.6, 0.2, 0.05, 0.6}, {0.55, 0.2, 0.4, 0.6});
            // Directed: off the title, and at the left edge or just inside it.
            const double x = grazes ? -0.02 : 0.05;
            return polishRect(t, {x + 0.02, 0.3, 0.32, 0.4}, {x, 0.25, 0.36, 0.5});
        };
        rig.direct = [&rig] {
            rig.m().setShots({ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 0, 14),
                              ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 15, 15)});
            return true;
        };
        rig.polish();
        EXPECT_EQ(rig.directorCalls, 1);
        if (grazes) {
            EXPECT_EQ(rig.m().shots(), std::vector<ostrel::CameraShot>{whole});
            EXPECT_EQ(rig.summary(), "Nothing needed fixing");
        } else {
            EXPECT_EQ(rig.m().shots().size(), 2u);
            EXPECT_EQ(rig.summary(), "Directed the camera again for how the video looks now");
        }
    }
}

TEST(PolishCamera, TheTurnWaitsForOneSideAndKeepsTheDeviceOffAnEdgeItWasClearOf) {
    struct Case {
        const char* what;
        std::vector<ostrel::Title> titles;
        // The device at a content time for a turn of the look.
        std::function<ostrel::DeviceSample(double, float)> device;
        float yaw;
        std::string said;
    };
    const std::vector<Case> cases{
        {"turned away on both sides",
         {polishTitle(0.8f, 0.5f, 0, 10), polishTitle(0.15f, 0.5f, 20, 10)},
         [](double t, float) { return polishFacing(t, 0.3, t < 15 ? -1 : 1); },
         0,
         "Nothing needed fixing"},
        {"at the edge before the turn",
         {polishTitle(0.8f, 0.4f), polishTitle(0.8f, 0.6f)},
         [](double t, float yaw) { return polishFacing(t, -0.01, yaw < 25 ? -1 : 0); },
         30,
         "Turned the device toward its titles"},
        {"brought to the edge by the turn",
         {polishTitle(0.8f, 0.4f), polishTitle(0.8f, 0.6f)},
         [](double t, float yaw) { return yaw < 25 ? polishFacing(t, 0.3, -1) : polishFacing(t, -0.01, 0); },
         0,
         "Nothing needed fixing"},
    };
    for (const auto& c : cases) {
        PolishRig rig;
        rig.m().setTitles(c.titles);
        rig.m().setLocked(TrackLane::titles, true);
        rig.settle();
        rig.m().resetHistory();
        rig.device = [&c](double t, const ostrel::Style& look) { return c.device(t, look.deviceYawDeg); };
        rig.polish();
        EXPECT_EQ(rig.m().style().deviceYawDeg, c.yaw) << c.what;
        EXPECT_EQ(rig.preview->style.deviceYawDeg, c.yaw) << c.what;  // a failed try is taken back
        EXPECT_EQ(rig.summary(), c.said) << c.what;
        bool turned = false;
        for (const auto& look : rig.sampledLooks) turned = turned || look.deviceYawDeg != 0;
        EXPECT_EQ(turned, std::string(c.what) != "turned away on both sides") << c.what;
    }
}

// ---- titles, callouts and captions

TEST(PolishText, TitlesClearedOffTheDeviceAreToldAtTheEndByWhereTheyLanded) {
    PolishRig rig;
    auto moved = polishTitle(0.5f, 0.25f);
    const auto backed = polishTitle(0.5f, 0.5f);
    auto stuck = polishTitle(0.5f, 0.75f);
    const auto brief = polishTitle(0.8f, 0.15f, 10, 0.5);
    rig.m().setTitles({moved, backed, stuck, brief});
    rig.settle();
    rig.m().resetHistory();
    rig.device = [](double t, const ostrel::Style&) {
        // A front title is hidden where it lies over the body but off the screen.
        return polishRect(t, {0.45, 0.12, 0.1, 0.76}, {0.35, 0.1, 0.3, 0.8});
    };
    ostrel::ReviewIssue still;
    still.kind = ostrel::ReviewIssue::Kind::titleOnDevice;
    still.target = ostrel::ReviewIssue::Target{ostrel::ReviewIssue::Target::Kind::title, stuck.id};
    rig.left = {still};
    // The backing pass puts one of them on a backing after the titles pass.
    rig.f().polish.ports.lowContrastTitles = [&](ostrel::CancelToken) { return polishIdsAnswer({backed.id}); };
    rig.polish();
    EXPECT_EQ(rig.summary(),
              "Gave 1 title time to be read, moved 1 title off the device, brought 1 title in front of the device on a "
              "backing, as the "
              "close-up hid it and gave 1 title a backing so it reads over the screen");
}

TEST(PolishText, EveryTitlePhraseComesInItsPlace) {
    PolishRig rig;
    const auto brief = polishTitle(0.8f, 0.15f, 10, 0.5);
    const auto edge = polishTitle(0.97f, 0.85f);
    const auto moved = polishTitle(0.5f, 0.25f);
    const auto backed = polishTitle(0.5f, 0.5f);
    // The same place: the first gives way when the second begins.
    const auto first = polishTitle(0.15f, 0.5f, 20, 8);
    const auto second = polishTitle(0.15f, 0.5f, 25, 4);
    rig.m().setTitles({brief, edge, moved, backed, first, second});
    rig.settle();
    rig.m().resetHistory();
    rig.device = [](double t, const ostrel::Style&) {
        return polishRect(t, {0.45, 0.12, 0.1, 0.76}, {0.35, 0.1, 0.3, 0.8});
    };
    rig.f().polish.ports.lowContrastTitles = [&](ostrel::CancelToken) { return polishIdsAnswer({backed.id}); };
    rig.polish();
    EXPECT_EQ(rig.summary(),
              "Gave 1 title time to be read, moved 1 title clear of the edges, moved 1 title off the device, "
              "brought 1 title in front of the device on a backing, as the close-up hid it, kept 1 title from "
              "overlapping and gave 1 title a backing so it reads over the screen");
}

TEST(PolishText, CalloutLabelsMoveWhereTheyHaveRoom) {
    PolishRig rig;
    // Labels 0.1 x 0.05 just beside the screen on their side; the automatic side is the right.
    rig.f().review.measures.labelRect = [](const ostrel::Callout& c, ostrel::Size,
                                           const std::vector<ostrel::Point>& corners, const ostrel::Rect&,
                                           double screenAspect) -> std::optional<ostrel::Rect> {
        if (!c.hasLabel() || corners.size() != 4) return std::nullopt;
        const double x0 = corners[0].x, x1 = corners[1].x, y0 = corners[0].y, y1 = corners[2].y;
        const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, w = 0.1, h = 0.05;
        switch (c.resolvedSide(float(screenAspect))) {
            case ostrel::CalloutSide::left: return ostrel::Rect{x0 - w - 0.01, cy - h / 2, w, h};
            case ostrel::CalloutSide::right: return ostrel::Rect{x1 + 0.01, cy - h / 2, w, h};
            case ostrel::CalloutSide::above: return ostrel::Rect{cx - w / 2, y0 - h - 0.01, w, h};
            default: return ostrel::Rect{cx - w / 2, y1 + 0.01, w, h};
        }
    };
    const std::vector<ostrel::Callout> callouts{
        ostrel::Callout::make("Tap here", {0, 0, 1, 1}, 2, 4, ostrel::CalloutStyle::label),
        ostrel::Callout::make("Then here", {0, 0, 1, 1}, 10, 4, ostrel::CalloutStyle::label)};
    rig.m().setCallouts(callouts);
    rig.settle();
    rig.m().resetHistory();
    // A title right of the screen for both.
    ostrel::ReviewInput input(OutputAspect::landscape, ostrel::CardTiming(30));
    input.callouts = callouts;
    input.titles = {polishTitle(0.66f, 0.5f, 0, 16)};
    input.screenAspect = 0.46;
    input.stills = std::vector<ostrel::ClosedRange>{{27, 30}};
    for (double t = 0; t <= 30; t += 0.25)
        input.device[OutputAspect::landscape].push_back(polishRect(t, {0.4, 0.2, 0.2, 0.6}, {0.4, 0.2, 0.2, 0.6}));
    rig.review(input);
    rig.polish();
    EXPECT_EQ(rig.summary(), "Moved 2 callout labels where they have room");
    for (const auto& c : rig.m().callouts()) EXPECT_EQ(c.side, ostrel::CalloutSide::left);
}

TEST(PolishText, CaptionsSwitchedOffNeitherCountForTypefacesNorMove) {
    for (const bool off : {false, true}) {
        PolishRig rig;
        auto a = polishTitle(0.3f, 0.15f, 0, 5), b = polishTitle(0.3f, 0.15f, 10, 5), odd = polishTitle(0.3f, 0.15f, 20, 5);
        a.font = b.font = "Avenir Next";
        odd.font = "Georgia";
        rig.m().setTitles({a, b, odd});
        auto captions = polishCaptions(ostrel::CaptionPosition::lowerThird, 0.02f);
        captions.style.font = "Menlo";
        rig.m().setCaptions(captions);
        rig.m().setOff(TrackLane::captions, off);
        rig.settle();
        rig.m().resetHistory();
        captions = rig.m().captions();
        rig.polish();
        EXPECT_EQ(rig.summary(), off ? "Nothing needed fixing"
                                     : "Set 1 title in the video's main typeface and made the captions larger")
            << off;
        EXPECT_EQ(rig.m().captions() == captions, off) << off;
    }
}

TEST(PolishText, ACalloutEndsAsItsTapHappens) {
    PolishRig rig;
    auto callout = ostrel::Callout::make("Tap", {0.3, 0.45, 0.4, 0.06}, 1, 8, ostrel::CalloutStyle::label);
    rig.m().setCallouts({callout});
    rig.settle();
    rig.m().resetHistory();
    ostrel::ReviewInput input(OutputAspect::landscape, ostrel::CardTiming(30));
    input.callouts = {callout};
    input.taps = {4};
    input.stills = std::vector<ostrel::ClosedRange>{{27, 30}};
    rig.review(input);
    rig.polish();
    EXPECT_EQ(rig.summary().rfind("Ended 1 callout as its tap happens", 0), 0u) << rig.summary();
    ASSERT_EQ(rig.m().callouts().size(), 1u);
    EXPECT_LT(rig.m().callouts()[0].end(), 9);
}

TEST(PolishText, HardToReadTitlesGetABacking) {
    PolishRig rig;
    const auto a = polishTitle(0.3f, 0.15f), b = polishTitle(0.7f, 0.85f);
    rig.m().setTitles({a, b});
    rig.settle();
    rig.m().resetHistory();
    rig.f().polish.ports.lowContrastTitles = [&](ostrel::CancelToken) { return polishIdsAnswer({b.id, a.id}); };
    rig.polish();
    EXPECT_EQ(rig.summary(), "Gave 2 titles a backing so they read over the screen");
    for (const auto& t : rig.m().titles()) EXPECT_NE(t.background, ostrel::TitleBackground::none);
}

TEST(PolishText, CaptionsMoveUpOrDownAndGrow) {
    struct Case {
        ostrel::CaptionPosition from;
        float size;
        ostrel::CaptionPosition to;
        std::string said;
    };
    using enum ostrel::CaptionPosition;
    const std::vector<Case> cases{{lowerThird, 0.02f, top, "Moved the captions up and made the captions larger"},
                                  {middle, 0.042f, lowerThird, "Moved the captions down"}};
    for (const auto& c : cases) {
        PolishRig rig;
        // Only the top band and the lower third fit; the middle does not.
        rig.f().review.measures.captionLayers = [from = c.from](const ostrel::CaptionTrack& track, ostrel::Size) {
            ostrel::OverlayLayer band;
            const auto p = track.style.position;
            const bool fits = p == top || (p == lowerThird && from == middle);
            band.y = fits ? ostrel::captionY(p) : 0.99f;
            band.size = 0.05f;
            return std::vector<ostrel::OverlayLayer>{band};
        };
        rig.m().setCaptions(polishCaptions(c.from, c.size));
        rig.settle();
        rig.m().resetHistory();
        rig.polish();
        EXPECT_EQ(rig.m().captions().style.position, c.to);
        EXPECT_EQ(rig.summary(), c.said);
    }
}

TEST(PolishText, LockedTitlesAreLeftAlone) {
    PolishRig rig;
    const std::vector<ostrel::Title> titles{polishTitle(0.98f, 0.5f, 0, 0.3)};
    rig.m().setTitles(titles);
    rig.m().setLocked(TrackLane::titles, true);
    rig.settle();
    rig.m().resetHistory();
    rig.polish();
    EXPECT_EQ(rig.m().titles(), titles);
    EXPECT_EQ(rig.summary(), "Nothing needed fixing");
}

}  // namespace
}  // namespace nimbalo::test

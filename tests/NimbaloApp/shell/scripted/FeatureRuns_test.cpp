// The posing, bake, feature-still, text, framing, ready-scene and key
// scenarios of scripted runs over a fake preview on virtual time: their
// lines, their pictures' order and what they leave in the window.
#include <gtest/gtest.h>

#include <QProperty>
#include <QString>
#include <QTemporaryDir>
#include <Qt>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../editing/EditingRig.h"
#include "RunRig.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/KeyTable.h"
#include "NimbaloApp/model/Selection.h"
#include "NimbaloApp/posing/CameraPosing.h"
#include "NimbaloApp/shell/scripted/KeyPosting.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/preview/PlaybackQuality.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo::ShotScript {
namespace feature_runs_test {
namespace {

using test::RunRig;

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The screen as the fake preview frames it: `height` tall at the move's
// second key's pan, so a move shows in the centre measured.
void frameTheScreen(RunRig& r, double height) {
    r.rig.preview->toFrame = [&r, height](double, float x, float y) -> std::optional<ostrel::Point> {
        const auto& shots = r.m().shots();
        const ostrel::CameraKeyframe key =
            shots.empty() || shots.back().keys.size() < 2 ? ostrel::CameraKeyframe{} : shots.back().keys[1];
        return ostrel::Point{0.3 + 0.4 * x + key.panX, 0.5 - height / 2 + height * y + key.panY};
    };
}

TEST(FeatureRuns, PoseDragsTurnRollAndHoldWithTheCanvasArithmetic) {
    for (const auto& [height, unit] : {std::pair{0.5, 0.5f}, std::pair{0.04, 0.7f}}) {
        RunRig r;
        frameTheScreen(r, height);
        r.run({{"NIMBALO_RUVI", "/clips/r.mov"}, {"NIMBALO_HOLD", "0"}});
        ASSERT_EQ(r.out.size(), 5u) << testing::PrintToString(r.out);
        EXPECT_TRUE(startsWith(r.out[0], "ruvi move: drag +0.100, +0.100 of the canvas -> device ")) << r.out[0];
        EXPECT_TRUE(startsWith(r.out[1], "ruvi turn: drag right -> Turn +24.0, left edge / right edge ")) << r.out[1];
        EXPECT_TRUE(startsWith(r.out[2], "ruvi roll: shift-drag right -> Roll +12.0, top of the screen ")) << r.out[2];
        EXPECT_TRUE(startsWith(r.out[3], "ruvi path: centre goes from ")) << r.out[3];
        EXPECT_EQ(r.out[4], "ruvi limits: device keeps 170.0, 80.0, 1.2; a camera move is held to 170.0, 80.0, 0.5");
        EXPECT_EQ(r.quits, 1);
        // The last drag is the first move again, from the same start key, at the measured unit.
        ostrel::CameraKeyframe start;
        start.at = 1.0;
        const auto& key = r.m().shots().back().keys[1];
        const auto want = CameraPosing::dragged(start, 0.1f, 0.1f, 1.0f, true, false, true, unit);
        EXPECT_FLOAT_EQ(key.panX, want.panX) << height;
        EXPECT_FLOAT_EQ(key.panY, want.panY) << height;
    }
}

TEST(FeatureRuns, PoseWithoutMappingOrMovePrintsWhatItCan) {
    RunRig r;
    r.run({{"NIMBALO_RUVI", "/clips/r.mov"}});
    // Unmapped points: zero measures, and no roll or path line.
    ASSERT_EQ(r.out.size(), 3u) << testing::PrintToString(r.out);
    EXPECT_EQ(r.out[0], "ruvi move: drag +0.100, +0.100 of the canvas -> device +0.000, +0.000 (expect about "
                        "+0.100, +0.100)");
    EXPECT_TRUE(startsWith(r.out[2], "ruvi limits: "));

    RunRig locked;
    locked.m().setLocked(ostrel::TrackLane::camera, true);
    locked.m().setLocked(ostrel::TrackLane::device, true);
    locked.run({{"NIMBALO_RUVI", "/clips/r.mov"}});
    EXPECT_TRUE(locked.out.empty()) << testing::PrintToString(locked.out);
    EXPECT_EQ(locked.failed, ShotRun::kFailedStatus);
    EXPECT_EQ(locked.quits, 0);
}

TEST(FeatureRuns, PixelsOffCountsColourMovesOfTwentyFiveOrMore) {
    const std::vector<uint8_t> base{10, 10, 10, 255, 10, 10, 10, 255, 10, 10, 10, 255, 10, 10, 10, 255};
    auto moved = [&](size_t byte, int by) {
        auto bytes = base;
        bytes[byte] = uint8_t(bytes[byte] + by);
        return bytes;
    };
    EXPECT_EQ(pixelsOff(base, base), "0.00%");
    EXPECT_EQ(pixelsOff(base, moved(0, 24)), "0.00%");
    EXPECT_EQ(pixelsOff(base, moved(6, 25)), "25.00%");
    EXPECT_EQ(pixelsOff(base, moved(3, -200)), "0.00%");  // alpha is not compared
    EXPECT_EQ(pixelsOff(base, {base.begin(), base.begin() + 8}), "n/a");
    EXPECT_EQ(pixelsOff({}, {}), "n/a");
}

TEST(FeatureRuns, BakeLinesForFivePresetsEachUndone) {
    RunRig r;
    ostrel::CameraShot baked = ostrel::CameraShot::deviceMove(0, 30);
    baked.kind = ostrel::CameraMoveKind::keyframes;
    for (double at : {0.25, 0.5, 0.75}) {
        ostrel::CameraKeyframe key;
        key.at = at;
        baked.keys.push_back(key);
    }
    r.rig.preview->bakes[30] = baked;
    r.run({{"NIMBALO_BAKE", "/clips/b.mov"}});
    const std::string keys = std::to_string(baked.keys.size());
    std::vector<std::string> want;
    for (const char* preset : {"rollUp", "doubleFlip", "grandEntrance", "tiltSlide", "spinReveal"})
        want.push_back(std::string("bake ") + preset + ": keys " + keys +
                       ", motion now static: true, selected: true, pixels off: [\"n/a\", \"n/a\", \"n/a\", \"n/a\", "
                       "\"n/a\"], undo -> " + preset + " shots 0");
    EXPECT_EQ(r.out, want);
    EXPECT_EQ(r.quits, 1);
    // The tilt pass turned the device; the last pass did not.
    EXPECT_FLOAT_EQ(r.m().style().deviceYawDeg, 0);
}

// On a loaded machine: frames come late, and the recording's background
// reaches the preview seconds after it opened (a renderer made for it on a
// busy worker), the preview drawing nothing new meanwhile. Every frame the
// check compares is of the state it names, so each reads 0.00%.
TEST(FeatureRuns, BakeComparesFramesOfTheStatesItNamesOnALoadedMachine) {
    RunRig r;
    ostrel::CameraShot baked = ostrel::CameraShot::deviceMove(0, 30);
    baked.kind = ostrel::CameraMoveKind::keyframes;
    baked.keys.push_back(ostrel::CameraKeyframe{});
    r.rig.preview->bakes[30] = baked;
    bool landed = false;  // the background is in the renderer
    test::SlowFrames frames(*r.rig.preview, r.rig.clock, [&r, &landed] {
        return int(std::lround(r.rig.preview->time() * 100)) + (landed ? 1000 : 0);
    });
    frames.lag = 0.2;
    frames.frameTime = [] { return 0.3; };
    frames.workPending = true;
    r.rig.clock.after(5, [&] {
        landed = true;
        frames.workPending = false;
    });
    r.run({{"NIMBALO_BAKE", "/clips/b.mov"}}, 400);
    ASSERT_EQ(r.out.size(), 5u) << testing::PrintToString(r.out);
    for (const std::string& line : r.out)
        EXPECT_NE(line.find("pixels off: [\"0.00%\", \"0.00%\", \"0.00%\", \"0.00%\", \"0.00%\"]"), std::string::npos)
            << line;
    EXPECT_EQ(r.quits, 1);
}

// A bake that makes nothing reads so: no keys, the preset still on, nothing selected.
TEST(FeatureRuns, BakeThatMakesNoMovePrintsTheFailingForm) {
    RunRig r;
    r.run({{"NIMBALO_BAKE", "/clips/b.mov"}});
    ASSERT_EQ(r.out.size(), 5u) << testing::PrintToString(r.out);
    EXPECT_EQ(r.out[0].rfind("bake rollUp: keys 0, motion now static: false, selected: false, ", 0), 0u) << r.out[0];
}

TEST(FeatureRuns, FeatureStillsInOrderWithTimingAndTheReopenedProject) {
    RunRig r;
    QTemporaryDir temp;
    r.rig.preview->durationValue = 2;
    r.rig.preview->trimEndValue = 2;
    ShotPorts ports = r.ports();
    ports.tempFolder = temp.path().toStdString();
    r.scope.keep(runIfRequested(r.rig.f(), ShotEnv{{{"NIMBALO_SHOTS", "/nowhere/shots"}, {"NIMBALO_FEATURES", "/clips/f.mov"}}},
                                std::move(ports)));
    r.rig.clock.advance(200);
    const std::vector<std::string> stills{
        "f01-default-soft", "f02-studio-strips", "f02-studio-ring", "f02-studio-rim", "f02-studio-bright",
        "f02-studio-halo", "f03-dark-rim-screenlight-bloom", "f04-lens-blur", "f05-spin-no-blur",
        "f06-spin-motion-blur", "f07-flip-before-cut", "f08-flip-after-cut", "f09-push-after-cut",
        "f10-device-move-mid", "f11-device-move-end"};
    std::vector<std::string> want;
    for (const auto& name : stills) {
        want.push_back("shot " + name);
        if (name == "f06-spin-motion-blur") {
            want.push_back("preview motion blur 0%: 0.0 ms/frame, 0.0 fps");
            want.push_back("preview motion blur 50%: 0.0 ms/frame, 0.0 fps");
        }
    }
    want.push_back("reopened equal: true, transition push, device moves 1, studio soft");
    EXPECT_EQ(r.out, want);
    EXPECT_TRUE(r.err.empty()) << testing::PrintToString(r.err);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(temp.path().toStdString()) / "features.nimbalo"));
    EXPECT_EQ(r.surface->appearances, std::vector<bool>{true});
    // A 2 s recording: stills at 1.8 s, the cut at 1 s.
    const auto& seeks = r.rig.preview->seeks;
    for (double t : {1.8, 0.8, 1.15, 1.2})
        EXPECT_NE(std::find_if(seeks.begin(), seeks.end(), [t](double s) { return std::abs(s - t) < 1e-9; }),
                  seeks.end())
            << t;
    EXPECT_EQ(r.quits, 1);
}

// Plays the feature stills to their end; answers the run's timing lines.
std::vector<std::string> timingLines(RunRig& r) {
    QTemporaryDir temp;
    ShotPorts ports = r.ports();
    ports.tempFolder = temp.path().toStdString();
    r.scope.keep(runIfRequested(
        r.rig.f(), ShotEnv{{{"NIMBALO_SHOTS", "/nowhere/shots"}, {"NIMBALO_FEATURES", "/clips/f.mov"}}}, std::move(ports)));
    r.rig.clock.advance(400);
    std::vector<std::string> timings;
    for (const auto& line : r.out)
        if (startsWith(line, "preview motion blur ")) timings.push_back(line);
    return timings;
}

// A playback's first frames draw slowly, before the preview settled on its
// level; the first timed playback also carries the preview's start-up work
// (what playing draws with being made) for as long as a loaded machine
// takes: the timing lines read playback once all that is behind it.
TEST(FeatureRuns, TimingLinesMeasurePlaybackOnceItSettled) {
    struct Case {
        const char* name;
        double startUp;  // seconds the first timed playback prepares, drawing slowly
    };
    for (const Case c : {Case{"each playback's first second", 0}, Case{"start-up work for 4 s", 4},
                         Case{"start-up work for 12 s", 12}}) {
        SCOPED_TRACE(c.name);
        RunRig r;
        r.rig.preview->durationValue = 2;
        r.rig.preview->trimEndValue = 2;
        double playedAt = -100;
        bool timing = false;  // the stills are done: the timed playbacks begin
        const QPropertyNotifier started = r.rig.preview->playing.addNotifier([&] {
            if (!r.rig.preview->playing) return;
            playedAt = r.rig.clock.now();
            if (timing || std::find(r.out.begin(), r.out.end(), "shot f06-spin-motion-blur") == r.out.end()) return;
            timing = true;
            if (c.startUp <= 0) return;
            r.rig.preview->preparingPlaybackValue = true;
            r.rig.clock.after(c.startUp, [&r] { r.rig.preview->preparingPlaybackValue = false; });
        });
        test::SlowFrames frames(*r.rig.preview, r.rig.clock,
                                [&r] { return int(std::floor(r.rig.preview->time() * 10)); });
        frames.frameTime = [&] {
            return r.rig.clock.now() - playedAt < 1 || r.rig.preview->preparingPlaybackValue ? 0.25 : 0.05;
        };
        const std::vector<std::string> timings = timingLines(r);
        ASSERT_EQ(r.quits, 1);
        ASSERT_TRUE(timing);
        ASSERT_EQ(timings.size(), 2u) << testing::PrintToString(r.out);
        for (const auto& line : timings) {
            const size_t fps = line.find("ms/frame, ");
            ASSERT_NE(fps, std::string::npos) << line;
            EXPECT_NE(line.find(": 50.0 ms/frame, "), std::string::npos) << line;
            EXPECT_NEAR(std::stod(line.substr(fps + 10)), 20, 1) << line;
        }
    }
}

// Each frame waits a while before it begins (a loaded machine's other work)
// and a heavier look's frames take longer: both figures of a line are of the
// same frames, so they agree and rank the looks by cost. A blurred frame
// costs more only while the device moves, and only at a level that draws its
// sub-frames: a busy preview steps down to one, and at full speed its slow
// frames soon leave the spin behind. The looks are timed held at such a level
// and slowly enough that every timed frame is of the spin. Another job on the
// device holding a frame back for seconds now and then moves neither line.
TEST(FeatureRuns, TimingLinesAgreeAndRankTheLooksByTheirWork) {
    const auto& presets = ostrel::motionPresets();
    const double settled = std::find_if(presets.begin(), presets.end(), [](const ostrel::MotionPresetInfo& i) {
                               return i.preset == ostrel::MotionPreset::spinReveal;
                           })->settledTime;
    struct Case {
        const char* name;
        bool dropsSubFrames;  // unless held at a level that draws them
        bool settles;         // the spin ends `settled` seconds of playhead after the start
        int stallEvery;       // frames, one of them held back 2 s; 0: none
    };
    for (const Case c : {Case{"every sub-frame drawn", false, false, 0}, Case{"a busy preview's ladder", true, false, 0},
                         Case{"the spin settling", false, true, 0}, Case{"a stall now and then", false, false, 5}}) {
        SCOPED_TRACE(c.name);
        RunRig r;
        r.rig.preview->durationValue = 2;
        r.rig.preview->trimEndValue = 2;
        double playedAt = 0;
        const QPropertyNotifier started = r.rig.preview->playing.addNotifier([&] {
            if (r.rig.preview->playing) playedAt = r.rig.clock.now();
        });
        test::SlowFrames frames(*r.rig.preview, r.rig.clock,
                                [&r] { return int(std::floor(r.rig.preview->time() * 10)); });
        frames.lag = 0.05;
        bool drewHeld = false;
        int drawn = 0;
        frames.frameTime = [&] {
            const double stall = c.stallEvery > 0 && ++drawn % c.stallEvery == 0 ? 2 : 0;
            const std::optional<size_t> held = r.rig.preview->heldLevel;
            drewHeld = drewHeld || held.has_value();
            const bool subFrames = !c.dropsSubFrames || (held && ostrel::PlaybackQuality::kLevels[*held].samples > 1);
            const double playhead = (r.rig.clock.now() - playedAt) * r.rig.preview->rateValue;
            const bool moving = !c.settles || playhead < settled;
            return stall + (r.m().style().motionBlur > 0 && subFrames && moving ? 0.15 : 0.05);
        };
        const std::vector<std::string> timings = timingLines(r);
        ASSERT_EQ(r.quits, 1);
        EXPECT_EQ(timings, (std::vector<std::string>{"preview motion blur 0%: 100.0 ms/frame, 10.0 fps",
                                                     "preview motion blur 50%: 200.0 ms/frame, 5.0 fps"}));
        EXPECT_TRUE(drewHeld);
        EXPECT_FALSE(r.rig.preview->heldLevel.has_value()) << "let go once timed";
        EXPECT_EQ(r.rig.preview->rateValue, 1.0f) << "back to its speed";
    }
}

TEST(FeatureRuns, TextGalleryPicturesEachAnimationThenTheClosingCard) {
    RunRig r;
    r.rig.preview->trimStartValue = 1;
    r.run({{"NIMBALO_TEXT", "/clips/t.mov"}}, 200);
    std::vector<std::string> want;
    for (const char* name : {"t-cascade", "t-typewriter", "t-ascend", "t-wave", "t-tracking", "t-words", "t-stack",
                             "t-weave", "t-swing", "t-streak", "t-flip", "t-tumble", "t-twirl", "t-shuffle",
                             "t-scatter", "t-rain", "t-bounce", "t-punch", "t-words-pill", "c-logo-orbit",
                             "c-logo-swoop", "c-logoTop", "c-logoLeft", "c-logoRight", "c-textOnly"})
        want.push_back(std::string("shot ") + name);
    EXPECT_EQ(r.out, want);
    ASSERT_GE(r.rig.preview->seeks.size(), 25u);
    // Gallery times count from the trim start.
    EXPECT_DOUBLE_EQ(r.rig.preview->seeks[r.rig.preview->seeks.size() - 25], 1.75);
    EXPECT_TRUE(r.m().titles().empty());
    EXPECT_TRUE(r.m().cards().outro);
    EXPECT_EQ(r.m().cards().name, "Northwind");
    EXPECT_EQ(r.m().cards().layout, ostrel::CardLayout::textOnly);
    EXPECT_EQ(r.quits, 1);
}

TEST(FeatureRuns, TitleBarStillLengthLineBeforeReady) {
    RunRig r;
    // The fake's reload keeps the lengths it is given: those of a picture held 3 s.
    r.rig.preview->still = true;
    r.rig.preview->durationValue = 3;
    r.rig.preview->trimEndValue = 3;
    r.run({{"NIMBALO_TITLEBAR", "/clips/t.png"}, {"NIMBALO_STILL_LEN", "3"}});
    EXPECT_EQ(r.out, (std::vector<std::string>{"still length: 3.0, trim 0.0-3.0", "titlebar ready"}));
    EXPECT_EQ(r.quits, 0);
    EXPECT_FALSE(r.failed);
    ASSERT_EQ(r.m().titles().size(), 1u);
    EXPECT_DOUBLE_EQ(r.m().titles()[0].start, 1.5);
    EXPECT_DOUBLE_EQ(r.rig.preview->time(), 2.5);
    EXPECT_DOUBLE_EQ(r.rig.preview->stillDurationValue, 3);
}

TEST(FeatureRuns, TitleBarStillLengthPastItsRangeFailsTheRunWithASentence) {
    for (const char* length : {"1e300", "1e12", "3600", "0.1"}) {
        RunRig r;
        r.rig.preview->still = true;
        r.rig.preview->durationValue = 3;
        r.run({{"NIMBALO_TITLEBAR", "/clips/t.png"}, {"NIMBALO_STILL_LEN", length}});
        EXPECT_TRUE(r.failed) << length;
        ASSERT_EQ(r.err.size(), 1u) << length;
        EXPECT_EQ(r.err[0], "NIMBALO_STILL_LEN is \"" + std::string(length) +
                                "\", but it takes a number of seconds from 0.5 to 60.");
        EXPECT_DOUBLE_EQ(r.rig.preview->durationValue, 3) << length;
        EXPECT_EQ(std::count(r.rig.preview->log.begin(), r.rig.preview->log.end(), "setStillDuration"), 0) << length;
    }
}

TEST(FeatureRuns, PolishSceneSelectsWhatItMadeAndStaysOpen) {
    RunRig r;
    ostrel::CameraShot baked = ostrel::CameraShot::deviceMove(0, 30);
    baked.kind = ostrel::CameraMoveKind::keyframes;
    for (int i = 0; i < 5; ++i) {
        ostrel::CameraKeyframe key;
        key.at = i * 0.25;
        baked.keys.push_back(key);
    }
    r.rig.preview->bakes[30] = baked;
    r.rig.preview->playing = true;  // the recording's playback, begun as it opened
    r.run({{"NIMBALO_POLISH", "/clips/p.mov"}});
    EXPECT_EQ(r.out, std::vector<std::string>{"polish ready"});
    EXPECT_EQ(r.quits, 0);
    EXPECT_FALSE(r.rig.preview->playing);
    AppModel& m = r.m();
    ASSERT_EQ(m.titles().size(), 2u);
    ASSERT_EQ(m.shots().size(), 2u);
    EXPECT_EQ(m.allSelected(), (AppModel::Selections{Selection::title(m.titles()[1].id),
                                                     Selection::shot(m.shots()[0].id),
                                                     Selection::shot(m.shots()[1].id)}));
    EXPECT_EQ(m.selection(), Selection::title(m.titles()[1].id));
    EXPECT_EQ(m.window().selectedKeyframe(), m.shots().back().keys[3].id);
    ASSERT_EQ(m.censors().size(), 1u);
    EXPECT_EQ(m.censors()[0].label, "Email");
    EXPECT_DOUBLE_EQ(m.censors()[0].start, 6);
    EXPECT_DOUBLE_EQ(m.censors()[0].end, 9);
    EXPECT_EQ(m.window().timelineNotice(),
              "A screenshot has nothing to split. Split works on recordings and on audio clips.");
    EXPECT_DOUBLE_EQ(r.rig.preview->time(), 3);
}

TEST(FeatureRuns, PolishSceneWithoutABakeSelectsWhatThereIsAndNoKeyframe) {
    RunRig r;
    r.run({{"NIMBALO_POLISH", "/clips/p.mov"}});
    EXPECT_EQ(r.out, std::vector<std::string>{"polish ready"});
    AppModel& m = r.m();
    ASSERT_EQ(m.shots().size(), 1u);
    EXPECT_EQ(m.allSelected(),
              (AppModel::Selections{Selection::title(m.titles()[1].id), Selection::shot(m.shots()[0].id)}));
    EXPECT_EQ(m.window().selectedKeyframe(), std::nullopt);
}

TEST(FeatureRuns, FramingsLineEachPlacementThenTheListedSizes) {
    const std::map<std::string, float> lastSize{{"0.9,,1.2", 1.2f}, {"0.9, 1.2", 0.9f}, {"1", 1.0f}};
    for (const auto& [sizes, last] : lastSize) {
        RunRig r;
        r.run({{"NIMBALO_FRAMINGS", "/clips/f.mov"}, {"NIMBALO_OUT", "/nowhere/out"}, {"NIMBALO_SIZES", sizes}});
        ASSERT_EQ(r.out.size(), 10u) << testing::PrintToString(r.out);
        const std::vector<std::string> names{"center", "left",   "right",     "low",        "peekUp",
                                             "peekDown", "corner", "towerLeft", "towerRight", "split"};
        for (size_t i = 0; i < names.size(); ++i) EXPECT_TRUE(startsWith(r.out[i], "framing " + names[i] + ": size "));
        EXPECT_EQ(r.out[4], "framing peekUp: size 1.45");
        EXPECT_EQ(r.out[5], "framing peekDown: size 1.45");
        EXPECT_FLOAT_EQ(r.m().style().deviceScale, last) << sizes;
        EXPECT_EQ(r.m().aspect(), ostrel::OutputAspect::landscape);
        EXPECT_EQ(r.quits, 1);
    }
}

// A size at or below 0 would draw the smallest device under a name of its
// own: the run refuses it before the first picture.
TEST(FeatureRuns, FramingsRefuseSizesNoDeviceCanBe) {
    const std::map<std::string, std::string> refused{
        {"0.9,-1,1.2,0", "NIMBALO_SIZES holds -1, 0, which no device can be: a size is a number above 0."},
        {"1e39", "NIMBALO_SIZES holds 1e39, which no device can be: a size is a number above 0."},
    };
    for (const auto& [sizes, error] : refused) {
        RunRig r;
        r.run({{"NIMBALO_FRAMINGS", "/clips/f.mov"}, {"NIMBALO_OUT", "/nowhere/out"}, {"NIMBALO_SIZES", sizes}});
        EXPECT_TRUE(r.out.empty()) << testing::PrintToString(r.out);
        EXPECT_EQ(r.err, std::vector<std::string>{error}) << sizes;
        EXPECT_TRUE(r.failed) << sizes;
    }
}

// A window whose keys go to the catalogue's key handler as the project window's filter hands them.
struct KeyWindow final : ShotSurface, KeyPosting {
    Features* features = nullptr;
    Responder focused = Responder::none;
    std::vector<std::string> saved;
    void placeMainWindow() override {}
    bool writeSnapshot(const std::filesystem::path& file) override {
        saved.push_back(file.filename().string());
        return true;
    }
    void setAppearance(bool) override {}
    void scrollInspector(double) override {}
    bool postKey(int qtKey, bool shift, const QString& text) override {
        const KeyPress press = KeyTable::fromQt(qtKey, shift ? Qt::ShiftModifier : Qt::NoModifier, text);
        Commands::handleKey(*features, press, KeyFocus{true, false, focused});
        return true;
    }
    void clearFocus() override {}
};

TEST(FeatureRuns, KeysStepTrimAndPlayThenTheStageShots) {
    for (const Responder focused : {Responder::none, Responder::text}) {
        RunRig r;
        // The first pass's scan runs until the cancel; the second's is over by then.
        nimbalo::test::HeldScanner scanner;
        if (focused == Responder::none) r.rig.f().scans.ports().privacyScanner = &scanner;
        auto window = std::make_shared<KeyWindow>();
        window->features = &r.rig.f();
        window->focused = focused;
        ShotPorts ports = r.ports();
        ports.surface = window;
        r.scope.keep(runIfRequested(r.rig.f(), ShotEnv{{{"NIMBALO_SHOTS", "/nowhere/shots"}, {"NIMBALO_KEYS", "/k.mov"}}},
                                    std::move(ports)));
        r.rig.clock.advance(60);
        const std::vector<std::string> moved{"after 3x right: 2.100 (expect 2.100)",
                                             "after shift-right: 3.100 (expect 3.100)", "after I: trim starts 3.100",
                                             "after space: playing true", "after K: playing false"};
        const std::vector<std::string> still{"after 3x right: 2.000 (expect 2.100)",
                                             "after shift-right: 2.000 (expect 3.100)", "after I: trim starts 0.000",
                                             "after space: playing false", "after K: playing false"};
        std::vector<std::string> want = focused == Responder::none ? moved : still;
        want.push_back("shot 28-stage-safezones-activity");
        want.push_back(focused == Responder::none
                           ? "after cancel: scanning false, activity none"
                           : "after cancel: scanning false, activity none, nothing was running to cancel");
        want.push_back("shot 29-stage-dark");
        EXPECT_EQ(r.out, want);
        EXPECT_EQ(window->saved, (std::vector<std::string>{"28-stage-safezones-activity.png", "29-stage-dark.png"}));
        EXPECT_EQ(r.m().aspect(), ostrel::OutputAspect::portrait);
        EXPECT_TRUE(r.m().window().showSafeZones());
        // Keys that never reached the window leave the step lines failing: the run plays on, then fails naming them.
        if (focused == Responder::none) {
            EXPECT_EQ(r.quits, 1);
            EXPECT_FALSE(r.failed);
        } else {
            EXPECT_EQ(r.failed, ShotRun::kFailedStatus);
            ASSERT_FALSE(r.err.empty());
            EXPECT_EQ(r.err.back(), "2 check lines failed: \"" + still[0] + "\"; \"" + still[1] + "\"");
        }
    }
}

}  // namespace
}  // namespace feature_runs_test
}  // namespace nimbalo::ShotScript

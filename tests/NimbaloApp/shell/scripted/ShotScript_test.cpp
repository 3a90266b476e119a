// Scripted runs over a fake preview on virtual time: the activation, the
// dispatch's first steps, the common steps, the default run's order and
// bounds, the suggestion scenario's counts and the project's save and reopen.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../../editing/EditingRig.h"
#include "RunRig.h"
#include "support/TextFiles.h"
#include "NimbaloApp/editing/inspection/Inspection.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/Look.h"
#include "NimbaloApp/model/PresetLibrary.h"
#include "NimbaloApp/shell/scripted/ScriptedPrompter.h"

namespace nimbalo::ShotScript {
namespace shot_script_test {
namespace {

using test::FakeSurface;
using test::RunRig;

TEST(ShotScript, NothingWithoutShots) {
    RunRig r;
    r.scope.keep(runIfRequested(r.rig.f(), ShotEnv{{{"NIMBALO_INPUT", "a.mov"}}}, r.ports()));
    r.rig.clock.advance(10);
    EXPECT_EQ(r.surface->placed, 0);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.quits, 0);
    EXPECT_EQ(r.rig.f().scans.directsOnOpen(), std::nullopt);
}

TEST(ShotScript, ProjectRowBuildsItsProjectThenWaitsForItsScenario) {
    RunRig r;
    r.run({{"NIMBALO_PROJECT", "/clips/p.mov"}, {"NIMBALO_OUT", "/out/p.kestrune"}}, 0.5);
    EXPECT_EQ(r.surface->placed, 1);
    EXPECT_EQ(r.rig.f().scans.directsOnOpen(), false);
    // Nothing before the run's first second.
    EXPECT_TRUE(r.opened.empty());
    r.rig.clock.advance(1);
    EXPECT_EQ(r.opened, std::vector<std::string>{"/clips/p.mov"});
    AppModel& m = r.m();
    EXPECT_EQ(m.motion(), ostrel::MotionPreset::spinReveal);
    const auto& looks = Look::all();
    const auto mirror = std::find_if(looks.begin(), looks.end(), [](const Look& l) { return l.name == "Mirror"; });
    ASSERT_NE(mirror, looks.end());
    EXPECT_TRUE(r.rig.f().inspection.isCurrent(*mirror));
    ASSERT_FALSE(m.titles().empty());
    EXPECT_EQ(m.titles().back().text, "Saved title");
    EXPECT_DOUBLE_EQ(m.titles().back().start, 2);
    ASSERT_FALSE(m.shots().empty());
    EXPECT_EQ(m.shots().back().kind, ostrel::CameraMoveKind::orbit);
    EXPECT_DOUBLE_EQ(m.shots().back().start, 6);
    ASSERT_FALSE(m.censors().empty());
    EXPECT_EQ(m.censors().back().label, "Area");
    EXPECT_EQ(m.censors().back().rect, (std::vector<float>{0.1f, 0.2f, 0.4f, 0.05f}));
    EXPECT_DOUBLE_EQ(m.censors().back().start, 1);
    EXPECT_DOUBLE_EQ(m.censors().back().end, 4);
    EXPECT_FLOAT_EQ(m.audio().musicVolume, 0.42f);
    ASSERT_TRUE(m.edits());
    ASSERT_EQ(m.edits()->starts().size(), 2u);
    EXPECT_NEAR(m.edits()->starts()[1], 8, 1e-6);
}

// A folder of one file: a place no project save may take.
struct PlainFolder {
    QTemporaryDir dir;
    std::filesystem::path path() const { return std::filesystem::path(dir.path().toStdString()) / "notes"; }
    PlainFolder() {
        std::filesystem::create_directories(path());
        std::ofstream(path() / "keep.txt") << "mine";
    }
};

TEST(ShotScript, ProjectSavedChangedAndReopenedLinesWithTheirDifference) {
    RunRig r;
    QTemporaryDir dir;
    const std::filesystem::path out = std::filesystem::path(dir.path().toStdString()) / "out.kestrune";
    r.run({{"NIMBALO_PROJECT", "/clips/p.mov"}, {"NIMBALO_OUT", out.string()}, {"NIMBALO_INPUT", "/clips/q.mov"}});
    EXPECT_TRUE(std::filesystem::exists(out / "Project.json"));
    // The fake opening leaves the changed project in the window, so the states differ in their style alone.
    EXPECT_EQ(r.opened, (std::vector<std::string>{"/clips/p.mov", "/clips/q.mov", out.string()}));
    ASSERT_EQ(r.out.size(), 5u) << testing::PrintToString(r.out);
    EXPECT_EQ(r.out[0], "saved: edited=false, title 'out'");
    EXPECT_EQ(r.out[1], "after a change: edited=true");
    EXPECT_EQ(r.out[2], "recordings from the package: false, Media: []");
    EXPECT_EQ(r.out[3].rfind("reopened equal: false, trim 1.50-12.00, clips 2, title 'Saved title', edited=true, undo '", 0),
              0u) << r.out[3];
    EXPECT_EQ(r.out[4], "diff: motion true style false bg true c1 true titles true shots true censors true audio true "
                        "edits true touches true cards true");
    EXPECT_EQ(r.quits, 1);
    EXPECT_TRUE(r.err.empty()) << testing::PrintToString(r.err);
}

TEST(ShotScript, ProjectSaveRefusesAPlainFolderAndLeavesIt) {
    RunRig r;
    PlainFolder folder;
    r.run({{"NIMBALO_PROJECT", "/clips/p.mov"}, {"NIMBALO_OUT", folder.path().string()}});
    ASSERT_EQ(r.err.size(), 1u);
    EXPECT_EQ(r.err[0].rfind("not saving the project to " + folder.path().string() + ": ", 0), 0u) << r.err[0];
    EXPECT_TRUE(r.out.empty()) << testing::PrintToString(r.out);
    EXPECT_EQ(slurp(folder.path() / "keep.txt"), "mine");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Project.json"));
    EXPECT_EQ(r.failed, ShotRun::kFailedStatus);
    EXPECT_EQ(r.quits, 0);
}

// The presets file the whole process reads and writes, put back afterwards.
struct PresetsFile {
    QTemporaryDir dir;
    std::optional<std::string> before;
    std::filesystem::path path() const { return std::filesystem::path(dir.path().toStdString()) / "Presets.json"; }
    PresetsFile() {
        if (const char* was = std::getenv("NIMBALO_PRESETS_FILE")) before = was;
        ::setenv("NIMBALO_PRESETS_FILE", path().c_str(), 1);
    }
    ~PresetsFile() {
        if (before)
            ::setenv("NIMBALO_PRESETS_FILE", before->c_str(), 1);
        else
            ::unsetenv("NIMBALO_PRESETS_FILE");
    }
};

TEST(ShotScript, PresetsComeBackWholeAndASecondRunAppliesTheOlder) {
    PresetsFile presets;
    const std::vector<std::string> back{"look back: true (studio rim, bloom 0.3, bg gradient)",
                                        "motion back: true, moves 1/1", "shot p-tray"};
    for (const char* library : {"library: [\"Night\"] [\"Float with 1 move\"]",
                                "library: [\"Night\", \"Night\"] [\"Float with 1 move\", \"Float with 1 move\"]"}) {
        RunRig r;
        Defaults settings{presets.dir.path().toStdString() + "/settings.json"};
        AppWide app{settings, PresetLibrary::load()};
        r.appWide = &app;
        r.run({{"NIMBALO_PRESETS", "/clips/p.mov"}});
        std::vector<std::string> lines{library};
        lines.insert(lines.end(), back.begin(), back.end());
        EXPECT_EQ(r.out, lines);
        EXPECT_EQ(r.surface->saved, std::vector<std::string>{"p-tray.png"});
        EXPECT_EQ(r.surface->appearances, std::vector<bool>{true});
        EXPECT_EQ(r.quits, 1);
    }
}

TEST(ShotScript, SiteStepsPictureTheThreeModesAtOneMomentWithTheHeadlineOverTheMovie) {
    RunRig r;
    r.run({{"NIMBALO_SITE_STEPS", "/clips/s.mov"}, {"NIMBALO_HEADLINE", ""}});
    EXPECT_EQ(r.out, (std::vector<std::string>{"shot step-style", "shot step-motion", "shot step-share"}));
    EXPECT_EQ(r.surface->saved, (std::vector<std::string>{"step-style.png", "step-motion.png", "step-share.png"}));
    EXPECT_EQ(r.quits, 1);
    AppModel& m = r.m();
    EXPECT_DOUBLE_EQ(r.rig.preview->time(), 3.45);
    EXPECT_EQ(m.window().mode(), AppMode::share);
    // The template's ending copy stays as it came; only the first title is the headline.
    ASSERT_FALSE(m.titles().empty());
    EXPECT_EQ(m.titles().front().text, "");
    EXPECT_TRUE(std::none_of(m.titles().begin(), m.titles().end(),
                             [](const ostrel::Title& t) { return t.text == "A second line about it"; }));
    EXPECT_DOUBLE_EQ(m.titles().front().start, 0.2);
    EXPECT_DOUBLE_EQ(m.titles().front().duration, std::max(6.0, m.outputLength() - 0.4));
    EXPECT_TRUE(std::none_of(m.shots().begin(), m.shots().end(),
                             [](const ostrel::CameraShot& s) { return s.target == ostrel::ShotTarget::camera; }));
    EXPECT_EQ(r.rig.f().exports.batchPresets(), (std::set<std::string>{"youtube-4k", "web-1080", "reels"}));
}

TEST(ShotScript, TitleBarRowLeavesTheEditorRunning) {
    RunRig r;
    r.run({{"NIMBALO_TITLEBAR", "/clips/t.mov"}, {"NIMBALO_TITLE_TWO", ""}});
    EXPECT_EQ(r.out, std::vector<std::string>{"titlebar ready"});
    EXPECT_EQ(r.quits, 0);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.m().window().mode(), AppMode::edit);
    ASSERT_FALSE(r.m().titles().empty());
    EXPECT_EQ(r.m().titles().back().text, "Ship demos\nin minutes");
    EXPECT_FLOAT_EQ(r.m().titles().back().size, 0.06f);
    EXPECT_DOUBLE_EQ(r.rig.preview->time(), r.rig.preview->trimStart() + 2.5);
    EXPECT_TRUE(r.surface->appearances.empty());
}

TEST(ShotScript, AspectByCaseNameOnly) {
    for (auto [value, aspect] : {std::pair{"portrait", ostrel::OutputAspect::portrait},
                                 std::pair{"9:16", ostrel::OutputAspect::landscape}}) {
        RunRig r;
        r.run({{"NIMBALO_TEMPLATES", "/clips/t.mov"}, {"NIMBALO_OUT", "/out"}, {"NIMBALO_ASPECT", value}}, 3);
        EXPECT_EQ(r.m().aspect(), aspect) << value;
        // A shape by any other name is refused before the run begins.
        EXPECT_EQ(r.failed.has_value(), aspect == ostrel::OutputAspect::landscape) << value;
        EXPECT_EQ(r.rig.f().scans.directsOnOpen(), true);
    }
}

TEST(ShotScript, DefaultRunWithoutInputTakesTheEmptyWindowTwice) {
    RunRig r;
    r.run({});
    EXPECT_EQ(r.surface->saved, (std::vector<std::string>{"01-empty-light.png", "02-empty-dark.png"}));
    EXPECT_EQ(r.out, (std::vector<std::string>{"shot 01-empty-light", "shot 02-empty-dark"}));
    EXPECT_EQ(r.surface->appearances, (std::vector<bool>{false, true}));
    EXPECT_EQ(r.quits, 1);
}

TEST(ShotScript, DefaultRunGivesUpOnARecordingThatNeverLoads) {
    RunRig r;
    r.rig.preview->durationValue = 0;
    r.run({{"NIMBALO_INPUT", "/missing.mov"}}, 30);
    EXPECT_EQ(r.quits, 0);
    EXPECT_FALSE(r.failed);
    r.rig.clock.advance(60);
    EXPECT_EQ(r.out.back(), "timed out: opening /missing.mov");
    EXPECT_EQ(r.failed, ShotRun::kFailedStatus);
    EXPECT_EQ(r.quits, 0);
}

// A run that cannot do its scenario ends at once, its reason on standard
// error, with a failed status rather than a quit.
TEST(ShotScript, RunsThatCannotDoTheirScenarioFailAtOnce) {
    QTemporaryDir dir;
    const std::filesystem::path folder(dir.path().toStdString());
    std::ofstream(folder / "plain.txt") << "mine";
    std::ofstream(folder / "taken.kestrune") << "mine";
    struct Case {
        std::string name;
        std::map<std::string, std::string> vars;
        std::string reason;  // how standard error's last line begins
    };
    const std::vector<Case> cases{
        {"missing recording", {{"NIMBALO_BAKE", (folder / "gone.mov").string()}},
         "couldn't open " + (folder / "gone.mov").string() + ": "},
        {"a file as the project's place",
         {{"NIMBALO_PROJECT", "/clips/p.mov"}, {"NIMBALO_OUT", (folder / "taken.kestrune").string()}},
         "not saving the project to " + (folder / "taken.kestrune").string() + ": "},
        {"a project's place named as no project",
         {{"NIMBALO_PROJECT", "/clips/p.mov"}, {"NIMBALO_OUT", (folder / "out").string()}},
         "not saving the project to " + (folder / "out").string() + ": a project's name ends in .kestrune"},
        {"a file as the framings' folder",
         {{"NIMBALO_FRAMINGS", "/clips/p.mov"}, {"NIMBALO_OUT", (folder / "plain.txt").string()}},
         "couldn't make the folder " + (folder / "plain.txt").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunRig r;
        r.ownOpening = c.vars.begin()->second.find("gone") != std::string::npos;
        ScriptedPrompter answering([](const std::string&) {});
        r.m().setPrompter(&answering);
        r.run(c.vars, 4);
        EXPECT_EQ(r.failed, ShotRun::kFailedStatus);
        EXPECT_EQ(r.quits, 0);
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.back().rfind(c.reason, 0), 0u) << r.err.back();
    }
}

TEST(ShotScript, DefaultRunShotsInTheirOrderUpToAnExportThatNeverEnds) {
    RunRig r;
    r.run({{"NIMBALO_INPUT", "/clips/a.mov"}});
    const std::vector<std::string> order{"01-empty-light.png", "02-empty-dark.png",   "03-loaded-light.png",
                                         "04-loaded-dark-blur.png", "05-portrait.png", "13-reflection.png",
                                         "14-flat-dark.png",   "06-export-sheet.png"};
    EXPECT_EQ(r.surface->saved, order);
    EXPECT_EQ(r.rig.f().exports.quality(), ostrel::OutputPreset::hd1080);
    EXPECT_EQ(r.rig.f().exports.exportURL(), std::filesystem::path("/nowhere/nimbalo-shot.mp4"));
    // No exporter answers here: the wait for its progress gives up after 900 s.
    EXPECT_EQ(r.quits, 0);
    r.rig.clock.advance(900);
    EXPECT_EQ(r.out.back(), "timed out: export");
    EXPECT_EQ(r.failed, ShotRun::kFailedStatus);
    EXPECT_EQ(r.surface->saved.size(), order.size());
}

TEST(ShotScript, SuggestionCountsAfterEachStep) {
    RunRig r;
    auto touches = r.m().touches();
    for (double t : {1.0, 6.0, 11.0}) touches.tracks.push_back(ostrel::TouchSet::tap(t, 0.5f, 0.5f));
    r.m().setTouches(touches);
    r.rig.settle();
    r.run({{"NIMBALO_AUTODIRECT", "/clips/taps.mov"}});
    const std::vector<std::string> lines{"taps 3, suggestions [\"1.00\", \"6.00\", \"11.00\"]",
                                         "shot 40-autodirect-suggestions",
                                         "after accept: shots 1, suggestions 2",
                                         "shot 41-autodirect-accepted",
                                         "after dismiss: suggestions 1",
                                         "after accept all: shots 2, suggestions 0",
                                         "shot 42-autodirect-all",
                                         "after undo: shots 1, suggestions 1",
                                         "shot 43-autodirect-dark"};
    EXPECT_EQ(r.out, lines);
    EXPECT_EQ(r.quits, 1);
}

// No taps: nothing to accept, and the run goes on to its last pictures.
TEST(ShotScript, SuggestionsOnARecordingWithoutTaps) {
    RunRig r;
    r.run({{"NIMBALO_AUTODIRECT", "/clips/plain.mov"}});
    EXPECT_EQ(r.out, (std::vector<std::string>{"taps 0, suggestions []", "shot 40-autodirect-suggestions",
                                               "after accept all: shots 0, suggestions 0", "shot 42-autodirect-all",
                                               "after undo: shots 0, suggestions 0", "shot 43-autodirect-dark"}));
    EXPECT_EQ(r.quits, 1);
    EXPECT_FALSE(r.failed);
}

}  // namespace
}  // namespace shot_script_test
}  // namespace nimbalo::ShotScript

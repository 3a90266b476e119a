// Loading projects and files into a window without real media: where each
// field of a project lands, the reports of failed opens, the loading flag,
// the device fitted to a recording's size, and the file entry points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../../../OstrelKit/project/TempFolder.h"
#include "LoadFakes.h"
#include "NimbaloApp/model/OpenReasons.h"

namespace nimbalo {
namespace {

using test::LoadRig;
using Path = std::filesystem::path;
namespace fs = std::filesystem;

void loadsAs(LoadRig& rig, double width, double height, double duration = 10, bool still = false) {
    rig.preview->loadAnswer = true;
    rig.preview->videoSizeValue = ostrel::Size{width, height};
    rig.preview->primaryDurationValue = duration;
    rig.preview->durationValue = duration;
    rig.preview->still = still;
}

ostrel::Footage clipOf(const Path& p, double duration = 10) { return ostrel::Footage::single(p, duration); }

TEST(ProjectLoad, PutsTheFileIntoTheWindowAndStartsAFreshHistory) {
    LoadRig rig;
    auto& m = rig.m();
    loadsAs(rig, 1179, 2556, 12);
    ostrel::ProjectFile file;
    file.motion = ostrel::MotionPreset::orbitLow;
    file.color1 = ostrel::Rgb{1, 0, 0};
    file.trimStart = 1.5;
    file.trimEnd = 11.995;  // within 0.01 s of the end: no end
    file.lockedLanes = std::vector<ostrel::TrackLane>{ostrel::TrackLane::titles};
    rig.f().exports.setExportState(ExportState{ExportState::Done{"/out.mp4", 3}});
    const Path from = "/projects/Demo.kestrune";
    rig.loading().loadProject(file, clipOf("/clips/a.mov"), from, false, false);
    EXPECT_TRUE(m.loadingProject());
    rig.finish();

    EXPECT_FALSE(m.loadingProject());
    EXPECT_EQ(rig.preview->stillDurationValue, 6);
    EXPECT_EQ(m.motion(), ostrel::MotionPreset::orbitLow);
    EXPECT_EQ(m.color1(), (ModelColor{1, 0, 0, 1}));
    EXPECT_EQ(m.primaryPlacement(), ostrel::PrimaryPlacement{});
    EXPECT_TRUE(m.captions().enabled);
    EXPECT_TRUE(m.captions().cues.empty());
    EXPECT_EQ(m.lockedLanes(), AppModel::Lanes{ostrel::TrackLane::titles});
    EXPECT_EQ(m.sourceDuration(), 12);  // the file cannot be read: the preview's length
    EXPECT_EQ(m.history().size(), 1u);
    EXPECT_FALSE(m.history()[0].trim.end);
    EXPECT_EQ(m.history()[0].trim.start, 1.5);
    ASSERT_TRUE(m.savedSnapshot());
    EXPECT_EQ(*m.savedSnapshot(), m.snapshot());
    EXPECT_FALSE(m.hasRecoveredChanges());
    EXPECT_EQ(m.projectURL(), from);
    EXPECT_EQ(rig.appWide->recentFiles(), std::vector<Path>{from});
    EXPECT_TRUE(std::holds_alternative<ExportState::Idle>(rig.f().exports.exportState().value));
    EXPECT_EQ(rig.document.loaded, 1);
    EXPECT_NE(std::find(rig.preview->seeks.begin(), rig.preview->seeks.end(), 1.5), rig.preview->seeks.end());
    EXPECT_EQ(rig.preview->log.back(), "play");
}

// A project written out and read back holds the look it was saved with:
// colours set by hand and the defaults never touched alike.
TEST(ProjectLoad, ColoursAndBackgroundComeBackAsSaved) {
    LoadRig saving;
    loadsAs(saving, 1179, 2556, 12);
    saving.loading().loadProject(ostrel::ProjectFile{}, clipOf("/clips/a.mov"), std::nullopt, false, false);
    saving.finish();
    AppModel& m = saving.m();
    m.setBackgroundMode(ostrel::BackgroundMode::solid);
    m.setColor1(ModelColor{0.05, 0.05, 0.07, 1});
    m.setBackgroundMode(ostrel::BackgroundMode::auto_);
    const AppModel::Snapshot saved = m.snapshot();
    const auto file = saving.loading().projectFile(std::nullopt);
    ASSERT_TRUE(file);
    const auto text = file->encoded();
    ASSERT_TRUE(text);
    const auto read = ostrel::ProjectFile::decode(*text);
    ASSERT_TRUE(read);

    LoadRig reopening;
    loadsAs(reopening, 1179, 2556, 12);
    reopening.loading().loadProject(*read, clipOf("/clips/a.mov"), Path("/p/Saved.kestrune"), false, false);
    reopening.finish();
    const AppModel::Snapshot back = reopening.m().snapshot();
    EXPECT_EQ(back.backgroundMode, saved.backgroundMode);
    EXPECT_EQ(back.color1, saved.color1);
    EXPECT_EQ(back.color2, saved.color2);
    EXPECT_EQ(back.style, saved.style);
}

TEST(ProjectLoad, ARecoveredProjectHasNoSavedStateAndIsNotRecent) {
    for (bool recovered : {true, false}) {
        LoadRig rig;
        auto& m = rig.m();
        loadsAs(rig, 100, 200);
        rig.preview->reduceMotionValue = true;
        ostrel::ProjectFile file;
        file.stillDuration = 3;
        rig.f().exports.setExportState(ExportState{ExportState::Running{0.5, std::nullopt}});
        rig.loading().loadProject(file, clipOf("/clips/a.mov"), Path("/p/Old.kestrune"), recovered, !recovered);
        rig.finish();
        EXPECT_EQ(rig.preview->stillDurationValue, 3);
        EXPECT_EQ(m.projectURL(), Path("/p/Old.kestrune"));
        EXPECT_EQ(m.savedSnapshot().has_value(), !recovered);
        EXPECT_TRUE(m.hasRecoveredChanges());  // recovered, or an unsaved load
        EXPECT_EQ(rig.appWide->recentFiles().empty(), recovered);
        EXPECT_TRUE(std::holds_alternative<ExportState::Running>(rig.f().exports.exportState().value));
        EXPECT_EQ(rig.preview->log.back(), "showSettled");
    }
}

TEST(ProjectLoad, ARecordingThatCannotBeReadEmptiesTheWindow) {
    LoadRig rig;
    auto& m = rig.m();
    rig.preview->loadAnswer = false;
    rig.loading().loadProject(ostrel::ProjectFile{}, clipOf("/clips/gone.mov"), Path("/p/Demo.kestrune"), false, false);
    rig.finish();
    EXPECT_FALSE(m.footage());
    EXPECT_FALSE(m.projectURL());
    EXPECT_FALSE(m.loadingProject());
    ASSERT_EQ(rig.prompter.alerts.size(), 1u);
    EXPECT_EQ(rig.prompter.alerts[0].message, "Couldn't open \u201CDemo.kestrune\u201D");
    EXPECT_EQ(rig.prompter.alerts[0].informative,
              "The recording it uses can't be read. It may be damaged, or no longer a video or picture.");
    EXPECT_EQ(rig.document.failed, 1);

    // Sandboxed, the reason names the recording.
    LoadRig boxed;
    boxed.preview->loadAnswer = false;
    ::setenv("APP_SANDBOX_CONTAINER_ID", "test", 1);
    boxed.loading().loadProject(ostrel::ProjectFile{}, clipOf("/clips/gone.mov"), Path("/p/Demo.kestrune"), false, false);
    boxed.finish();
    ::unsetenv("APP_SANDBOX_CONTAINER_ID");
    ASSERT_EQ(boxed.prompter.alerts.size(), 1u);
    EXPECT_EQ(boxed.prompter.alerts[0].informative,
              "Trevanta can't read the recording it uses (/clips/gone.mov). If it is still there, open the "
              "recording itself once with File > Open, then open the project again.");
}

TEST(ProjectLoad, FootageWithoutClipsIsAFailedOpen) {
    LoadRig rig;
    auto& m = rig.m();
    loadsAs(rig, 100, 200);
    rig.loading().loadProject(ostrel::ProjectFile{}, ostrel::Footage{}, Path("/p/Empty.kestrune"), false, false);
    rig.finish();
    EXPECT_FALSE(m.footage());
    EXPECT_FALSE(m.loadingProject());
    ASSERT_EQ(rig.prompter.alerts.size(), 1u);
    EXPECT_EQ(rig.prompter.alerts[0].message, "Couldn't open \u201CEmpty.kestrune\u201D");
    EXPECT_EQ(rig.document.loaded, 0);
}

// The preview has the project's look before it loads the recording, so the
// first picture it shows is in that look, never in the default one.
TEST(ProjectLoad, TheLookReachesThePreviewBeforeTheRecordingLoads) {
    LoadRig rig;
    loadsAs(rig, 1179, 2556);
    rig.preview->holdLoads = true;
    ostrel::ProjectFile file;
    file.motion = ostrel::MotionPreset::orbitLow;
    file.aspect = ostrel::OutputAspect::portrait;
    file.backgroundMode = ostrel::BackgroundMode::solid;
    file.color1 = ostrel::Rgb{1, 0, 0};
    file.style.deviceScale = 0.7f;
    file.style.shadowOpacity = 0.2f;
    rig.loading().loadProject(file, clipOf("/clips/a.mov"), Path("/p/Look.kestrune"), false, false);
    for (int i = 0; i < 5 && rig.preview->heldLoads() == 0; ++i) rig.clock.turn();
    ASSERT_EQ(rig.preview->heldLoads(), 1u);
    EXPECT_EQ(rig.preview->motion, ostrel::MotionPreset::orbitLow);
    EXPECT_EQ(rig.preview->aspect, ostrel::OutputAspect::portrait);
    EXPECT_EQ(rig.preview->style, file.style);
    ASSERT_FALSE(rig.preview->backgrounds.empty());
    EXPECT_EQ(rig.preview->backgrounds.back(), ostrel::BackgroundChoice(ostrel::BackgroundChoice::Solid{ostrel::Rgb{1, 0, 0}}));
    rig.preview->finishLoad(0);
    rig.finish();
    EXPECT_EQ(rig.m().style(), file.style);
    EXPECT_EQ(rig.m().history().size(), 1u);  // the early look is no step of its own
}

TEST(ProjectLoad, AStaleFailureNeitherReportsNorTouchesTheNewerLoad) {
    LoadRig rig;
    auto& m = rig.m();
    rig.preview->holdLoads = true;
    rig.preview->loadAnswer = false;
    rig.loading().loadProject(ostrel::ProjectFile{}, clipOf("/clips/a.mov"), Path("/p/A.kestrune"), false, false);
    rig.clock.turn();
    const Path b = rig.touch("b.mov");
    rig.loading().loadMedia(b);  // a newer load of another kind takes the window
    // The flag is the recording's own now, and goes once it has loaded.
    EXPECT_TRUE(m.loadingProject());
    rig.clock.turn();
    rig.preview->finishLoad(0);  // the project's preview load fails late
    EXPECT_TRUE(rig.prompter.alerts.empty());
    EXPECT_EQ(m.footage()->first(), b);
    loadsAs(rig, 1179, 2556);
    rig.preview->finishLoad(0);
    rig.finish();
    EXPECT_EQ(m.footage()->first(), b);
    EXPECT_FALSE(m.loadingProject());
    EXPECT_TRUE(rig.prompter.alerts.empty());
}

TEST(ProjectLoad, ALoadOutlivingItsWindowNeverPlays) {
    LoadRig rig;
    auto& m = rig.m();
    loadsAs(rig, 100, 200);
    rig.loading().loadProject(ostrel::ProjectFile{}, clipOf("/clips/a.mov"), Path("/p/A.kestrune"), false, false);
    rig.clock.turn();  // the preview has loaded; the 0.7 s settle is pending
    m.tearDown();
    EXPECT_FALSE(m.loadingProject());
    rig.finish();
    EXPECT_EQ(std::count(rig.preview->log.begin(), rig.preview->log.end(), "play"), 0);
    EXPECT_EQ(rig.document.loaded, 0);
}

TEST(MediaLoad, AMissingFileIsForgottenAndReportedAndTheWindowKept) {
    LoadRig rig;
    auto& m = rig.m();
    const Path gone = Path(rig.folder.path().toStdString()) / "Gone.mov";
    rig.appWide->noteRecent(gone);
    m.setFootage(clipOf("/clips/kept.mov"));
    rig.loading().loadMedia(gone);
    rig.finish();
    EXPECT_TRUE(rig.appWide->recentFiles().empty());
    ASSERT_EQ(rig.prompter.alerts.size(), 1u);
    EXPECT_EQ(rig.prompter.alerts[0].message, "Couldn't open \u201CGone.mov\u201D");
    EXPECT_EQ(rig.prompter.alerts[0].informative,
              "The file isn't there any more. It may have been moved, renamed or deleted.");
    EXPECT_EQ(m.footage()->first(), Path("/clips/kept.mov"));
}

// A file that can't be opened: the window holds its alert until it is read,
// then goes; the preview's own reason (a movie too short to play) is the one given.
TEST(MediaLoad, AFailedOpenKeepsItsWindowUntilTheAlertIsReadAndGivesThePreviewsReason) {
    const std::string tooShort = "It's 0.067 s long, too short to play: a recording needs at least 0.1 s.";
    struct Case {
        const char* file;
        bool exists;
        std::optional<ostrel::PreviewFailure::Refusal> refusal;
        std::string says;
    };
    const std::vector<Case> cases{
        {"Gone.mov", false, std::nullopt, "There's no file of that name in"},
        {"Notes.mp4", true, std::nullopt, "It isn't a video or picture Trevanta can read"},
        {"Blink.mp4", true, ostrel::PreviewFailure::Refusal::tooShort, tooShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LoadRig rig;
        rig.prompter.holding = true;
        rig.preview->loadAnswer = false;
        const Path file = c.exists ? rig.touch(c.file) : Path(rig.folder.path().toStdString()) / c.file;
        // The real preview's words for a movie it refuses to play.
        if (c.refusal)
            rig.preview->errorValue = OpenReasons::statusLine(
                {ostrel::PreviewFailure::Source::media, "too short", *c.refusal, file, 0.067});
        rig.loading().loadMedia(file);
        rig.finish();
        ASSERT_EQ(rig.prompter.alerts.size(), 1u);
        EXPECT_EQ(rig.prompter.alerts[0].message, "Couldn't open \u201C" + std::string(c.file) + "\u201D");
        EXPECT_TRUE(rig.prompter.alerts[0].informative.starts_with(c.says)) << rig.prompter.alerts[0].informative;
        EXPECT_EQ(rig.prompter.alerts[0].buttons, std::vector<std::string>{"OK"});
        EXPECT_EQ(rig.document.failed, 0);  // the window and its alert stay
        ASSERT_TRUE(rig.prompter.answerNext());
        rig.finish();
        EXPECT_EQ(rig.document.failed, 1);
    }
}

TEST(MediaLoad, ResetsTheProjectButKeepsTheLook) {
    LoadRig rig;
    auto& m = rig.m();
    m.setMotion(ostrel::MotionPreset::orbitLow);
    m.setTitles(std::vector<ostrel::Title>(2));
    m.setProjectURL(Path("/p/Old.kestrune"));
    m.window().setMode(AppMode::share);
    m.setEdits(ostrel::EditList::identity(3));
    const Path file = rig.touch("shot.png");
    loadsAs(rig, 1179, 2556, 6, true);
    rig.loading().loadMedia(file);
    EXPECT_EQ(rig.preview->stillDurationValue, 6);
    rig.finish();
    EXPECT_EQ(m.motion(), ostrel::MotionPreset::orbitLow);
    EXPECT_TRUE(m.titles().empty());
    EXPECT_FALSE(m.projectURL());
    EXPECT_FALSE(m.edits());
    EXPECT_EQ(m.window().mode(), AppMode::style);
    // A picture is not scanned for taps, so the first pass stays asked for.
    EXPECT_TRUE(rig.taps.runs.empty());
    EXPECT_TRUE(rig.f().scans.directsAfterScan());
}

TEST(MediaLoad, TheFirstPassFollowsTheScriptThenTheSetting) {
    struct Case {
        std::optional<bool> onOpen;
        std::optional<QVariant> setting;
        bool directs;
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, true},
        {std::nullopt, QVariant(false), false},
        {std::nullopt, QVariant(QString("no")), true},
        {false, QVariant(true), false},
        {true, QVariant(false), true},
    };
    for (const auto& c : cases) {
        LoadRig rig;
        rig.f().scans.setDirectsOnOpen(c.onOpen);
        if (c.setting) rig.defaults->set("firstPassOnOpen", *c.setting);
        loadsAs(rig, 100, 200, 6, true);
        rig.loading().loadMedia(rig.touch("a.png"));
        EXPECT_EQ(rig.f().scans.directsAfterScan(), c.directs);
    }
}

TEST(MediaLoad, TheIslandIsTheMiddleOfThoseFoundOrNone) {
    struct Case {
        double width;
        double height;
        std::map<int, IslandBox> islands;
        IslandBox expected;
        bool framesRead;
    };
    const IslandBox narrow{100, 30, 10};
    const IslandBox wide{140, 40, 12};
    const std::vector<Case> cases = {
        {1179, 2556, {{10, narrow}}, {}, true},                        // one found: none
        {1179, 2556, {{10, wide}, {11, narrow}}, wide, true},           // two: the wider
        {1179, 2556, {{10, wide}, {11, narrow}, {12, wide}}, wide, true},
        {1640, 2360, {{10, wide}, {11, wide}}, {}, false},             // a tablet is not phone-shaped
    };
    for (const auto& c : cases) {
        LoadRig rig;
        auto& m = rig.m();
        ostrel::Style st = m.style();
        st.islandWidth = 5;
        m.setStyle(st);
        rig.preview->frames = [](const std::vector<double>& times) {
            std::vector<ostrel::PreviewPicture> out;
            for (size_t i = 0; i < times.size(); ++i) out.push_back(ostrel::VideoFrame::make(int(10 + i), 4));
            return out;
        };
        rig.islands.byWidth = c.islands;
        loadsAs(rig, c.width, c.height);
        rig.loading().loadMedia(rig.touch("a.mov"));
        rig.finish();
        EXPECT_EQ(m.style().islandWidth, float(c.expected.width)) << c.width << " " << c.islands.size();
        EXPECT_EQ(m.style().islandHeight, float(c.expected.height));
        EXPECT_EQ(m.style().islandY, float(c.expected.y));
        EXPECT_EQ(!rig.preview->framesAsked.empty(), c.framesRead);
    }
}

TEST(MediaLoad, SideInformationOfAStoppedRecordingIsTakenOnce) {
    LoadRig rig;
    auto& m = rig.m();
    const Path file = rig.touch("duo.mov");
    AppModel::recordedDuoOuter()[file] = "/clips/outer.mov";
    ostrel::DeviceFold first = ostrel::DeviceFold::make(0, ostrel::Foldcast::tent, 70.f);
    ostrel::DeviceFold later = ostrel::DeviceFold::make(2, ostrel::Foldcast::open);
    AppModel::recordedDuoFolds()[file] = {first, later};
    loadsAs(rig, 1179, 2556);
    rig.loading().loadMedia(file);
    rig.finish();
    EXPECT_EQ(m.style().deviceSize, ostrel::DeviceSize::duo);
    EXPECT_EQ(m.outerVideo(), Path("/clips/outer.mov"));
    EXPECT_EQ(m.style().foldcast, ostrel::Foldcast::tent);
    EXPECT_EQ(m.style().duoFoldDeg, 70.f);
    EXPECT_EQ(m.foldMarkers(), std::vector<ostrel::DeviceFold>{later});
    EXPECT_FALSE(AppModel::recordedDuoOuter().count(file));
    EXPECT_FALSE(AppModel::recordedDuoFolds().count(file));

    rig.loading().loadMedia(file);  // again: the entries are gone
    rig.finish();
    EXPECT_NE(m.style().deviceSize, ostrel::DeviceSize::duo);
    EXPECT_FALSE(m.outerVideo());
}

TEST(MediaLoad, ALookFromAComputerRecordingIsReframedForAPhone) {
    LoadRig rig;
    auto& m = rig.m();
    m.setAspect(ostrel::OutputAspect::portrait);
    ostrel::Style st = m.style();
    st.deviceScale = 0.5f;
    st.deviceYawDeg = 20;
    m.setStyle(st);
    rig.loading().setLookFromComputer(true);
    loadsAs(rig, 1179, 2556);
    rig.loading().loadMedia(rig.touch("a.mov"));
    rig.finish();
    EXPECT_EQ(m.aspect(), ostrel::OutputAspect::landscape);
    EXPECT_EQ(m.style().deviceScale, 0.9f);
    EXPECT_EQ(m.style().deviceYawDeg, 0.f);
    EXPECT_FALSE(rig.loading().lookFromComputer());
}

TEST(OpenFile, DecidesBetweenThisWindowAndTheDocumentController) {
    LoadRig rig;
    auto& m = rig.m();
    loadsAs(rig, 100, 200);
    const Path movie = rig.touch("Take.MOV");
    rig.loading().open(Path("/p/Demo.KESTRUNE"));
    rig.loading().open(Path("/p/Old.nimbalo"));
    EXPECT_EQ(rig.document.documents, (std::vector<Path>{"/p/Demo.KESTRUNE", "/p/Old.nimbalo"}));
    EXPECT_FALSE(m.footage());
    rig.loading().open(movie);  // an empty window loads it itself
    EXPECT_EQ(m.footage()->first(), movie);
    rig.loading().open(rig.touch("Other.mov"));  // a window with a recording hands it on
    EXPECT_EQ(rig.document.documents.size(), 3u);
    EXPECT_EQ(m.footage()->first(), movie);
}

TEST(OpenFile, PanelsSetTheBackgroundAndTheLight) {
    LoadRig rig;
    auto& m = rig.m();
    rig.prompter.openFiles = {Path("/pics/sky.png")};
    for (int i = 0; i < 2; ++i) {
        m.setBackgroundMode(ostrel::BackgroundMode::solid);
        rig.loading().chooseBackgroundImage();
        EXPECT_EQ(m.backgroundImage(), Path("/pics/sky.png"));
        EXPECT_EQ(m.backgroundMode(), ostrel::BackgroundMode::image);
    }
    rig.loading().chooseEnvironmentImage();
    EXPECT_EQ(m.environmentImage(), Path("/pics/sky.png"));
    EXPECT_EQ(rig.prompter.opened.back(),
              (OpenPanel{FileKinds::images, "Choose a panorama (HDR, JPEG or PNG) to light the device with"}));
    EXPECT_EQ(m.backgroundMode(), ostrel::BackgroundMode::image);
    rig.prompter.openFiles.clear();
    rig.loading().chooseBackgroundVideo();
    EXPECT_FALSE(m.backgroundVideo());
    EXPECT_EQ(m.backgroundMode(), ostrel::BackgroundMode::image);
    rig.loading().chooseVideo();
    EXPECT_EQ(rig.prompter.opened.back(),
              (OpenPanel{FileKinds::footageOrProject, "Choose a screen recording, a screenshot or a project"}));
}

// Where dialogs start: a saved project's folder, wherever it was last saved;
// an untitled one's the user's Videos folder (else the home folder), never
// the recording's own folder, which may be one the user only reads from.
TEST(OpenFile, TheWorkingFolderIsTheProjectsElseTheUsersVideosFolder) {
    TempFolder config;
    const Path videos = config / "Films";
    fs::create_directories(videos);
    config.file("user-dirs.dirs", "XDG_VIDEOS_DIR=\"" + videos.string() + "\"\n");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::optional<std::string> kept = oldConfig ? std::optional<std::string>(oldConfig) : std::nullopt;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);

    LoadRig rig;
    auto& m = rig.m();
    EXPECT_EQ(rig.loading().workingFolder(), videos);
    m.setFootage(clipOf("/home/u/Recordings/take.mov"));
    EXPECT_EQ(rig.loading().workingFolder(), videos);
    m.setFootage(clipOf("/home/u/Shots/Demo.kestrune/Media/take.mov"));
    EXPECT_EQ(rig.loading().workingFolder(), Path("/home/u/Shots"));
    m.setProjectURL(Path("/home/u/Projects/Demo.kestrune/"));
    EXPECT_EQ(rig.loading().workingFolder(), Path("/home/u/Projects"));
    m.setProjectURL(Path("/home/u/Elsewhere/Demo 2.kestrune"));  // saved as elsewhere: it follows
    EXPECT_EQ(rig.loading().workingFolder(), Path("/home/u/Elsewhere"));
    m.setProjectURL(std::nullopt);
    m.setFootage(clipOf("/home/u/Recordings/take.mov"));
    fs::remove(videos);
    EXPECT_EQ(rig.loading().workingFolder(), Path(QDir::homePath().toStdString()));
    ::setenv("APP_SANDBOX_CONTAINER_ID", "test", 1);
    EXPECT_EQ(rig.loading().workingFolder().filename(), "Kestrune");
    ::unsetenv("APP_SANDBOX_CONTAINER_ID");

    if (kept)
        ::setenv("XDG_CONFIG_HOME", kept->c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace nimbalo

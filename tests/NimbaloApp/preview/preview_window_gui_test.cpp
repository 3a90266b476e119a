// The editor's window: once shown, it plays the file given on the command
// line, else the sample recording, in its preview widget, from the start and
// only once the first frame is on screen, and says what it shows or why it
// can't.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStatusBar>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "NimbaloApp/preview/PreviewWindow.h"
#include "NimbaloApp/preview/SampleRecording.h"
#include "NimbaloApp/shell/ControllerPreview.h"
#include "OstrelBindings/FontSetup.h"
#include "OstrelKit/preview/Preview.h"
#include "support/EventPump.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"

using namespace ostrel;
using nimbalo::PreviewWindow;

TEST(PreviewWindowTest, PlaysTheGivenFileOrTheSampleAndSaysWhichInItsStatusBar) {
    ensureWidgetApplication();
    QStandardPaths::setTestModeEnabled(true);  // the sample goes to a test folder
    fixtures::MediaFolder folder;
    ASSERT_EQ(fixtures::writeMovie(folder / "clip.mov", {}), "");
    const auto sample = nimbalo::sampleRecording();
    ASSERT_TRUE(sample.has_value());

    struct Case {
        const char* name;
        std::optional<std::filesystem::path> file;
        std::filesystem::path plays;
    };
    for (const Case& c : std::vector<Case>{{"a file on the command line", folder / "clip.mov", folder / "clip.mov"},
                                           {"no file: the sample", std::nullopt, *sample}}) {
        SCOPED_TRACE(c.name);
        auto services = std::make_shared<fakes::FakeServices>();
        auto controller = std::make_shared<PreviewController>(1280, 720, services);
        PreviewWindow window(std::make_shared<nimbalo::ControllerPreview>(controller), c.file);
        EXPECT_EQ(window.recording(), c.plays);
        EXPECT_EQ(window.centralWidget(), window.view());
        EXPECT_FALSE(controller->loadedMedia());  // nothing opens or plays before the window shows

        window.show();  // opens at once on the test's workers
        EXPECT_TRUE(window.view()->hostsPreview());
        EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), c.plays.filename().string());
        ASSERT_TRUE(controller->loadedMedia());
        EXPECT_TRUE(controller->isPlaying());
        EXPECT_EQ(controller->error(), std::nullopt);
        // The clocks wait for the first frame, the start, until the widget has painted it.
        EXPECT_TRUE(controller->playback().waitsForFirstFrame());
        services->clock_.advance(0.5);  // however long the window takes to come up
        ASSERT_TRUE(fakes::pumpUntil([&] { return !controller->playback().waitsForFirstFrame(); }));
        ASSERT_FALSE(services->current->renders.empty());
        EXPECT_EQ(services->current->renders.front(), 0);
        EXPECT_EQ(controller->time(), 0);

        // Then the window's widget drives the preview: a refresh moves the playhead and renders.
        const size_t renders = services->current->renders.size();
        const int ticks = window.view()->ticks();
        services->clock_.advance(0.1);
        window.view()->step();
        EXPECT_EQ(window.view()->ticks(), ticks + 1);
        EXPECT_GT(services->current->renders.size(), renders);
        EXPECT_NEAR(controller->time(), 0.1, 1e-9);
        window.close();
    }
}

TEST(PreviewWindowTest, TheStatusLineSaysInTheUsersWordsWhatPlaysOrWhyNothingDoes) {
    ensureWidgetApplication();
    fixtures::MediaFolder folder;
    fixtures::MovieSpec blink;
    blink.fps = 20;
    blink.frames = 1;  // a twentieth of a second
    ASSERT_EQ(fixtures::writeMovie(folder / "blink.mov", blink), "");
    fixtures::MovieSpec turned;
    turned.transform = fixtures::matrix(0, 1, -1, 0);  // recorded on its side
    ASSERT_EQ(fixtures::writeMovie(folder / "turned.mov", turned), "");
    std::ofstream(folder / "notes.mov") << "not a movie";
    const std::string folderName = (folder / "x").parent_path().filename().string();
    struct Case {
        const char* file;
        bool plays;
        std::string says;
    };
    const std::vector<Case> cases{
        {"missing.mov", false,
         "Couldn't open \u201Cmissing.mov\u201D. There's no file of that name in \u201C" + folderName +
             "\u201D. Check the name and the folder."},
        {"notes.mov", false,
         "Couldn't open \u201Cnotes.mov\u201D. It isn't a video or picture Trevanta can read, or the file is "
         "damaged. Try a MOV or MP4 screen recording, or a PNG, JPEG or HEIC screenshot."},
        {"blink.mov", false,
         "Couldn't open \u201Cblink.mov\u201D. It's 0.05 s long, too short to play: a recording needs at least "
         "0.1 s."},
        {"turned.mov", true, "turned.mov"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto services = std::make_shared<fakes::FakeServices>();
        auto controller = std::make_shared<PreviewController>(1280, 720, services);
        PreviewWindow window(std::make_shared<nimbalo::ControllerPreview>(controller), folder / c.file);
        window.resize(640, 400);
        window.show();
        EXPECT_EQ(controller->isPlaying(), c.plays);
        EXPECT_EQ(controller->error().has_value(), !c.plays);
        EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), c.says);
        if (c.plays) continue;
        // Beside the test programs, in the build folder's shots/, to be looked at, once laid out.
        QCoreApplication::processEvents();
        const QString shots = QCoreApplication::applicationDirPath() + "/../shots";
        QDir().mkpath(shots);
        EXPECT_TRUE(window.grab().save(shots + "/preview_window_" + QString(c.file).section('.', 0, 0) + ".png"));
    }
}

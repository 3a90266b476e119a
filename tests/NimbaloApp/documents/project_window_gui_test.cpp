// The project window: its size and smallest size, its title and edited mark,
// and which project is main.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <cstdlib>

#include "../shell/EditorWindowRig.h"
#include "DocumentTestKit.h"
#include "NimbaloApp/documents/ProjectWindowController.h"
#include "NimbaloApp/shell/widgets/UnkeptBanner.h"
#include "NimbaloApp/model/Defaults.h"
#include "OstrelBindings/FontSetup.h"
#include "OstrelKit/preview/PreviewFaces.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

class ProjectWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureWidgetApplication();
        rig.controller->services().makeWindow = [this](ProjectDocument& d) {
            return std::make_unique<ProjectWindowController>(d, rig.controller.get(), nullptr, &rig.prompts);
        };
    }
    test::DocumentRig rig;
};

TEST(ProjectWindow, OpensAt1440By900AndRefusesToShrinkBelow960By560) {
    // Made as the editor makes it, so the picture shows the start screen.
    test::EditorWindowRig editor(false);
    auto* window = editor.window;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(1440, 900));
    EXPECT_EQ(window->windowTitle(), "Untitled[*] \u2014 No video");

    const QPixmap shot = window->grab();
    EXPECT_EQ(shot.size(), QSize(1440, 900));
    const QImage picture = shot.toImage();
    EXPECT_FALSE(picture.isNull());
    // Beside the test programs, in the build folder's shots/, to be looked at.
    const QString shots = QCoreApplication::applicationDirPath() + "/../shots";
    QDir().mkpath(shots);
    EXPECT_TRUE(picture.save(shots + "/project_window_1440x900.png"));

    window->resize(800, 500);
    EXPECT_EQ(window->size(), QSize(960, 560));
    window->resize(959, 900);
    EXPECT_GE(window->width(), 960);
    window->resize(1300, 760);
    EXPECT_EQ(window->size(), QSize(1300, 760));
}

TEST_F(ProjectWindowTest, TitleFollowsTheRecordingAndClosingAnIdleWindowClosesItsProject) {
    test::TempFolder folder;
    rig.controller->openFile(folder.file("Demo take.mov"));
    rig.turn();
    ProjectDocument* doc = rig.controller->projects()[0];
    auto* window = dynamic_cast<ProjectWindowController*>(doc->window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Demo take[*] \u2014 Loading\u2026");
    EXPECT_TRUE(window->restorable());

    // An untitled window holding a recording asks first; "Don't Save" lets it go.
    rig.prompts.answers = {1};
    EXPECT_FALSE(window->close());  // the document closes it on the next turn
    QApplication::processEvents();
    ASSERT_EQ(rig.prompts.alerts.size(), 1u);
    EXPECT_EQ(rig.prompts.alerts[0].buttons, (std::vector<std::string>{"Save", "Don't Save", "Cancel"}));
    EXPECT_TRUE(doc->isClosed());
    EXPECT_TRUE(rig.controller->projects().empty());
}

TEST_F(ProjectWindowTest, NewWindowTakesTheStoredFrame) {
    test::TempFolder folder;
    Defaults defaults(folder / "settings.json");
    rig.controller->services().makeWindow = [&](ProjectDocument& d) {
        return std::make_unique<ProjectWindowController>(d, rig.controller.get(), nullptr, &rig.prompts, &defaults);
    };
    rig.controller->ensureWindow();
    auto* first = dynamic_cast<ProjectWindowController*>(rig.controller->projects()[0]->window());
    first->setGeometry(40, 30, 1200, 700);
    rig.controller->projects()[0]->close();
    rig.controller->ensureWindow();
    auto* second = dynamic_cast<ProjectWindowController*>(rig.controller->projects()[0]->window());
    EXPECT_NE(second, first);
    EXPECT_EQ(second->geometry(), QRect(40, 30, 1200, 700));
}

// A minimized window plays for nobody: it pauses, and plays on when it is
// back; one paused before stays paused.
TEST_F(ProjectWindowTest, AMinimizedWindowPausesAndPlaysOnWhenBack) {
    rig.controller->ensureWindow();
    ProjectDocument* doc = rig.controller->projects()[0];
    auto* window = dynamic_cast<ProjectWindowController*>(doc->window());
    ASSERT_NE(window, nullptr);
    window->show();
    doc->model().transport().play();
    window->setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    EXPECT_FALSE(doc->model().query().isPlaying());
    window->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_TRUE(doc->model().query().isPlaying());

    doc->model().transport().pause();
    window->setWindowState(Qt::WindowMinimized);
    window->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_FALSE(doc->model().query().isPlaying());
}

// A window wholly covered by others, or hidden, is as unseen as a minimized
// one: it pauses, and plays on once it shows again, only when nothing hides
// it any more.
TEST_F(ProjectWindowTest, ACoveredOrHiddenWindowPausesAndPlaysOnOnceSeen) {
    struct HeldWatch final : CoverWatch {};
    CoverChanged cover;
    rig.controller->services().makeWindow = [this, &cover](ProjectDocument& d) {
        ShellPorts shell;
        shell.coverWatch = [&cover](QWidget&, CoverChanged changed) {
            cover = std::move(changed);
            return std::make_unique<HeldWatch>();
        };
        return std::make_unique<ProjectWindowController>(d, rig.controller.get(), nullptr, &rig.prompts, nullptr,
                                                         std::move(shell));
    };
    rig.controller->ensureWindow();
    ProjectDocument* doc = rig.controller->projects()[0];
    auto* window = dynamic_cast<ProjectWindowController*>(doc->window());
    ASSERT_NE(window, nullptr);
    window->show();
    QApplication::processEvents();
    ASSERT_TRUE(cover);
    doc->model().transport().play();

    cover(true);
    EXPECT_FALSE(doc->model().query().isPlaying());
    window->setWindowState(Qt::WindowMinimized);
    cover(false);
    QApplication::processEvents();
    EXPECT_FALSE(doc->model().query().isPlaying()) << "still minimized";
    window->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_TRUE(doc->model().query().isPlaying());

    window->hide();
    QApplication::processEvents();
    EXPECT_FALSE(doc->model().query().isPlaying());
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(doc->model().query().isPlaying());

    // Paused by the user before it was covered, it stays paused.
    doc->model().transport().pause();
    cover(true);
    cover(false);
    EXPECT_FALSE(doc->model().query().isPlaying());
}


// On a full disk the window says at once that its changes are kept nowhere,
// over its content; closing it asks; the banner goes once they are kept.
TEST_F(ProjectWindowTest, AFullDiskShowsABannerUntilTheChangesAreKept) {
    test::TempFolder folder;
    const auto recovery = folder / "Recovery/Unsaved Changes.json";
    setenv("NIMBALO_RECOVERY_FILE", recovery.c_str(), 1);
    rig.controller->openFile(folder.file("Demo take.mov"));
    rig.turn();
    ProjectDocument* doc = rig.controller->projects()[0];
    auto* window = dynamic_cast<ProjectWindowController*>(doc->window());
    ASSERT_NE(window, nullptr);
    window->show();
    UnkeptBanner* banner = window->unkeptBanner();
    EXPECT_FALSE(banner->isVisible());

    doc->model().startUndo();
    test::FullDisk disk;
    doc->model().setMotion(ostrel::MotionPreset::orbitGlide);
    doc->model().checkpoint();
    rig.clock.advance(ProjectDocument::kRecoveryDelay + 0.1);
    QApplication::processEvents();
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->message()->text(), "Your changes to \u201CDemo take\u201D aren't saved anywhere.");
    EXPECT_TRUE(banner->informative()->text().contains(QString::fromStdString(recovery.parent_path().string())));
    // Across the top of the content, under the toolbar, the full width of the window.
    EXPECT_GE(banner->mapTo(window, QPoint(0, 0)).y(), window->toolbar()->geometry().bottom());
    EXPECT_EQ(banner->width(), window->width());
    EXPECT_FALSE(saveShot(*window, "project_window_disk_full.png").empty());

    rig.prompts.answers = {2};
    EXPECT_FALSE(window->close());
    QApplication::processEvents();
    ASSERT_EQ(rig.prompts.alerts.size(), 1u);
    EXPECT_FALSE(doc->isClosed());

    disk.full = false;
    rig.freeBytes += 64 << 20;
    rig.clock.advance(ProjectDocument::kRoomCheck + 0.1);
    QApplication::processEvents();
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(std::filesystem::exists(recovery));
    doc->discardChanges();
    doc->close();
    unsetenv("NIMBALO_RECOVERY_FILE");
}

}  // namespace
}  // namespace nimbalo

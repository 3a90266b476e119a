// The project window at its smallest, which a 1024 x 640 screen holds with a
// title bar, a panel and a dock, and on a large screen: in every mode the
// content needs no more room than that, and no toolbar item is pushed into
// the overflow. Pictures of each mode at 960 x 560, 1024 x 640 and
// 2560 x 1440 go to the build's shots/.
#include <gtest/gtest.h>

#include <QLayout>
#include <QToolBar>
#include <QToolButton>

#include <string>

#include "EditorWindowRig.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

using test::EditorWindowRig;

// The toolbar's overflow button, which Qt shows once its items no longer fit.
bool overflowing(QMainWindow& window) {
    for (auto* bar : window.findChildren<QToolBar*>())
        for (auto* b : bar->findChildren<QToolButton*>("qt_toolbar_ext_button"))
            if (b->isVisible()) return true;
    return false;
}

TEST(WindowSizes, EveryModeFitsTheSmallestWindowAndPicturesLargeOnes) {
    const QSize smallest(ProjectWindowController::minimumWidth, ProjectWindowController::minimumHeight);
    EXPECT_LE(smallest.width(), 1024 - 64);   // a dock at the side
    EXPECT_LE(smallest.height(), 640 - 80);   // a panel and a title bar
    const std::pair<AppMode, const char*> modes[] = {
        {AppMode::style, "style"}, {AppMode::edit, "edit"}, {AppMode::share, "share"}};
    for (bool recording : {true, false}) {
        EditorWindowRig r(recording);
        r.window->show();
        EXPECT_EQ(r.window->minimumSize(), smallest);
        for (const auto& [mode, name] : modes) {
            const std::string shown = std::string(name) + (recording ? "" : "-no-video");
            SCOPED_TRACE(shown);
            r.f().modes.switchMode(mode);
            for (const QSize size : {smallest, QSize(1024, 640), QSize(2560, 1440)}) {
                r.window->resize(size);
                r.settle();
                EXPECT_EQ(r.window->size(), size);
                saveShot(*r.window, "window-" + shown + "-" + std::to_string(size.width()) + "x" +
                                        std::to_string(size.height()) + ".png");
                EXPECT_FALSE(overflowing(*r.window)) << size.width() << " x " << size.height();
            }
            r.window->resize(smallest);
            r.settle();
            const QSize needed = r.window->layout()->minimumSize();
            EXPECT_LE(needed.width(), smallest.width());
            EXPECT_LE(needed.height(), smallest.height());
        }
    }
}

}  // namespace
}  // namespace nimbalo

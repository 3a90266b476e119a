// The project window at its smallest, which a 1024 x 640 screen holds with a
// title bar, a panel and a dock, and on a large screen: in every mode the
// content needs no more room than that, and no toolbar item is pushed into
// the overflow, and the timeline header's groups stand clear of each other.
// Pictures of each mode at 960 x 560, 1024 x 640 and
// 2560 x 1440 go to the build's shots/.
#include <gtest/gtest.h>

#include <QLayout>
#include <QToolBar>
#include <QToolButton>

#include <string>

#include "EditorWindowRig.h"
#include "NimbaloApp/timeline/widgets/TimelineHeader.h"
#include "NimbaloApp/timeline/widgets/Transport.h"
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

// The timeline header's groups side by side within it, none over another,
// and the transport's items within the room it was given.
void expectHeaderClear(QMainWindow& window) {
    auto* header = dynamic_cast<TimelineHeader*>(window.findChild<QWidget*>("timelineHeader"));
    if (!header || !header->isVisible()) return;
    const QRect left = header->left()->geometry(), centre = header->transport()->geometry();
    const QRect right = header->right()->geometry();
    EXPECT_LT(left.right(), centre.left());
    if (right.width() > 0) {
        EXPECT_LT(centre.right(), right.left());
    }
    EXPECT_LE(right.right(), header->width());
    EXPECT_LE(header->transport()->sizeHint().width(), centre.width());
}

TEST(WindowSizes, EveryModeFitsTheSmallestWindowAndPicturesLargeOnes) {
    const QSize smallest(ProjectWindowController::minimumWidth, ProjectWindowController::minimumHeight);
    EXPECT_LE(smallest.width(), 1024 - 64);   // a dock at the side
    EXPECT_LE(smallest.height(), 640 - 80);   // a panel and a title bar
    const std::pair<AppMode, const char*> modes[] = {
        {AppMode::style, "style"}, {AppMode::edit, "edit"}, {AppMode::share, "share"}};
    for (bool recording : {true, false}) {
        EditorWindowRig r(recording);
        // A plain grey picture rather than whatever the stand-in renderer's surfaces held.
        r.services->fill = std::array<uint8_t, 4>{90, 90, 90, 255};
        if (r.services->current) r.services->current->fill = r.services->fill;
        r.window->show();
        r.m().transport().seek(0);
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
                expectHeaderClear(*r.window);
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

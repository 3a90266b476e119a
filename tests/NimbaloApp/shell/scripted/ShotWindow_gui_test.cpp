// The window side of scripted runs: which window is the main one, the
// preview frame fitted into its area, a sheet over a darkened window, and
// snapshots whose line is printed whether or not the file could be written.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>

#include <filesystem>
#include <string>
#include <vector>

#include "../../WidgetApp.h"
#include "../../model/ModelTestKit.h"
#include "NimbaloApp/shell/scripted/widgets/ShotWindow.h"
#include "support/MediaFixtures.h"

namespace nimbalo::ShotScript {
namespace shot_window_test {
namespace {

TEST(ShotWindow, MainWindowIsTheWideShownOne) {
    ensureWidgetApplication();
    for (const bool wideFirst : {true, false}) {
        QMainWindow narrow, wide;
        narrow.resize(500, 300);
        wide.resize(800, 300);
        if (wideFirst) wide.show();
        narrow.show();
        if (!wideFirst) wide.show();
        EXPECT_EQ(ShotWindow::mainWindow(), &wide) << wideFirst;
        wide.hide();
        EXPECT_EQ(ShotWindow::mainWindow(), nullptr);
    }
}

TEST(ShotWindow, FrameFitsItsAreaWithBands) {
    // A wide area: bands left and right; a tall one: above and below.
    EXPECT_EQ(ShotWindow::aspectFit({0, 0, 400, 100}, {160, 90}), QRectF(111.11111111111111, 0, 177.77777777777777, 100));
    EXPECT_EQ(ShotWindow::aspectFit({10, 0, 100, 400}, {100, 100}), QRectF(10, 150, 100, 100));
    EXPECT_EQ(ShotWindow::aspectFit({0, 0, 100, 100}, {0, 10}), QRectF());
}

TEST(ShotWindow, SheetOverADarkenedWindowWithItsShadowBelow) {
    QImage window(400, 300, QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::white);
    QImage sheet(200, 100, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0, 0, 255));
    ShotWindow::drawSheet(window, sheet, {100, 50});
    // Darkened by 12 % away from the sheet; the sheet as it is; a shadow just under it.
    EXPECT_NEAR(qRed(window.pixel(5, 295)), 224, 1);
    EXPECT_EQ(window.pixel(200, 100), QColor(0, 0, 255).rgb());
    EXPECT_LT(qRed(window.pixel(200, 155)), qRed(window.pixel(200, 200)));
    EXPECT_LT(qRed(window.pixel(200, 155)), qRed(window.pixel(200, 45)));
}

TEST(ShotWindow, ScrollsTheRightmostScrollArea) {
    ensureWidgetApplication();
    QMainWindow main;
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    QScrollArea* areas[2];
    for (QScrollArea*& area : areas) {
        area = new QScrollArea;
        auto* document = new QWidget;
        document->setMinimumSize(100, 2000);
        area->setWidget(document);
        row->addWidget(area);
    }
    main.setCentralWidget(content);
    main.resize(800, 500);
    main.show();
    ShotWindow shots(nullptr);
    shots.scrollInspector(1);
    EXPECT_EQ(areas[1]->verticalScrollBar()->value(), areas[1]->verticalScrollBar()->maximum());
    EXPECT_GT(areas[1]->verticalScrollBar()->value(), 0);
    EXPECT_EQ(areas[0]->verticalScrollBar()->value(), 0);
    shots.scrollInspector(0);
    EXPECT_EQ(areas[1]->verticalScrollBar()->value(), 0);
}

// A picture written prints its line; one that cannot be written is no
// picture taken: the run fails instead.
TEST(ShotWindow, AShotWritesItsFileOrFailsTheRun) {
    ensureWidgetApplication();
    QMainWindow main;
    main.resize(800, 500);
    main.show();
    fixtures::MediaFolder folder;
    for (const bool writable : {true, false}) {
        const std::filesystem::path shots = writable ? folder.path() : folder / "missing" / "deeper";
        test::ModelRig rig;
        std::vector<std::string> lines;
        ShotPorts ports;
        ports.surface = std::make_shared<ShotWindow>(nullptr);
        ports.out = [&](const std::string& line) { lines.push_back(line); };
        ShotRun run(rig.f(), ShotEnv{{{"NIMBALO_SHOTS", shots.string()}}}, ports, rig.m().tasks().token());
        rig.m().tasks().keep(run.shot("step-style"));
        rig.clock.advance(0.5);
        EXPECT_TRUE(lines.empty());
        rig.clock.advance(0.2);
        EXPECT_EQ(lines, writable ? std::vector<std::string>{"shot step-style"} : std::vector<std::string>{});
        EXPECT_EQ(run.ended(), !writable);
        const QImage written(QString::fromStdString((shots / "step-style.png").string()));
        EXPECT_EQ(written.isNull(), !writable);
        if (writable) {
            EXPECT_EQ(written.width(), 800);
        }
    }
}

}  // namespace
}  // namespace shot_window_test
}  // namespace nimbalo::ShotScript

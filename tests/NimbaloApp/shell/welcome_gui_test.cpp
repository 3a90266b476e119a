// The welcome window: its rows and what they say, the recent list, showing,
// giving way to project windows and closing; and its screenshot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <fstream>

#include "../WidgetApp.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/views/ZeroTouchRun.h"
#include "NimbaloApp/shell/widgets/WelcomeWindow.h"
#include "../views/FakeZeroTouch.h"
#include "../documents/DocumentTestKit.h"
#include "support/Shots.h"
#include "support/VirtualScheduler.h"

namespace nimbalo {
namespace {

using Path = std::filesystem::path;

struct WelcomeRig {
    QTemporaryDir folder;
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<AppWide> appWide;
    test::FakeSimulators sims;
    ZeroTouchRun run{sims, nullptr, "Trevanta"};
    fakes::VirtualScheduler clock;
    std::vector<Path> opened;
    int ensured = 0;
    int recorded = 0;
    bool projects = false;
    bool active = true;

    WelcomeRig() {
        ensureWidgetApplication();
        defaults = std::make_unique<Defaults>(Path(folder.path().toStdString()) / "settings.json");
        appWide = std::make_unique<AppWide>(*defaults, PresetLibrary{});
    }
    Path home() const { return Path(folder.path().toStdString()); }
    // A file in the rig's home folder, made `ageSeconds` ago.
    Path touch(const std::string& relative, double ageSeconds = 7200) {
        const Path file = home() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "x";
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::seconds(long(ageSeconds)));
        return file;
    }
    WelcomePorts ports(bool sandboxed = false) {
        WelcomePorts p;
        p.run = &run;
        p.appWide = appWide.get();
        p.sandboxed = sandboxed;
        p.version = "1.0";
        p.openFile = [this](const Path& f) { opened.push_back(f); };
        p.chooseFile = [this](std::function<void(const Path&)> chosen) { chosen(home() / "chosen.mov"); };
        p.record = [this] { ++recorded; };
        p.hasProjects = [this] { return projects; };
        p.applicationActive = [this] { return active; };
        p.ensureWindow = [this] { ++ensured; };
        p.scheduler = &clock;
        p.home = home().string();
        return p;
    }
};

std::string welcomeStr(const QString& s) { return s.toStdString(); }

TEST(WelcomeView, ListsSevenOfTheRecentFilesThatExist) {
    WelcomeRig rig;
    WelcomePorts ports = rig.ports();
    std::vector<Path> files;
    for (int i = 0; i < 10; ++i) files.push_back(rig.touch("Movies/" + std::to_string(i) + ".mov"));
    rig.appWide->setRecentFiles(files);
    WelcomeView view(ports);
    EXPECT_EQ(view.recentRows().size(), 7u);
    EXPECT_TRUE(view.emptyRecents()->isHidden());

    files.resize(8);
    std::filesystem::remove(files[0]);
    rig.appWide->setRecentFiles(files);  // the list follows the recent files
    const auto rows = view.recentRows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0]->url(), files[1]);

    rig.appWide->setRecentFiles({rig.home() / "gone.mov"});
    EXPECT_TRUE(view.recentRows().empty());
    EXPECT_FALSE(view.emptyRecents()->isHidden());
    EXPECT_EQ(welcomeStr(view.emptyRecents()->text()), "What you open or record shows here.");
}

TEST(WelcomeView, RecentRowShowsNameAgeFolderAndOpensItsFile) {
    WelcomeRig rig;
    WelcomePorts ports = rig.ports();
    const Path movie = rig.touch("Movies/Screen Recording 2024-05-01 at 10.42.13.mov", 2 * 3600 + 30);
    const Path project = rig.touch("Launch.kestrune");
    rig.appWide->setRecentFiles({movie, project});
    WelcomeView view(ports);
    const auto rows = view.recentRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->shortName(), "Screen Recording");
    EXPECT_EQ(rows[0]->detail(), "2 hours ago · ~/Movies");
    EXPECT_EQ(welcomeStr(rows[0]->toolTip()), movie.string());  // the full path, not "~"
    EXPECT_EQ(rows[0]->symbol(), "film");
    EXPECT_EQ(rows[1]->symbol(), "cube.transparent");
    rows[1]->click();
    EXPECT_EQ(rig.opened, std::vector<Path>{project});
}

TEST(WelcomeView, StartRowsSayWhatTheyDo) {
    WelcomeRig rig;
    WelcomePorts ports = rig.ports();
    WelcomeView view(ports);
    EXPECT_EQ(view.makeRow()->values().title, "Make Videos of My App");
    EXPECT_EQ(view.makeRow()->values().detail, "Open your app on a Simulator: Trevanta plays it and makes the videos");
    EXPECT_EQ(welcomeStr(view.makeRow()->toolTip()), "Run your app on a Simulator from Xcode first.");
    EXPECT_FALSE(view.makeRow()->isEnabled());
    EXPECT_TRUE(view.makeRow()->values().beta);
    EXPECT_TRUE(view.recordRow()->isEnabled());
    EXPECT_EQ(view.recordRow()->values().detail, "A Simulator, an iPhone or a Mac window");
    EXPECT_EQ(view.openRow()->values().shortcut, "Ctrl+O");
    EXPECT_EQ(welcomeStr(view.versionLabel()->text()), "Version 1.0");

    view.recordRow()->click();
    EXPECT_EQ(rig.recorded, 1);
    view.openRow()->click();
    EXPECT_EQ(rig.opened, std::vector<Path>{rig.home() / "chosen.mov"});
    view.makeRow()->click();  // disabled: nothing
    EXPECT_TRUE(rig.sims.makeArguments.empty());
}

TEST(WelcomeView, SandboxedRows) {
    WelcomeRig rig;
    rig.sims.addSimulator("A", {{"com.x.n", "Notes", "/n"}}, {"com.x.n"});
    rig.run.look();
    WelcomePorts ports = rig.ports(true);
    WelcomeView view(ports);
    EXPECT_FALSE(view.recordRow()->isEnabled());
    EXPECT_EQ(view.recordRow()->values().detail, "Use Screen Recording, then open the video");
    EXPECT_FALSE(view.makeRow()->isEnabled());  // whatever the simulators show
}

TEST(WelcomeView, ZeroTouchBlockFollowsTheRun) {
    WelcomeRig rig;
    WelcomePorts ports = rig.ports();
    WelcomeView view(ports);
    view.show();
    rig.sims.addSimulator("A", {{"com.x.n", "Notes", "/n"}}, {"com.x.n"});
    rig.sims.addSimulator("B", {{"com.x.m", "Maps", "/m"}}, {"com.x.m"});
    rig.run.look();
    EXPECT_FALSE(view.makeRow()->isEnabled());
    EXPECT_EQ(view.makeRow()->values().detail, " ");
    EXPECT_EQ(welcomeStr(view.makeRow()->toolTip()), "Several Simulators have an app open: choose one first.");
    ASSERT_TRUE(view.spottedMenu()->isVisible());
    EXPECT_EQ(welcomeStr(view.spottedMenu()->text()), "Choose which app…");
    ASSERT_EQ(view.spottedMenu()->menu()->actions().size(), 2);
    view.spottedMenu()->menu()->actions()[1]->trigger();
    EXPECT_TRUE(view.makeRow()->isEnabled());
    EXPECT_EQ(welcomeStr(view.spottedMenu()->text()), "Maps on Sim B");
    EXPECT_EQ(welcomeStr(view.makeRow()->toolTip()),
              "Trevanta plays Maps by itself (it never buys, signs in, deletes or saves), records it and makes a reel, "
              "an App Store preview and a website video.");

    view.makeRow()->click();
    EXPECT_EQ(view.makeRow()->values().title, "Making Videos…");
    EXPECT_TRUE(view.makeRow()->values().busy);
    EXPECT_FALSE(view.makeRow()->isEnabled());
    EXPECT_FALSE(view.spottedMenu()->isEnabled());
    EXPECT_EQ(welcomeStr(view.statusLine()->text()), "Playing Maps on Sim B…");
    rig.sims.finish(ostrel::fail(MakeFailure{true, "The app quit."}));
    EXPECT_TRUE(view.makeRow()->values().warning);
    EXPECT_TRUE(view.makeRow()->isEnabled());

    // One simulator: no menu, the app in the detail.
    rig.sims.runningApps["A"].clear();
    rig.run.look();
    EXPECT_FALSE(view.spottedMenu()->isVisible());
    EXPECT_EQ(view.makeRow()->values().detail, "The app quit.");  // the last run's status stays
}

TEST(WelcomeRow, OpacityColourAndClicksFollowItsFlags) {
    ensureWidgetApplication();
    WelcomeRow row({"wand.and.stars", "T", "detail", std::nullopt, true});
    int clicks = 0;
    QObject::connect(&row, &QAbstractButton::clicked, [&] { ++clicks; });
    EXPECT_EQ(row.drawnOpacity(), 1.0);
    EXPECT_EQ(row.detailColour(), QColor::fromRgbF(0.72f, 0.73f, 0.91f));
    row.setEnabled(false);
    EXPECT_EQ(row.drawnOpacity(), 0.55);
    EXPECT_EQ(row.detailColour(), WelcomeLook::secondary());
    row.click();
    EXPECT_EQ(clicks, 0);
    auto v = row.values();
    v.busy = true;
    v.warning = true;
    row.setValues(v);
    EXPECT_EQ(row.drawnOpacity(), 1.0);
    EXPECT_EQ(row.detailColour(), WelcomeLook::orange());
    row.setEnabled(true);
    row.click();
    EXPECT_EQ(clicks, 1);
}

TEST(WelcomeRow, DetailWrapsToTwoLinesAtMost) {
    ensureWidgetApplication();
    WelcomeRow one({"folder", "Open…", "Short"});
    WelcomeRow two({"folder", "Open…", std::string(60, 'a') + " " + std::string(60, 'b')});
    WelcomeRow many({"folder", "Open…", QString("word ").repeated(80).toStdString()});
    EXPECT_EQ(one.detailLines(370).size(), 1);
    EXPECT_EQ(many.detailLines(370).size(), 2);
    EXPECT_TRUE(many.detailLines(370).back().endsWith(QChar(0x2026)));
    EXPECT_LT(one.heightForWidth(370), many.heightForWidth(370));
}

TEST(WelcomeWindow, TwoShowsOneWindowEachLooking) {
    WelcomeRig rig;
    WelcomeWindow welcome(rig.ports());
    welcome.show();
    QWidget* first = welcome.window();
    ASSERT_TRUE(first);
    welcome.show();
    EXPECT_EQ(welcome.window(), first);
    EXPECT_EQ(rig.sims.looks, 2);
    EXPECT_EQ(first->size(), QSize(740, 460));
    EXPECT_EQ(welcomeStr(first->windowTitle()), "Welcome to Trevanta");
}

TEST(WelcomeWindow, AProjectWindowBecomingMainHidesItUnlessARunIsBusy) {
    WelcomeRig rig;
    WelcomeWindow welcome(rig.ports());
    welcome.show();
    QWidget other;
    welcome.windowBecameMain(&other, false);  // Settings, say
    EXPECT_TRUE(welcome.onScreen());
    welcome.windowBecameMain(welcome.window(), false);
    EXPECT_TRUE(welcome.onScreen());

    rig.sims.addSimulator("A", {{"com.x.n", "Notes", "/n"}}, {"com.x.n"});
    rig.run.look();
    rig.run.start();
    welcome.windowBecameMain(&other, true);
    EXPECT_TRUE(welcome.onScreen());
    rig.sims.finish(MadeVideos{{{"exported", ostrel::json::Value::array()}}});
    welcome.windowBecameMain(&other, true);
    EXPECT_FALSE(welcome.onScreen());
    welcome.show();
    EXPECT_TRUE(welcome.onScreen());
}

// As the window system reports it: the application's active window changes.
TEST(WelcomeWindow, AProjectWindowComingToTheFrontTakesItOffScreen) {
    WelcomeRig rig;
    QWidget project;
    QWidget settings;
    WelcomePorts ports = rig.ports();
    ports.isProjectWindow = [&project](QWidget* w) { return w == &project; };
    WelcomeWindow welcome(std::move(ports));
    const auto front = [](QWidget* w) {
        w->show();
        w->activateWindow();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        return QApplication::activeWindow() == w;
    };
    welcome.show();
    ASSERT_TRUE(front(welcome.window()));
    ASSERT_TRUE(front(&settings));
    EXPECT_TRUE(welcome.onScreen());
    ASSERT_TRUE(front(&project));
    EXPECT_FALSE(welcome.onScreen());
    welcome.show();
    EXPECT_TRUE(front(welcome.window()));
    EXPECT_TRUE(welcome.onScreen());
}

TEST(WelcomeWindow, ClosingWithNoProjectLeavesOneEmptyProjectWindow) {
    struct Case {
        bool projects, busy, active;
        int ensured;
    };
    const Case cases[] = {{false, false, true, 1}, {true, false, true, 0}, {false, true, true, 0}, {false, false, false, 0}};
    for (const auto& c : cases) {
        WelcomeRig rig;
        rig.projects = c.projects;
        rig.active = c.active;
        if (c.busy) {
            rig.sims.addSimulator("A", {{"com.x.n", "Notes", "/n"}}, {"com.x.n"});
            rig.run.look();
            rig.run.start();
        }
        WelcomeWindow welcome(rig.ports());
        welcome.show();
        welcome.window()->close();
        EXPECT_EQ(rig.ensured, 0);  // on the next turn
        rig.clock.turn();
        EXPECT_EQ(rig.ensured, c.ensured);
    }
}

TEST(WelcomeWindow, ShowsWhenTheLastProjectWindowCloses) {
    WelcomeRig rig;
    test::DocumentRig docs;
    WelcomePorts ports = rig.ports();
    ports.hasProjects = [&] { return !docs.controller->projects().empty(); };
    WelcomeWindow welcome(std::move(ports));
    docs.controller->setOnLastClosed([&welcome] { welcome.show(); });
    docs.controller->ensureWindow();
    docs.controller->newDocument();
    const auto open = docs.controller->projects();
    ASSERT_EQ(open.size(), 2u);
    open[0]->close();
    docs.turn();
    EXPECT_FALSE(welcome.onScreen());  // another project window is still open
    open[1]->close();
    docs.turn();
    EXPECT_TRUE(docs.controller->projects().empty());
    EXPECT_TRUE(welcome.onScreen());

    // A window closing with another opening in its place (a failed open) leaves no welcome window.
    welcome.window()->hide();
    docs.controller->ensureWindow();
    docs.controller->projects()[0]->close();
    docs.controller->ensureWindow();
    docs.turn();
    EXPECT_FALSE(welcome.onScreen());
}

TEST(WelcomeShots, Welcome) {
    WelcomeRig rig;
    WelcomePorts ports = rig.ports();
    rig.appWide->setRecentFiles({rig.touch("Projects/Launch.kestrune", 3 * 86400),
                                 rig.touch("Movies/Screen Recording 2024-05-01 at 10.42.13.mov", 2 * 3600),
                                 rig.touch("Movies/Onboarding demo.mp4", 26 * 3600),
                                 rig.touch("Documents/Trevanta Projects/Spring launch/Calculator walkthrough.kestrune",
                                           5 * 86400)});
    WelcomeView view(ports);
    view.resize(WelcomeView::kWidth, WelcomeView::kHeight);
    const auto file = saveShot(view, "welcome.png");
    ASSERT_FALSE(file.empty());
    const QImage shot(QString::fromStdString(file.string()));
    EXPECT_EQ(shot.size() / shot.devicePixelRatio(), QSize(740, 460));
    // Dark whatever the desktop's theme: both columns' greys.
    EXPECT_LT(qGray(shot.pixel(5, shot.height() - 5)), 40);
    EXPECT_LT(qGray(shot.pixel(shot.width() - 5, shot.height() - 5)), 60);
}

}  // namespace
}  // namespace nimbalo

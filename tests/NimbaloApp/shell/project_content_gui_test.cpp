// The project window's content and toolbar over a model: the layout each
// mode gets, the toolbar's items as the model changes, the status area, the
// mode switcher, the inspector column, the palette layer, the sheets, the
// style chip and badge, the issues list and the start-up.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QSplitterHandle>
#include <algorithm>
#include <string>
#include <vector>

#include "NimbaloApp/kit/widgets/ReviewIssuesButton.h"
#include "ShellRig.h"
#include "support/EventPump.h"
#include "support/Shots.h"
#include "NimbaloApp/shell/widgets/CanvasSlot.h"
#include "NimbaloApp/shell/widgets/LivePreviewBadge.h"
#include "NimbaloApp/shell/widgets/ModePages.h"
#include "NimbaloApp/shell/widgets/ModeSwitcher.h"
#include "NimbaloApp/shell/widgets/StatusArea.h"
#include "NimbaloApp/shell/widgets/StyleChip.h"

namespace nimbalo {
namespace {

using test::ShellRig;
using Id = ToolbarItemId;

ostrel::ReviewIssue reviewIssueAt(double start, const std::string& message,
                            std::optional<ostrel::ReviewIssue::Target> target = std::nullopt) {
    ostrel::ReviewIssue i;
    i.start = start;
    i.end = start + 1;
    i.message = message;
    i.target = target;
    return i;
}

TEST(ProjectContent, EachModeHasItsLayoutAndNoRecordingAlwaysTheStyleOne) {
    ShellRig r(false);
    EXPECT_EQ(r.content().page(), r.content().stylePage());
    r.w().setMode(AppMode::edit);  // as loading a project does
    EXPECT_EQ(r.content().page(), r.content().stylePage());
    r.record();
    EXPECT_EQ(r.content().page(), r.content().editPage());
    r.f().modes.switchMode(AppMode::share);
    EXPECT_EQ(r.content().page(), r.content().sharePage());
    EXPECT_EQ(r.content().sharePage()->objectName(), "ShareMode");
    r.f().modes.switchMode(AppMode::style);
    EXPECT_EQ(r.content().page(), r.content().stylePage());
    // Edit: the canvas carries the timeline; style: the canvas alone and the tray.
    EXPECT_NE(r.content().editPage()->canvas()->timeline(), nullptr);
    EXPECT_EQ(r.content().stylePage()->canvas()->timeline(), nullptr);
    EXPECT_EQ(r.content().stylePage()->tray()->objectName(), "PresetTray");
}

TEST(ProjectContent, ModeChangesFadeUnlessTheDesktopAsksForLessMotion) {
    ShellRig r;
    r.f().modes.switchMode(AppMode::edit);
    EXPECT_FALSE(r.content().fading());
    r.motion.on = false;
    r.f().modes.switchMode(AppMode::style);
    EXPECT_TRUE(r.content().fading());
    EXPECT_TRUE(r.content().fadeCover()->isVisibleTo(&r.content()));
    ASSERT_TRUE(fakes::pumpUntil([&] { return !r.content().fading(); }));
    ASSERT_TRUE(fakes::pumpUntil([&] { return !r.content().fadeCover()->isVisibleTo(&r.content()); }));
    EXPECT_EQ(r.content().page(), r.content().stylePage());
}

TEST(ProjectContent, TheToolbarFollowsTheModel) {
    ShellRig r(false);
    r.window->show();
    for (Id id : {Id::statusArea, Id::exportStatus, Id::record, Id::openVideo}) EXPECT_TRUE(r.shows(id)) << int(id);
    for (Id id : {Id::modeSwitcher, Id::importMedia, Id::autoCreate, Id::exportVideo, Id::inspector})
        EXPECT_FALSE(r.shows(id)) << int(id);

    r.record();
    r.f().modes.switchMode(AppMode::edit);
    for (Id id : {Id::modeSwitcher, Id::importMedia, Id::autoCreate, Id::exportVideo, Id::inspector})
        EXPECT_TRUE(r.shows(id)) << int(id);
    EXPECT_FALSE(r.shows(Id::openVideo));
    EXPECT_TRUE(r.toolbar().button(Id::autoCreate)->isEnabled());
    r.m().setPolishing(true);
    EXPECT_FALSE(r.toolbar().button(Id::autoCreate)->isEnabled());
    r.m().setPolishing(false);
    r.f().scans.setDetectingTaps(true);
    EXPECT_FALSE(r.toolbar().button(Id::autoCreate)->isEnabled());

    r.f().scans.setDetectingTaps(false);
    r.toolbar().button(Id::autoCreate)->click();
    EXPECT_TRUE(r.w().showMakeVideo());
    r.w().setShowMakeVideo(false);

    r.toolbar().button(Id::exportVideo)->click();
    EXPECT_EQ(r.w().mode(), AppMode::share);
    for (Id id : {Id::exportStatus, Id::autoCreate, Id::exportVideo, Id::inspector}) EXPECT_FALSE(r.shows(id)) << int(id);
}

TEST(ProjectContent, TheInspectorButtonAndTheColumnWriteShowInspector) {
    ShellRig r;
    r.window->show();
    r.f().modes.switchMode(AppMode::edit);
    QApplication::processEvents();
    EditPage& page = *r.content().editPage();
    QToolButton* button = r.toolbar().button(Id::inspector);
    EXPECT_EQ(button->text(), "Hide Inspector");
    EXPECT_TRUE(page.inspectorShown());
    EXPECT_EQ(page.inspector()->width(), EditPage::kInspectorIdeal);

    button->click();
    EXPECT_FALSE(r.w().showInspector());
    EXPECT_FALSE(page.inspectorShown());
    EXPECT_EQ(button->text(), "Show Inspector");
    button->click();
    EXPECT_TRUE(page.inspectorShown());
    QApplication::processEvents();
    EXPECT_EQ(page.inspector()->width(), EditPage::kInspectorIdeal);

    // Dragged shut by its handle: the model hears it closed.
    QSplitterHandle* handle = page.splitter()->handle(1);
    const QPoint grip = handle->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, grip, handle->mapToGlobal(grip), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    const QPoint far = grip + QPoint(page.inspector()->width() + 50, 0);
    QMouseEvent move(QEvent::MouseMove, far, handle->mapToGlobal(far), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, far, handle->mapToGlobal(far), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(handle, &release);
    EXPECT_FALSE(r.w().showInspector());
    EXPECT_EQ(button->text(), "Show Inspector");
}

TEST(ProjectContent, TheSwitcherAsksTheModelAndIsOffWithoutARecording) {
    ShellRig r(false);
    ModeSwitcher& switcher = *r.toolbar().modeSwitcher();
    EXPECT_FALSE(switcher.isEnabled());
    EXPECT_EQ(switcher.segment(AppMode::share)->text(), "Export");
    EXPECT_EQ(switcher.segment(AppMode::edit)->toolTip().toStdString(), ModeTable::info(AppMode::edit).help);

    r.record();
    EXPECT_TRUE(switcher.isEnabled());
    switcher.segment(AppMode::edit)->click();
    EXPECT_EQ(r.w().mode(), AppMode::edit);
    r.f().modes.switchMode(AppMode::share);  // from elsewhere: the control follows
    EXPECT_EQ(switcher.shown(), AppMode::share);

    // A click the model refuses (the recording went) leaves the shown mode.
    r.m().setFootage(std::nullopt);
    switcher.segment(AppMode::style)->setEnabled(true);
    switcher.setEnabled(true);
    switcher.segment(AppMode::style)->click();
    EXPECT_EQ(r.w().mode(), AppMode::share);
    EXPECT_EQ(switcher.shown(), AppMode::share);
}

TEST(ProjectContent, TheStatusAreaShowsTheActivityOverTheSummary) {
    ShellRig r;
    r.window->show();
    StatusArea& status = *r.toolbar().statusArea();
    EXPECT_FALSE(status.activityLine()->isVisibleTo(&status));
    EXPECT_FALSE(status.summaryBanner()->isVisibleTo(&status));

    r.f().scans.showDirectedSummary("Trimmed 2 pauses", std::nullopt, true, std::nullopt);
    r.m().setPolishIssues(std::vector<ostrel::ReviewIssue>{});
    EXPECT_TRUE(status.summaryBanner()->isVisibleTo(&status));
    EXPECT_EQ(status.issuesButton(), nullptr);  // an empty list: no button
    r.m().setActivity(ActivityRecord{"Looking for taps", std::nullopt});
    EXPECT_TRUE(status.activityLine()->isVisibleTo(&status));
    EXPECT_FALSE(status.summaryBanner()->isVisibleTo(&status));
    EXPECT_EQ(status.activityText()->text(), "Looking for taps\u2026");
    EXPECT_EQ(status.stopButton()->accessibleName(), "Stop Looking for taps");

    status.stopButton()->click();  // cancels the activity: the summary is back
    EXPECT_EQ(r.m().activity(), std::nullopt);
    EXPECT_TRUE(status.summaryBanner()->isVisibleTo(&status));
    r.m().setPolishIssues(std::vector<ostrel::ReviewIssue>{reviewIssueAt(1, "a"), reviewIssueAt(2, "b"), reviewIssueAt(3, "c")});
    ASSERT_NE(status.issuesButton(), nullptr);
    EXPECT_EQ(status.issuesButton()->text(), "3 to check");
    EXPECT_EQ(status.undoButton()->toolTip(), "Bring back the plain recording: no trims, zooms or exit");

    status.hideButton()->click();
    EXPECT_EQ(r.f().scans.directedSummary(), std::nullopt);
    EXPECT_FALSE(status.summaryBanner()->isVisibleTo(&status));
}

// A long summary with its issues, as Auto-Create leaves it: in a window of
// the usual size the banner shows its whole sentence, taking the free room
// beside the mode buttons; narrower, it gives way only once the centre group
// stands at the toolbar's left.
TEST(ProjectContent, TheBannerTakesTheRoomItNeedsBesideTheModeButtons) {
    ShellRig r;
    r.window->show();
    r.w().setMode(AppMode::edit);
    std::vector<ostrel::ReviewIssue> issues;
    for (int i = 0; i < 18; ++i) issues.push_back(reviewIssueAt(i, "Issue " + std::to_string(i)));
    // As Auto-Create ends: its activity line gives way to the banner it left.
    r.m().setActivity(ActivityRecord{"Exporting 16x9", 0.5});
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    r.f().scans.showDirectedSummary("Directed the camera again for how the video looks now", std::nullopt, true,
                                    std::nullopt);
    r.m().setPolishIssues(issues);
    r.m().setActivity(std::nullopt);
    for (const int width : {1440, 1280, 1100}) {
        r.window->resize(width, 900);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        StatusArea& status = *r.toolbar().statusArea();
        QLabel* text = status.summaryText();
        const bool whole = text->text() == text->toolTip();
        if (width == 1440) {
            EXPECT_TRUE(whole) << text->text().toStdString();
        }
        const int left = r.toolbar().modeSwitcher()->mapTo(r.window, QPoint(0, 0)).x();
        if (!whole) {
            EXPECT_LE(left, 24) << width;
        }
        EXPECT_FALSE(saveShot(*r.window, "toolbar-banner-" + std::to_string(width) + ".png").empty());
    }
}

TEST(ProjectContent, ChoosingAnIssueClosesTheListBeforeOnShowThenGoesToIt) {
    ShellRig r;
    r.window->show();
    r.preview().trimStartValue = 1;
    r.preview().trimEndValue = 9;
    r.preview().playing = true;
    r.preview().cardTimingValue = ostrel::CardTiming(8, 2, 0);
    ostrel::Title title;
    r.m().setTitles({title});
    bool listOpenInOnShow = true;
    ReviewIssuesButton* button = nullptr;
    ReviewIssuesButton made(r.f(), {reviewIssueAt(4, "The title is small"), reviewIssueAt(6, "Dead air", {})}, "Show\u2026",
                            [&] { listOpenInOnShow = button->isOpen(); });
    button = &made;
    EXPECT_EQ(made.text(), "Show\u2026");
    made.click();
    ASSERT_TRUE(made.isOpen());
    // The row's time is past the trim and the 2 s card's 1.5 s lead.
    auto* time = made.list()->findChild<QWidget*>("issue-0")->findChild<QLabel*>("time");
    EXPECT_EQ(time->text(), "0:06.50");

    made.choose(0);  // the title row
    EXPECT_FALSE(listOpenInOnShow);
    EXPECT_FALSE(made.isOpen());
    EXPECT_EQ(r.w().mode(), AppMode::edit);
    EXPECT_FALSE(r.preview().playing);
    ASSERT_FALSE(r.preview().seeks.empty());
    EXPECT_DOUBLE_EQ(r.preview().seeks.back(), 1 + 4 + 0.05);

    // With a target the selection follows.
    ReviewIssuesButton targeted(r.f(), {reviewIssueAt(2, "Small", ostrel::ReviewIssue::Target{
                                                             ostrel::ReviewIssue::Target::Kind::title, title.id})});
    EXPECT_EQ(targeted.text(), "1 to check");
    targeted.click();
    targeted.list()->findChild<QAbstractButton*>("issue-0")->click();
    EXPECT_EQ(r.m().selection(), Selection::title(title.id));
}

TEST(ProjectContent, ALongIssueListScrollsUnderItsHeading) {
    ShellRig r;
    r.window->show();
    std::vector<ostrel::ReviewIssue> many;
    for (int i = 0; i < 30; ++i) many.push_back(reviewIssueAt(i, "Something to look at again before exporting"));
    ReviewIssuesButton button(r.f(), many);
    button.click();
    auto* scroll = button.list()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->height(), 320);
    EXPECT_GT(scroll->widget()->sizeHint().height(), 320);
    const auto* heading = button.list()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), "To Check");
    EXPECT_LT(heading->y(), scroll->y());
    // A short list needs no scrolling at all.
    ReviewIssuesButton few(r.f(), {reviewIssueAt(1, "One")});
    few.click();
    EXPECT_EQ(few.list()->findChild<QScrollArea*>(), nullptr);
}

TEST(ProjectContent, ThePaletteLayerDimsTheWindowAndClosesOnAClick) {
    ShellRig r;
    r.window->show();
    PaletteLayer& layer = *r.content().paletteLayer();
    EXPECT_FALSE(layer.isVisible());
    r.w().setShowCommands(true);
    EXPECT_TRUE(layer.isVisible());
    EXPECT_EQ(layer.geometry(), r.content().rect());
    EXPECT_EQ(layer.palette()->y(), PaletteLayer::kTop);
    EXPECT_EQ(layer.palette()->objectName(), "CommandPalette");
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 400), QPointF(5, 400), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&layer, &click);
    EXPECT_FALSE(r.w().showCommands());
    EXPECT_FALSE(layer.isVisible());
}

TEST(ProjectContent, SheetsAreWindowModalAndClosingOneWritesItsFlagBack) {
    ShellRig r;
    r.window->show();
    for (auto [sheet, set, get] :
         {std::tuple{r.content().exportSheet(), &WindowState::setShowExport, &WindowState::showExport},
          std::tuple{r.content().makeVideoSheet(), &WindowState::setShowMakeVideo, &WindowState::showMakeVideo}}) {
        SCOPED_TRACE(sheet->objectName().toStdString());
        (r.w().*set)(true);
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        sheet->reject();
        EXPECT_FALSE((r.w().*get)());
        (r.w().*set)(true);
        (r.w().*set)(false);
        EXPECT_FALSE(sheet->isVisible());
    }
}

TEST(ProjectContent, TheChipNamesTheMotionAndLookAndTakesTheWindowToStyle) {
    ShellRig r;
    r.window->show();
    r.f().modes.switchMode(AppMode::edit);
    QApplication::processEvents();
    StyleChip& chip = *r.content().editPage()->chip();
    EXPECT_TRUE(chip.isVisibleTo(r.window));
    EXPECT_EQ(chip.text().toStdString(), styleChipText(r.f()).text);
    EXPECT_NE(chip.text().indexOf(QString::fromUtf8(" \u00b7 Studio")), -1);  // a new project shows the first look
    EXPECT_EQ(chip.toolTip(), QString::fromUtf8("Change the motion or look (Ctrl+1)"));
    EXPECT_EQ(chip.pos(), QPoint(CanvasSlot::kInset, CanvasSlot::kInset));
    chip.click();
    EXPECT_EQ(r.w().mode(), AppMode::style);
}

TEST(ProjectContent, TheBadgeShowsTheHoverPreviewAndLetsClicksThrough) {
    ShellRig r;
    r.window->show();
    LivePreviewBadge& badge = *r.content().stylePage()->badge();
    EXPECT_FALSE(badge.isVisible());
    Look daylight;
    daylight.name = "Daylight";
    r.f().hover.previewLook(daylight);
    EXPECT_TRUE(badge.isVisible());
    EXPECT_EQ(badge.text(), QString::fromUtf8("Previewing Daylight \u00b7 click to apply"));
    EXPECT_TRUE(badge.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(badge.pos(), QPoint(CanvasSlot::kInset, CanvasSlot::kInset));
    r.f().modes.switchMode(AppMode::edit);  // any switch ends the preview
    EXPECT_FALSE(badge.isVisible());
}

TEST(ProjectContent, TheScriptedRunStartsOncePerModel) {
    ShellRig r;
    int runs = 0;
    ShellPorts ports;
    ports.scriptedRun = [&](Features&) { ++runs; };
    r.m().window().setStartedUp(false);  // as a new model
    {
        ProjectContent first(r.f(), ports);
        first.show();
        first.hide();
        first.show();
    }
    ProjectContent again(r.f(), ports);  // built again for the same model
    again.show();
    EXPECT_EQ(runs, 1);
}

TEST(ProjectContent, TheTitleFollowsTheNameWithTheSubtitle) {
    ShellRig r(false);
    EXPECT_TRUE(r.window->windowTitle().endsWith("No video"));
    r.record();
    EXPECT_TRUE(r.window->windowTitle().endsWith(QString::fromUtf8("Loading\u2026")));
    r.m().setVideoSummary("0:10 of iPhone 15 Pro");
    EXPECT_EQ(r.window->windowTitle(), QString::fromUtf8("Untitled[*] \u2014 0:10 of iPhone 15 Pro"));
}

}  // namespace
}  // namespace nimbalo

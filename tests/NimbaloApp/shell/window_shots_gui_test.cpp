// Pictures of the project window in its edit and style modes and without a
// video, at 1440 x 900, made as the editor makes it and saved to the build
// folder's shots/ to be looked at; each also checks the layout the picture
// should show.
#include <gtest/gtest.h>

#include <QLabel>

#include "EditorWindowRig.h"
#include "NimbaloApp/canvas/widgets/CanvasView.h"
#include "NimbaloApp/canvas/widgets/PlaybackBar.h"
#include "NimbaloApp/kit/widgets/ReviewIssuesButton.h"
#include "NimbaloApp/shell/widgets/CanvasSlot.h"
#include "NimbaloApp/shell/widgets/LivePreviewBadge.h"
#include "NimbaloApp/shell/widgets/ModePages.h"
#include "NimbaloApp/shell/widgets/ModeSwitcher.h"
#include "NimbaloApp/shell/widgets/Placeholder.h"
#include "NimbaloApp/shell/widgets/StatusArea.h"
#include "NimbaloApp/shell/widgets/StyleChip.h"
#include "NimbaloApp/timeline/widgets/TimelineNoticeView.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

using test::EditorWindowRig;
using Id = ToolbarItemId;

struct ShotRig : EditorWindowRig {
    explicit ShotRig(bool recording) : EditorWindowRig(recording) {
        window->resize(1440, 900);
        window->show();
        QApplication::processEvents();
    }
    std::filesystem::path shoot(const std::string& name) {
        QApplication::processEvents();
        return saveShot(*window, name);
    }
    // The captions of the stand-ins on screen: none where the editor has the real panel.
    std::vector<std::string> standIns() const {
        std::vector<std::string> out;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (auto* p = dynamic_cast<Placeholder*>(w); p && p->isVisibleTo(window))
                out.push_back(p->caption().toStdString());
        return out;
    }
    // As read: a doubled & shows one.
    std::string text(Id id) const { return toolbar().button(id)->text().replace("&&", "&").toStdString(); }
};

TEST(WindowShots, EditMode) {
    ShotRig r(true);
    r.m().setMotion(ostrel::MotionPreset::float_);
    r.f().modes.switchMode(AppMode::edit);
    using Kind = ostrel::ReviewIssue::Kind;
    auto issue = [](Kind kind, double start, const char* message) {
        ostrel::ReviewIssue i;
        i.kind = kind;
        i.start = start;
        i.message = message;
        return i;
    };
    r.f().scans.showDirectedSummary("Trimmed 2 pauses and zoomed in on 3 taps", std::nullopt, true, std::nullopt);
    r.m().setPolishIssues(std::vector<ostrel::ReviewIssue>{
        issue(Kind::titleLowContrast, 1.2, "The title is hard to read on this background."),
        issue(Kind::deadAir, 4.5, "Nothing happens on screen for 3 seconds here; trim the pause or zoom in."),
        issue(Kind::calloutAfterTap, 7.25, "The callout appears after its tap.")});
    QApplication::processEvents();

    EXPECT_EQ(r.window->size(), QSize(1440, 900));
    EXPECT_EQ(r.toolbar().modeSwitcher()->shown(), AppMode::edit);
    EXPECT_TRUE(r.toolbar().modeSwitcher()->segment(AppMode::edit)->isChecked());
    EXPECT_EQ(r.text(Id::importMedia), "Import");
    EXPECT_EQ(r.text(Id::autoCreate), "Auto-Create & Export\u2026");
    EXPECT_EQ(r.text(Id::exportVideo), "Export\u2026");
    EXPECT_EQ(r.text(Id::inspector), "Hide Inspector");
    for (Id id : {Id::importMedia, Id::autoCreate, Id::exportVideo, Id::inspector}) EXPECT_TRUE(r.shows(id));

    EditPage& page = *r.content().editPage();
    const StyleChip& chip = *page.chip();
    EXPECT_EQ(chip.text().toStdString(),
              ostrel::motionPresetInfo(ostrel::MotionPreset::float_).title + " \u00b7 Studio");  // the first look
    EXPECT_EQ(chip.parentWidget(), page.canvas()->stage());
    EXPECT_EQ(chip.pos(), QPoint(14, 14));
    // The canvas over the live preview, with the timeline panel under its stage.
    const CanvasView* canvas = page.canvas()->canvas();
    ASSERT_NE(canvas, nullptr);
    const QWidget* timeline = canvas->timelinePanel();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->objectName(), "timelinePanel");
    EXPECT_TRUE(timeline->isVisibleTo(r.window));
    EXPECT_GE(timeline->y(), int(canvas->stageRect().bottom()));
    EXPECT_EQ(timeline->y() + timeline->height(), canvas->height());
    EXPECT_EQ(page.inspector()->width(), 340);
    EXPECT_EQ(page.inspector()->height(), page.height());

    EXPECT_EQ(r.standIns(), std::vector<std::string>{});
    const auto file = r.shoot("window-edit-mode.png");
    ASSERT_FALSE(file.empty());
    const QImage shot(QString::fromStdString(file.string()));
    EXPECT_EQ(shot.size(), QSize(1440, 900));
    // The chip's capsule is dark over the canvas, its text light.
    const QPoint chipCentre = chip.mapTo(r.window, chip.rect().center());
    EXPECT_LT(QColor(shot.pixel(chipCentre.x() - chip.width() / 2 + 4, chipCentre.y())).lightness(), 80);

    // At the smallest window every trailing button still shows, right of the centre.
    r.window->resize(1100, 680);
    QApplication::processEvents();
    for (Id id : {Id::importMedia, Id::autoCreate, Id::exportVideo, Id::inspector}) {
        QWidget* item = r.toolbar().widget(id);
        const QRect onWindow(item->mapTo(r.window, QPoint(0, 0)), item->size());
        EXPECT_TRUE(item->isVisibleTo(r.window) && r.window->rect().contains(onWindow)) << int(id);
    }
    const QWidget* status = r.toolbar().statusArea();
    EXPECT_LE(status->mapTo(r.window, QPoint(status->width(), 0)).x(),
              r.toolbar().widget(Id::exportStatus)->mapTo(r.window, QPoint(0, 0)).x());
    ASSERT_FALSE(r.shoot("window-edit-mode-1100.png").empty());
    r.window->resize(1440, 900);
    QApplication::processEvents();

    // The list of what is left to check, opened from the banner.
    ReviewIssuesButton* issues = r.toolbar().statusArea()->issuesButton();
    ASSERT_NE(issues, nullptr);
    issues->click();
    ASSERT_TRUE(issues->isOpen());
    EXPECT_EQ(issues->list()->width(), 380);
    ASSERT_FALSE(saveShot(*issues->list(), "review-issues-list.png").empty());
}

TEST(WindowShots, StyleModeWithALookPreviewed) {
    ShotRig r(true);
    Look daylight;
    daylight.name = "Daylight";
    r.f().hover.previewLook(daylight);
    QApplication::processEvents();

    StylePage& page = *r.content().stylePage();
    EXPECT_EQ(r.content().page(), &page);
    const LivePreviewBadge& badge = *page.badge();
    EXPECT_TRUE(badge.isVisible());
    EXPECT_EQ(badge.text(), QString::fromUtf8("Previewing Daylight \u00b7 click to apply"));
    EXPECT_EQ(badge.pos(), QPoint(14, 14));
    EXPECT_EQ(page.inspector()->width(), 340);
    EXPECT_EQ(page.tray()->y() + page.tray()->height(), page.height());
    EXPECT_EQ(page.tray()->width(), page.width());
    EXPECT_FALSE(r.shows(Id::inspector));

    EXPECT_EQ(r.standIns(), std::vector<std::string>{});
    const auto file = r.shoot("window-style-mode.png");
    ASSERT_FALSE(file.empty());
    // Widened, the inspector keeps its width and the canvas takes the rest.
    r.window->resize(1600, 900);
    QApplication::processEvents();
    EXPECT_EQ(page.inspector()->width(), 340);
}

// The Style mode has no timeline to say a refusal above: its stage says it,
// where the timeline's notice would stand.
TEST(WindowShots, StyleModeSaysARefusal) {
    ShotRig r(true);
    StylePage& page = *r.content().stylePage();
    ASSERT_EQ(r.content().page(), &page);
    r.f().styles.pasteStyle(false);  // nothing copied
    QApplication::processEvents();
    const TimelineNoticeView* notice = page.canvas()->notice();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->isVisible());
    EXPECT_NE(notice->text()->text().indexOf("no look to paste"), -1);
    const CanvasView* canvas = page.canvas()->canvas();
    const QRect bar = canvas->playbackBar()->geometry();
    EXPECT_LE(notice->geometry().bottom(), bar.top());
    EXPECT_GE(notice->x(), 0);
    EXPECT_FALSE(r.shoot("window-style-mode-refusal.png").empty());
}

TEST(WindowShots, NoVideo) {
    ShotRig r(false);
    for (Id id : {Id::statusArea, Id::exportStatus, Id::record, Id::openVideo}) EXPECT_TRUE(r.shows(id)) << int(id);
    for (Id id : {Id::modeSwitcher, Id::importMedia, Id::autoCreate, Id::exportVideo, Id::inspector})
        EXPECT_FALSE(r.shows(id)) << int(id);
    EXPECT_EQ(r.text(Id::openVideo), "Import");
    EXPECT_TRUE(r.window->windowTitle().endsWith("No video"));
    EXPECT_FALSE(r.content().stylePage()->badge()->isVisible());
    EXPECT_EQ(r.standIns(), std::vector<std::string>{});
    ASSERT_NE(r.content().stylePage()->canvas()->canvas(), nullptr);  // its start screen, not a black box
    ASSERT_FALSE(r.shoot("window-no-video.png").empty());
}

}  // namespace
}  // namespace nimbalo

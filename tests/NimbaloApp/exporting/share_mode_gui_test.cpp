// The share mode over a window's model: the previewed shape as cards are
// focused and chosen, the panel's texts and footers through a batch, the
// cards' statuses, and the screenshot.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "../WidgetApp.h"
#include "../editing/exports/ExportTestKit.h"
#include "FakeExportReview.h"
#include "NimbaloApp/exporting/widgets/DestinationCard.h"
#include "NimbaloApp/exporting/widgets/DestinationPanel.h"
#include "NimbaloApp/exporting/widgets/ExportedFiles.h"
#include "NimbaloApp/exporting/widgets/ShareMode.h"
#include "NimbaloApp/preview/ControllerPreview.h"
#include "NimbaloApp/shell/widgets/CanvasSlot.h"
#include "OstrelKit/preview/Preview.h"
#include "support/EventPump.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"
#include "support/Shots.h"
#include "support/VirtualScheduler.h"

namespace nimbalo {
namespace {

using ostrel::OutputAspect;
using Kind = ShareText::CardStatus::Kind;

// The canvas's stage: the widget showing the frame, laid on the output box.
QWidget* stageOf(QWidget* slot) {
    for (QWidget* w : slot->findChildren<QWidget*>())
        if (w->accessibleName() == "Preview") return w;
    return nullptr;
}

struct ShareRig {
    test::ExportRig rig;
    fakes::FakeExportReview review;
    fakes::VirtualScheduler clock;
    ostrel::InlineWorkers workers;
    std::unique_ptr<ShareMode> mode;

    explicit ShareRig(const CanvasSeams& canvas = {}) {
        ensureWidgetApplication();
        rig.lengthIs(20);
        mode = std::make_unique<ShareMode>(rig.rig.f(), new CanvasSlot(rig.rig.f(), canvas, false),
                                           FileSeams{nullptr, nullptr, &clock, &workers}, &review);
    }
    Exports& ex() { return rig.ex(); }
    AppModel& m() { return rig.m(); }
    DestinationPanel& panel() { return *mode->panel(); }
    DestinationCard& card(const std::string& id) { return *panel().card(id); }
    // The aspects pushed to the preview since the mark.
    size_t mark = 0;
    void markPushes() { mark = rig.preview->log.size(); }
    size_t pushesSinceMark() const {
        size_t n = 0;
        for (size_t i = mark; i < rig.preview->log.size(); ++i) n += rig.preview->log[i] == "setAspect";
        return n;
    }
    static void enter(QWidget* w) {
        QEnterEvent e(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
        QCoreApplication::sendEvent(w, &e);
    }
    static void leave(QWidget* w) {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(w, &e);
    }
    static void click(QWidget* w) {
        const QPointF at(10, 10);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, {}, {});
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }
};

TEST(ShareMode, ThePreviewTakesTheShownShapeAndGivesTheProjectsBack) {
    ShareRig r;
    r.m().setAspect(OutputAspect::square);
    r.ex().setBatchPresets({"reels", "youtube-4k"});
    r.markPushes();
    r.mode->resize(1200, 800);
    r.mode->show();
    EXPECT_EQ(r.pushesSinceMark(), 1u);
    EXPECT_EQ(r.rig.preview->aspect, OutputAspect::landscape);  // youtube-4k comes first in the table
    EXPECT_EQ(r.mode->captionName()->text(), "YouTube 4K");

    EXPECT_EQ(r.m().window().shownAspect(), OutputAspect::landscape);
    ShareRig::enter(&r.card("reels"));
    EXPECT_EQ(r.mode->focused(), "reels");
    EXPECT_EQ(r.rig.preview->aspect, OutputAspect::portrait);
    EXPECT_EQ(r.m().window().shownAspect(), OutputAspect::portrait);
    // From reels straight to app-store, the enter arriving before the leave.
    ShareRig::enter(&r.card("app-store"));
    ShareRig::leave(&r.card("reels"));
    EXPECT_EQ(r.mode->focused(), "app-store");
    EXPECT_EQ(r.rig.preview->aspect, r.card("app-store").spec().aspect);
    EXPECT_EQ(r.pushesSinceMark(), 3u);
    ShareRig::enter(&r.card("app-store"));  // the same id again: no new push
    EXPECT_EQ(r.pushesSinceMark(), 3u);

    r.mode->hide();
    EXPECT_EQ(r.rig.preview->aspect, OutputAspect::square);
    EXPECT_EQ(r.m().aspect(), OutputAspect::square);
    EXPECT_FALSE(r.m().window().shownAspect());

    r.ex().setBatchPresets({});
    r.mode->show();
    EXPECT_FALSE(r.mode->focused());
    EXPECT_FALSE(r.mode->caption()->isVisibleTo(r.mode.get()));
    EXPECT_EQ(r.rig.preview->aspect, OutputAspect::square);
    EXPECT_FALSE(r.m().window().shownAspect());
}

TEST(ShareMode, TheCanvasBoxFollowsTheShownShapeAndComesBack) {
    ensureWidgetApplication();
    fixtures::MediaFolder folder;
    ASSERT_EQ(fixtures::writeMovie(folder / "clip.mov", {}), "");
    auto services = std::make_shared<fakes::FakeServices>();
    auto controller = std::make_shared<ostrel::PreviewController>(1920, 1080, services);
    ASSERT_TRUE(fakes::finishedNow(controller->load(folder / "clip.mov")));
    ControllerPreview shown(controller);
    const auto shownFaces = ostrel::PreviewFaces::of(shown);
    CanvasSeams seams;
    seams.preview = &shownFaces;
    ShareRig r(seams);
    r.m().setAspect(OutputAspect::landscape);
    r.ex().setBatchPresets({"reels"});
    r.mode->resize(1200, 800);
    r.mode->show();
    r.rig.rig.clock.advance(1.0);  // past the shape's morph
    QWidget* stage = stageOf(r.mode->canvas());
    ASSERT_TRUE(stage);
    const auto ratio = [&] {
        const QRect box = stage->geometry();
        return double(box.width()) / box.height();
    };
    EXPECT_NEAR(ratio(), 9.0 / 16, 0.01);
    ShareRig::enter(&r.card("youtube-4k"));
    r.rig.rig.clock.advance(1.0);
    EXPECT_NEAR(ratio(), 16.0 / 9, 0.01);
    ShareRig::leave(&r.card("youtube-4k"));
    r.rig.rig.clock.advance(1.0);
    EXPECT_NEAR(ratio(), 9.0 / 16, 0.01);

    // Leaving the mode gives the canvas the project's shape back.
    r.mode->hide();
    r.rig.rig.clock.advance(1.0);
    EXPECT_NEAR(ratio(), 16.0 / 9, 0.01);
    EXPECT_EQ(r.m().aspect(), OutputAspect::landscape);
}

TEST(DestinationPanel, HeadingButtonAndReviewShapesFollowTheChoice) {
    ShareRig r;
    r.ex().setBatchPresets({});
    DestinationPanel& p = r.panel();
    EXPECT_EQ(p.heading()->text(), "Pick one or more");
    EXPECT_EQ(p.exportButton()->text(), "Export 0 Files");
    EXPECT_FALSE(p.exportButton()->isEnabled());
    p.exportAll();
    r.rig.turn();
    EXPECT_TRUE(r.rig.runner->jobs.empty());

    ShareRig::click(&r.card("poster"));
    EXPECT_EQ(p.heading()->text(), "1 selected");
    EXPECT_EQ(p.exportButton()->text(), "Export 1 File");
    EXPECT_TRUE(p.reviewShapes().empty());
    r.ex().setBatchPresets({"youtube-4k", "web-1080", "no-such"});
    EXPECT_EQ(p.heading()->text(), "2 selected");
    EXPECT_EQ(p.reviewShapes(), (std::vector<OutputAspect>{OutputAspect::landscape, OutputAspect::landscape}));
    ShareRig::click(&r.card("web-1080"));
    EXPECT_EQ(r.ex().batchPresets(), (std::set<std::string>{"youtube-4k", "no-such"}));
}

TEST(DestinationPanel, ABatchRunsThroughTheFootersAndTheCards) {
    ShareRig r;
    r.ex().setBatchPresets({"youtube-4k", "reels", "app-store"});
    DestinationPanel& p = r.panel();
    EXPECT_EQ(p.footer(), p.idleFooter());
    EXPECT_TRUE(r.card("reels").statusText().startsWith("About "));

    p.exportButton()->click();
    r.rig.turn();
    EXPECT_EQ(r.ex().exportMode(), ExportMode::batch);
    ASSERT_EQ(r.rig.runner->jobs.size(), 1u);
    r.rig.runner->succeed();
    r.rig.runner->last().progress(0.5);
    EXPECT_EQ(p.footer(), p.runningFooter());
    EXPECT_FALSE(p.saveSettings()->isVisibleTo(&p));
    EXPECT_EQ(r.card("youtube-4k").status().kind, Kind::saved);
    EXPECT_EQ(r.card("reels").status(), (ShareText::CardStatus{Kind::exporting, 0.5}));
    EXPECT_EQ(r.card("app-store").statusText(), "Waiting");
    EXPECT_EQ(r.card("gif").statusText().left(6), "About ");

    // Pressing is ignored while the export runs.
    ShareRig::click(&r.card("gif"));
    EXPECT_FALSE(r.ex().batchPresets().contains("gif"));

    r.rig.runner->fail("disk went away");
    r.rig.runner->succeed();
    EXPECT_EQ(p.footer(), p.failedFooter());
    EXPECT_TRUE(p.saveSettings()->isVisibleTo(&p));
    EXPECT_EQ(r.card("youtube-4k").statusText(), "Saved");
    EXPECT_EQ(r.card("reels").statusText(), "Not exported");
    EXPECT_EQ(r.card("app-store").statusText(), "Saved");
    EXPECT_FALSE(r.m().window().showExportResult() && r.m().window().mode() == AppMode::share);

    p.retryButton()->click();
    r.rig.turn();
    ASSERT_EQ(r.rig.runner->jobs.size(), 4u);
    r.rig.runner->succeed();
    EXPECT_EQ(p.footer()->findChild<ExportedFiles*>(), p.exportedFiles());
    ASSERT_TRUE(p.exportedFiles());
    p.exportedFiles()->doneButton()->click();
    EXPECT_EQ(p.footer(), p.idleFooter());
    EXPECT_TRUE(r.card("youtube-4k").statusText().startsWith("About "));
}

TEST(DestinationPanel, StopAndKeepEditing) {
    ShareRig r;
    r.m().window().setMode(AppMode::share);
    r.ex().setBatchPresets({"youtube-4k", "reels"});
    r.panel().exportButton()->click();
    r.rig.turn();
    ASSERT_EQ(r.rig.runner->jobs.size(), 1u);
    r.rig.runner->last().progress(0.999);
    EXPECT_EQ(r.panel().runningLabel()->text(), "1 of 2 \u00B7 YouTube 4K");
    r.panel().keepEditingButton()->click();
    EXPECT_EQ(r.m().window().mode(), AppMode::edit);
    EXPECT_TRUE(std::holds_alternative<ExportState::Running>(r.ex().exportState().value));
    r.panel().stopButton()->click();
    EXPECT_TRUE(r.ex().exportStopRequested());
    EXPECT_TRUE(r.rig.runner->last().exporter->isCancelled());
}

TEST(DestinationCard, TheAppStoreCardWarnsOutsideFifteenToThirtySeconds) {
    ShareRig r;
    r.rig.lengthIs(14.5);
    r.card("app-store").refresh();
    EXPECT_EQ(r.card("app-store").statusText(), "Needs 15\u201330 s");
    EXPECT_TRUE(r.card("app-store").accessibleName().endsWith(", needs 15 to 30 seconds"));
    r.card("gif").refresh();
    EXPECT_TRUE(r.card("gif").statusText().startsWith("About "));
}

// Past 15 MB at 800 px the GIF is written 600 wide: its card says so, and what it will weigh.
TEST(DestinationCard, TheReadmeGifCardNamesTheWidthItWillBeWrittenAt) {
    ShareRig r;
    r.rig.lengthIs(3.85);
    r.card("gif").refresh();
    EXPECT_TRUE(r.card("gif").detail()->text().contains("800 px"));
    EXPECT_EQ(r.card("gif").statusText().toStdString(), ShareText::estimate(800.0 * 450 * 77 * 0.41));
    r.rig.lengthIs(5.5);
    r.card("gif").refresh();
    EXPECT_TRUE(r.card("gif").detail()->text().contains("600 px")) << r.card("gif").detail()->text().toStdString();
    EXPECT_EQ(r.card("gif").statusText().toStdString(), ShareText::estimate(600.0 * 338 * 110 * 0.41));
    r.card("gif").resize(400, 120);
    r.mode->resize(1200, 800);
    r.mode->show();
    QApplication::processEvents();
    saveShot(r.card("gif"), "destination-card-gif-5s.png");
}

TEST(ShareMode, Screenshot) {
    // A real canvas over a preview whose frames are one flat colour, so the
    // shot shows the output shape the mode asked for.
    ensureWidgetApplication();
    fixtures::MediaFolder folder;
    ASSERT_EQ(fixtures::writeMovie(folder / "clip.mov", {}), "");
    auto services = std::make_shared<fakes::FakeServices>();
    auto controller = std::make_shared<ostrel::PreviewController>(1920, 1080, services);
    ASSERT_TRUE(fakes::finishedNow(controller->load(folder / "clip.mov")));
    ControllerPreview shown(controller);
    const auto shownFaces = ostrel::PreviewFaces::of(shown);
    CanvasSeams canvas;
    canvas.preview = &shownFaces;
    ShareRig r(canvas);
    r.m().window().setMode(AppMode::share);
    r.ex().setBatchPresets({"reels", "app-store"});
    r.mode->resize(1440, 900);
    r.mode->show();
    ShareRig::enter(&r.card("reels"));
    EXPECT_EQ(r.mode->captionName()->text(), "Reels & TikTok");
    EXPECT_EQ(r.panel().heading()->text(), "2 selected");
    EXPECT_EQ(r.panel().exportButton()->text(), "Export 2 Files");
    ASSERT_EQ(r.rig.preview->aspect, OutputAspect::portrait);

    // The window's preview passes the shape on to its controller.
    controller->setAspect(r.rig.preview->aspect);
    ASSERT_TRUE(services->current);
    services->current->fill = std::array<uint8_t, 4>{92, 62, 48, 255};  // B G R A
    services->clock_.advance(1.0 / 60);
    r.rig.rig.clock.advance(1.0);  // past the canvas box's morph to the tall shape
    // The canvas box itself is 9:16 and the frame fills it: no bars at its sides.
    QWidget* stage = stageOf(r.mode->canvas());
    ASSERT_TRUE(stage);
    QWidget* view = stage->parentWidget();
    const QRect box = stage->geometry();
    EXPECT_NEAR(double(box.width()) / box.height(), 9.0 / 16, 0.01);
    const auto at = [&](double x) {
        const QImage frame = view->grab().toImage();
        return QColor(frame.pixel(box.left() + int(box.width() * x), box.center().y()));
    };
    const QColor fill(48, 62, 92);
    EXPECT_TRUE(fakes::pumpUntil([&] { return at(0.5) == fill; }));
    EXPECT_EQ(at(0.03), fill);
    EXPECT_EQ(at(0.97), fill);
    saveShot(*r.mode, "share-mode.png");
}

}  // namespace
}  // namespace nimbalo

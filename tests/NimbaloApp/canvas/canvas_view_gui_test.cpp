// The canvas view: the stage's place and shape, what shows in each mode,
// clicks, drops and the stage's menu, the playback bar, and the pictures of
// its overlays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QPushButton>

#include "CanvasGuiRig.h"
#include "NimbaloApp/canvas/widgets/CanvasNotice.h"
#include "NimbaloApp/canvas/widgets/EditingOverlay.h"
#include "NimbaloApp/canvas/widgets/PlaybackBar.h"
#include "NimbaloApp/canvas/widgets/SafeZonesOverlay.h"
#include "NimbaloApp/canvas/widgets/StageCatcher.h"
#include "NimbaloApp/canvas/widgets/ZoomAreaDrawer.h"
#include "NimbaloApp/editing/Features.h"

namespace nimbalo {
namespace {

using test::CanvasGuiRig;

TEST(CanvasView, AWindowWithoutARecordingShowsOnlyTheStartScreen) {
    CanvasGuiRig rig;
    rig.m().setFootage(std::nullopt);
    EXPECT_TRUE(rig.canvas->startScreen()->isVisible());
    EXPECT_FALSE(rig.canvas->stage()->isVisible());
    EXPECT_FALSE(rig.canvas->playbackBar()->isVisible());
    EXPECT_FALSE(rig.canvas->editingOverlay()->isVisible());
    rig.m().setFootage(ostrel::Footage::single("/clips/Take 3.mov", 30));
    EXPECT_FALSE(rig.canvas->startScreen()->isVisible());
    EXPECT_TRUE(rig.canvas->playbackBar()->isVisible());
}

TEST(CanvasView, TheErrorNoticeFollowsThePreviewsFailure) {
    CanvasGuiRig rig;
    EXPECT_FALSE(rig.canvas->errorNotice()->isVisible());
    rig.preview->errorValue = std::string("The recording's renderer stopped.");
    EXPECT_TRUE(rig.canvas->errorNotice()->isVisible());
    EXPECT_EQ(rig.canvas->errorNotice()->text().toStdString(), "The recording's renderer stopped.");
    rig.m().setFootage(std::nullopt);  // no recording: the start screen, no notice
    EXPECT_FALSE(rig.canvas->errorNotice()->isVisible());
    rig.m().setFootage(ostrel::Footage::single("/clips/Take 3.mov", 30));
    rig.preview->errorValue = std::nullopt;
    EXPECT_FALSE(rig.canvas->errorNotice()->isVisible());
}

TEST(CanvasView, TheStageIsCentredAtLeast20FromTheEdgesAndMorphsToANewShape) {
    CanvasGuiRig rig(false, QSize(400, 900));
    const QRectF stage = rig.canvas->stageRect();
    const double below = rig.canvas->playbackBar()->height();
    EXPECT_NEAR(stage.width() / stage.height(), 16.0 / 9, 1e-3);
    EXPECT_DOUBLE_EQ(stage.left(), 20);
    EXPECT_NEAR(stage.top(), (900 - below) - stage.bottom(), 1e-9);
    EXPECT_EQ(rig.canvas->stage()->geometry(), stage.toRect());
    EXPECT_EQ(rig.canvas->editingOverlay()->geometry(), stage.toRect());

    rig.m().setAspect(ostrel::OutputAspect::portrait);
    rig.clock.advance(0.1);
    const QRectF middle = rig.canvas->stageRect();
    EXPECT_GT(middle.width(), rig.canvas->stageRect().height() * 9 / 16);  // still on its way
    rig.clock.advance(2);
    EXPECT_NEAR(rig.canvas->stageRect().width() / rig.canvas->stageRect().height(), 9.0 / 16, 1e-3);
    EXPECT_EQ(rig.canvas->stage()->geometry(), rig.canvas->stageRect().toRect());

    rig.motion.on = true;  // Reduce Motion: the stage jumps
    rig.m().setAspect(ostrel::OutputAspect::square);
    EXPECT_NEAR(rig.canvas->stageRect().width(), rig.canvas->stageRect().height(), 1e-9);
}

TEST(CanvasView, ModesChooseTheOverlays) {
    CanvasGuiRig rig;
    auto& w = rig.m().window();
    EXPECT_TRUE(rig.canvas->editingOverlay()->isVisible());
    EXPECT_TRUE(rig.canvas->editingOverlay()->showsAreas());
    rig.m().setScene(ostrel::SceneChoice{});
    EXPECT_TRUE(rig.canvas->editingOverlay()->isVisible());  // titles still move
    EXPECT_FALSE(rig.canvas->editingOverlay()->showsAreas());
    rig.m().setScene(std::nullopt);

    w.setAddingTaps(true);
    EXPECT_FALSE(rig.canvas->editingOverlay()->isVisible());
    EXPECT_TRUE(rig.canvas->tapCatcher()->isVisible());
    EXPECT_TRUE(rig.canvas->tapBar()->isVisible());
    auto* catcher = rig.canvas->tapCatcher();
    CanvasGuiRig::mouse(catcher, QEvent::MouseButtonPress, CanvasGuiRig::at(catcher, 0.5, 0.5));
    CanvasGuiRig::mouse(catcher, QEvent::MouseButtonRelease, CanvasGuiRig::at(catcher, 0.5, 0.5));
    EXPECT_EQ(rig.m().touches().tracks.size(), 1u);
    EXPECT_TRUE(w.addingTaps());  // stays on after a click
    rig.canvas->tapBar()->findChild<QPushButton*>()->click();
    EXPECT_FALSE(w.addingTaps());

    w.setPickingFocus(true);
    EXPECT_TRUE(rig.canvas->focusCatcher()->isVisible());
    EXPECT_EQ(rig.canvas->focusCatcher()->toolTip(), "Click what should be sharp");
    w.setPickingFocus(false);

    w.setDrawingCensor(true);
    EXPECT_TRUE(rig.canvas->drawer()->isVisible());
    EXPECT_FALSE(rig.canvas->editingOverlay()->isVisible());
    EXPECT_EQ(rig.canvas->drawingHint()->text(), "Drag over what to blur \u00b7 Esc to cancel");
    w.setShowSafeZones(true);
    EXPECT_TRUE(rig.canvas->safeZones()->isVisible());
}

TEST(CanvasView, ClickingAroundTheStageClearsTheSelectionAndTheStageHasOneMenuItem) {
    CanvasGuiRig rig;
    ostrel::Title title;
    rig.m().setTitles({title});
    rig.m().select(Selection::title(title.id));
    const QRectF stage = rig.canvas->stageRect();
    // On the stage where nothing is: the overlay leaves it, and nothing happens.
    CanvasGuiRig::mouse(rig.canvas->editingOverlay(), QEvent::MouseButtonPress,
                        CanvasGuiRig::at(rig.canvas->editingOverlay(), 0.1, 0.9));
    EXPECT_EQ(rig.m().selection(), Selection::title(title.id));
    CanvasGuiRig::mouse(rig.canvas, QEvent::MouseButtonPress, QPointF(stage.left() - 5, stage.center().y()));
    EXPECT_EQ(rig.m().selection(), std::nullopt);

    const auto menu = rig.canvas->stageMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Copy Snapshot");
}

TEST(CanvasView, DropsOfAProjectAndOfSoundIntoAnEmptyWindow) {
    CanvasGuiRig rig;
    EXPECT_TRUE(rig.canvas->drop({"/m/a.mov", "/p/Demo.kestrune"}));
    rig.m().setFootage(std::nullopt);
    EXPECT_FALSE(rig.canvas->drop({"/s/song.m4a"}));
}

TEST(CanvasView, TheDrawerEndsOnADragAndEscapeLeavesNoStep) {
    CanvasGuiRig rig;
    auto& w = rig.m().window();
    w.setDrawingZoom(true);
    auto* drawer = rig.canvas->drawer();
    const double onePercent = drawer->width() * 0.01 - 1e-3;
    CanvasGuiRig::drag(drawer, {100, 100}, {100 + onePercent, 200});
    EXPECT_EQ(rig.beeper.beeps, 1);
    EXPECT_FALSE(w.drawingZoom());
    EXPECT_TRUE(rig.m().shots().empty());

    rig.settle();
    const auto steps = rig.m().history().size();
    w.setDrawingCensor(true);
    drawer->setFocus();
    CanvasGuiRig::key(drawer, Qt::Key_Escape);
    EXPECT_FALSE(w.drawingCensor());
    rig.settle();
    EXPECT_EQ(rig.m().history().size(), steps);
    EXPECT_EQ(rig.beeper.beeps, 1);
}

// Once an area is drawn the keys are the stage's again, not those of the
// next button of the window.
TEST(CanvasView, AfterDrawingAnAreaTheFocusStaysWithTheCanvas) {
    CanvasGuiRig rig;
    auto* button = new QPushButton("Next", rig.window.get());
    rig.window->layout()->addWidget(button);
    for (const bool censor : {false, true}) {
        SCOPED_TRACE(censor);
        auto& w = rig.m().window();
        if (censor)
            w.setDrawingCensor(true);
        else
            w.setDrawingZoom(true);
        auto* drawer = rig.canvas->drawer();
        ASSERT_TRUE(drawer->isVisible());
        drawer->setFocus();
        CanvasGuiRig::drag(drawer, CanvasGuiRig::at(drawer, 0.3, 0.3), CanvasGuiRig::at(drawer, 0.6, 0.5));
        EXPECT_FALSE(drawer->isVisible());
        EXPECT_NE(QApplication::focusWidget(), button);
        EXPECT_EQ(QApplication::focusWidget(), rig.canvas);
    }
}

TEST(CanvasView, ARedrawChangesOnlyTheArea) {
    CanvasGuiRig rig;
    auto shot = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 2, 2.5);
    rig.m().setShots({shot});
    rig.f().items.redrawZoom(shot.id);
    auto* drawer = rig.canvas->drawer();
    ASSERT_TRUE(drawer->isVisible());
    CanvasGuiRig::drag(drawer, CanvasGuiRig::at(drawer, 0.6, 0.6), CanvasGuiRig::at(drawer, 0.2, 0.3));
    const auto& redrawn = rig.m().shots().at(0);
    EXPECT_NEAR(redrawn.rect[0], 0.2, 0.01);
    EXPECT_NEAR(redrawn.rect[2], 0.4, 0.01);
    EXPECT_EQ(redrawn.start, 2);
    EXPECT_EQ(redrawn.duration, 2.5);
    EXPECT_EQ(rig.m().selection(), std::nullopt);
    EXPECT_FALSE(rig.m().window().drawingZoom());
}

TEST(CanvasView, DraggingAnAreaAndATitleWithTheMouse) {
    CanvasGuiRig rig;
    auto zoom = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 0, 3);
    zoom.rect = {0.1f, 0.5f, 0.3f, 0.3f};
    rig.m().setShots({zoom});
    rig.m().select(Selection::shot(zoom.id));
    auto* overlay = rig.canvas->editingOverlay();
    CanvasGuiRig::mouse(overlay, QEvent::MouseButtonPress, CanvasGuiRig::at(overlay, 0.25, 0.65));
    CanvasGuiRig::mouse(overlay, QEvent::MouseMove, CanvasGuiRig::at(overlay, 0.35, 0.55));
    EXPECT_TRUE(rig.m().window().canvasDragging());
    CanvasGuiRig::mouse(overlay, QEvent::MouseButtonRelease, CanvasGuiRig::at(overlay, 0.35, 0.55));
    EXPECT_FALSE(rig.m().window().canvasDragging());
    EXPECT_NEAR(rig.m().shots()[0].rect[0], 0.2, 0.01);
    EXPECT_NEAR(rig.m().shots()[0].rect[1], 0.4, 0.01);

    ostrel::Title title;
    title.start = 0;
    title.x = 0.4f;
    title.y = 0.2f;
    rig.m().setTitles({title});
    const QPointF from = CanvasGuiRig::at(overlay, 0.4, 0.2);
    CanvasGuiRig::mouse(overlay, QEvent::MouseButtonPress, from);
    EXPECT_EQ(rig.m().selection(), Selection::title(title.id));
    CanvasGuiRig::mouse(overlay, QEvent::MouseMove, from + QPointF(overlay->width() * 0.1 - 3, 0));
    EXPECT_EQ(rig.m().titles()[0].x, 0.5f);
    EXPECT_EQ(rig.haptics.ticks, 1);
    CanvasGuiRig::mouse(overlay, QEvent::MouseButtonRelease, from);
    EXPECT_FALSE(overlay->titles().dragging());
}

TEST(CanvasView, ADoubleClickFromStyleModeEditsTheTitle) {
    CanvasGuiRig rig;
    rig.m().window().setMode(AppMode::style);
    ostrel::Title title;
    title.start = 0;
    rig.m().setTitles({title});
    auto* overlay = rig.canvas->editingOverlay();
    const QPointF p = CanvasGuiRig::at(overlay, title.x, title.y);
    CanvasGuiRig::mouse(overlay, QEvent::MouseButtonPress, p);
    CanvasGuiRig::mouse(overlay, QEvent::MouseButtonRelease, p);
    EXPECT_EQ(rig.m().window().mode(), AppMode::style);  // a single click only selects
    EXPECT_EQ(rig.m().selection(), Selection::title(title.id));
    CanvasGuiRig::mouse(overlay, QEvent::MouseButtonDblClick, p);
    EXPECT_EQ(rig.m().window().mode(), AppMode::edit);
    EXPECT_EQ(rig.m().window().editingTitle(), title.id);
}

TEST(PlaybackBar, TheButtonFollowsPlayback) {
    CanvasGuiRig rig;
    auto* button = rig.canvas->playbackBar()->button();
    EXPECT_EQ(button->toolTip(), "Play (Space)");
    EXPECT_EQ(button->accessibleName(), "Play");
    button->click();
    EXPECT_TRUE(rig.preview->playing);
    EXPECT_EQ(button->toolTip(), "Pause (Space)");
    EXPECT_EQ(button->accessibleName(), "Pause");
    button->click();
    EXPECT_FALSE(rig.preview->playing);
    EXPECT_EQ(button->accessibleName(), "Play");
}

// The playhead steps sixty times a second while playing: the button, the bar
// and the canvas under it are repainted only when playing starts or stops.
TEST(PlaybackBar, StepsOfThePlayheadRepaintNothingUnderAnUnchangedButton) {
    CanvasGuiRig rig;
    auto* button = rig.canvas->playbackBar()->button();
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++count;
            return false;
        }
    } paints;
    button->installEventFilter(&paints);
    const auto settled = [] {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    button->click();
    settled();
    ASSERT_TRUE(rig.preview->playing);
    EXPECT_GE(paints.count, 1) << "the new symbol is painted";
    paints.count = 0;
    for (int i = 0; i < 10; ++i) {
        rig.preview->timeValue = 0.1 * (i + 1);
        settled();
    }
    EXPECT_EQ(paints.count, 0);
    button->click();
    settled();
    EXPECT_GE(paints.count, 1);
    button->removeEventFilter(&paints);
}

// ---- pictures to look at

TEST(CanvasShots, SafeBandsOverATallStage) {
    CanvasGuiRig rig(false, QSize(560, 900));
    rig.m().setAspect(ostrel::OutputAspect::portrait);
    rig.clock.advance(2);
    rig.m().window().setShowSafeZones(true);
    const QRectF stage = rig.canvas->stageRect();
    EXPECT_NEAR(stage.width() / stage.height(), 1080.0 / 1920, 1e-3);
    EXPECT_FALSE(rig.shot("canvas-safe-bands.png").empty());
}

TEST(CanvasShots, ATitleSnappedToTheCentre) {
    CanvasGuiRig rig(false, QSize(800, 520));
    ostrel::Title title;
    title.text = "Launch day";
    title.start = 0;
    title.x = 0.3f;
    title.y = 0.3f;
    const auto box = ostrel::TitleRenderer::box(title, ostrel::Size{1280, 720}, std::nullopt);
    rig.measure.fraction = box;
    rig.stage->titles = [&rig] { return rig.m().titles(); };
    rig.m().setTitles({title});
    auto* overlay = rig.canvas->editingOverlay();
    const QPointF from = CanvasGuiRig::at(overlay, 0.3, 0.3);
    CanvasGuiRig::drag(overlay, from, from + QPointF(overlay->width() * 0.2 + 2, 40), false);
    ASSERT_TRUE(overlay->titles().dragging());
    EXPECT_EQ(overlay->titles().dragging()->snapX, 0.5f);
    EXPECT_FALSE(rig.shot("canvas-title-snap.png").empty());
    CanvasGuiRig::mouse(overlay, QEvent::MouseButtonRelease, from);
}

TEST(CanvasShots, DrawingABlurArea) {
    CanvasGuiRig rig(false, QSize(800, 520));
    rig.m().window().setDrawingCensor(true);
    auto* drawer = rig.canvas->drawer();
    CanvasGuiRig::drag(drawer, CanvasGuiRig::at(drawer, 0.38, 0.3), CanvasGuiRig::at(drawer, 0.62, 0.42), false);
    ASSERT_TRUE(drawer->drawn());
    EXPECT_FALSE(rig.shot("canvas-drawing.png").empty());
}

}  // namespace
}  // namespace nimbalo

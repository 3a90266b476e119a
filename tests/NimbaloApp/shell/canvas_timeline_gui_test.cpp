// The canvas with the real timeline panel under its stage, as the edit
// mode's window holds them: the panel keeps to the window's bottom edge.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <filesystem>
#include <string>

#include "../canvas/CanvasGuiRig.h"
#include "NimbaloApp/canvas/widgets/ZoomAreaDrawer.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/widgets/TimelineNoticeView.h"
#include "NimbaloApp/timeline/widgets/TimelinePanel.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/timeline/Title.h"

namespace nimbalo {
namespace {

using test::CanvasGuiRig;

// The panel grows and shrinks a turn after the edit that adds or removes a
// row: it keeps standing on the window's bottom edge, the stage taking or
// giving the room (no lane below the edge, no dead band under it).
TEST(CanvasView, TheTimelineKeepsToTheBottomAsItsRowsComeAndGo) {
    CanvasGuiRig rig(true, QSize(1200, 760));
    rig.m().setSourceDuration(20);
    rig.preview->durationValue = 20;
    rig.preview->trimEndValue = 20;
    rig.preview->cardTimingValue = ostrel::CardTiming(20);
    const auto file = std::filesystem::temp_directory_path() /
                      ("canvas-timeline-" + std::to_string(QCoreApplication::applicationPid()) + ".json");
    Defaults settings{file};
    auto* panel = new TimelinePanel(rig.f(), AxisPreview(*rig.preview), settings);
    rig.canvas->setTimelinePanel(panel);
    auto turn = [] {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    };
    auto standsOnTheBottom = [&](const char* when) {
        EXPECT_EQ(panel->geometry().bottom(), rig.canvas->height() - 1) << when;
        EXPECT_LE(rig.canvas->stageRect().bottom(), panel->y()) << when;
    };
    turn();
    const int plain = panel->height();
    standsOnTheBottom("at first");

    ostrel::Censor blur;
    blur.rect = {0.1f, 0.1f, 0.3f, 0.2f};
    blur.end = 4;
    rig.m().setTitles({ostrel::Title{}});
    rig.m().setShots({ostrel::CameraShot::make(ostrel::CameraMoveKind::pushIn, 2, 3)});
    rig.m().setCensors({blur});
    turn();
    EXPECT_GT(panel->height(), plain);
    standsOnTheBottom("with title, move and blur rows");
    EXPECT_FALSE(rig.shot("canvas-timeline-rows.png").empty());

    rig.m().setShots({});
    rig.m().setTitles({});
    rig.m().setCensors({});
    turn();
    EXPECT_EQ(panel->height(), plain);
    standsOnTheBottom("once the rows went");
    rig.window.reset();  // the panel reads the settings until it goes
    std::filesystem::remove(file);
}

// Drawn past the screen's corner, the zoom area stops at the corner; drawn
// from off the screen, the refusal is said above the timeline.
TEST(CanvasView, AZoomDrawnPastTheScreenStopsAtItsEdgeAndARefusalIsSaid) {
    CanvasGuiRig rig(true, QSize(1000, 700));
    const auto file = std::filesystem::temp_directory_path() /
                      ("canvas-refusal-" + std::to_string(QCoreApplication::applicationPid()) + ".json");
    Defaults settings{file};
    auto* panel = new TimelinePanel(rig.f(), AxisPreview(*rig.preview), settings);
    rig.canvas->setTimelinePanel(panel);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    // The stand-in's light screen.
    auto* drawer = rig.canvas->drawer();
    rig.m().window().setDrawingZoom(true);
    ASSERT_TRUE(drawer->isVisible());
    const double inX = 6.0 / drawer->width(), inY = 6.0 / drawer->height();
    rig.points.screenX = 0.3 + inX;
    rig.points.screenW = 0.4 - 2 * inX;
    rig.points.screenY = 0.12 + inY;
    rig.points.screenH = 0.76 - 2 * inY;
    const QPointF pastTheCorner = CanvasGuiRig::at(drawer, 0.7, 0.88) + QPointF(5, 4);
    CanvasGuiRig::drag(drawer, CanvasGuiRig::at(drawer, 0.45, 0.5), pastTheCorner);
    ASSERT_EQ(rig.m().shots().size(), 1u);
    const auto rect = rig.m().shots()[0].rect;
    EXPECT_NEAR(rect[0] + rect[2], 1, 1e-5);
    EXPECT_NEAR(rect[1] + rect[3], 1, 1e-5);
    EXPECT_EQ(rig.beeper.beeps, 0);
    EXPECT_FALSE(rig.shot("zoom-area-held-to-the-screen.png").empty());

    rig.m().window().setDrawingZoom(true);
    CanvasGuiRig::drag(drawer, CanvasGuiRig::at(drawer, 0.1, 0.3), CanvasGuiRig::at(drawer, 0.5, 0.6));
    EXPECT_EQ(rig.m().shots().size(), 1u);
    EXPECT_EQ(rig.beeper.beeps, 1);
    ASSERT_TRUE(panel->notice()->isVisible());
    EXPECT_NE(panel->notice()->text()->text().indexOf("start the drag on the screen"), -1);
    EXPECT_FALSE(rig.shot("refusal-notice.png").empty());
    rig.window.reset();
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace nimbalo

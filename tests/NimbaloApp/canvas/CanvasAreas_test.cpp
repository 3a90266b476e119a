// The selected zoom or blur area: which one shows, its drags, clamps and nudges.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "CanvasRig.h"
#include "NimbaloApp/canvas/CanvasAreas.h"

namespace nimbalo {
namespace {

using test::CanvasRig;
namespace CA = CanvasAreas;
using Rect = std::vector<float>;

struct AreasRig : CanvasRig {
    ostrel::CameraShot zoom = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 0, 3);
    AreasRig(Rect rect = {0.2f, 0.2f, 0.4f, 0.3f}) {
        zoom.rect = rect;
        m().setShots({zoom});
        m().select(Selection::shot(zoom.id));
    }
    Rect rect() { return m().shots().at(0).rect; }
};

void expectRect(const Rect& got, const Rect& want) {
    ASSERT_EQ(got.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << i;
}

TEST(CanvasAreas, LabelsTheZoomAndTheBlurAreas) {
    CanvasRig rig;
    auto zoom = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 0, 3);
    auto orbit = ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 0, 3);
    auto drawn = test::foundCensor("Area"), card = test::foundCensor("Card");
    rig.m().setShots({zoom, orbit});
    rig.m().setCensors({drawn, card});
    rig.preview->timeValue = 2;

    rig.m().select(Selection::shot(zoom.id));
    ASSERT_TRUE(CA::current(rig.m()));
    EXPECT_EQ(CA::current(rig.m())->label, "Zoom Area");
    EXPECT_TRUE(CA::current(rig.m())->zoom);
    rig.m().select(Selection::shot(orbit.id));
    EXPECT_FALSE(CA::current(rig.m()));
    rig.m().select(Selection::censor(drawn.id));
    EXPECT_EQ(CA::current(rig.m())->label, "Blur");
    rig.m().select(Selection::censor(card.id));
    EXPECT_EQ(CA::current(rig.m())->label, "Blur \u00b7 Card");
    EXPECT_FALSE(CA::current(rig.m())->zoom);
    rig.m().select(Selection::censor(ostrel::Uuid::random()));
    EXPECT_FALSE(CA::current(rig.m()));
}

TEST(CanvasAreas, ABlurShowsExactlyWithinItsSpanOnTheCutTimeLine) {
    CanvasRig rig;
    rig.installCut({{0.5, 30}});  // recording time = edited time + 0.5
    auto blur = test::foundCensor("Card");  // recording seconds 1 to 4
    auto whole = test::foundCensor("Card");
    whole.wholeVideo = true;
    rig.m().setCensors({blur, whole});
    rig.m().select(Selection::censor(blur.id));
    for (auto [t, shown] : {std::pair{0.49, false}, {0.5, true}, {2.0, true}, {3.5, true}, {3.501, false}}) {
        rig.preview->timeValue = t;
        EXPECT_EQ(CA::current(rig.m()).has_value(), shown) << t;
    }
    rig.preview->timeValue = 20;
    rig.m().select(Selection::censor(whole.id));
    EXPECT_TRUE(CA::current(rig.m()));
}

TEST(CanvasAreas, DraggingTheOutlineStopsAtTheRightEdge) {
    AreasRig rig;
    const QSizeF size(200, 100);
    CA::Drag drag;
    drag.change(rig.m(), &rig.points, std::nullopt, {40, 40}, {100, 50}, size);
    expectRect(rig.rect(), {0.5f, 0.3f, 0.4f, 0.3f});
    EXPECT_TRUE(rig.m().window().canvasDragging());
    EXPECT_EQ(rig.preview->shots, rig.m().liveShots());
    // Every step starts from where the drag began.
    drag.change(rig.m(), &rig.points, std::nullopt, {40, 40}, {199, 50}, size);
    expectRect(rig.rect(), {0.6f, 0.3f, 0.4f, 0.3f});
    drag.end(rig.m());
    EXPECT_FALSE(rig.m().window().canvasDragging());
    EXPECT_FALSE(drag.active());

    expectRect(CA::clamp({0.2f, -0.1f, 1.5f, 0.5f}), {0, 0, 1, 0.5f});
}

TEST(CanvasAreas, ACornerDraggedPastTheOppositeOneFlipsAndKeepsItsSize) {
    AreasRig rig;
    const QSizeF size(100, 100);
    CA::Drag drag;
    // Corner 2 (bottom right, at 0.6, 0.5) up and left past corner 0 (0.2, 0.2).
    drag.change(rig.m(), &rig.points, 2, {60, 50}, {10, 5}, size);
    expectRect(rig.rect(), {0.1f, 0.05f, 0.1f, 0.15f});
    drag.change(rig.m(), &rig.points, 2, {60, 50}, {21, 20}, size);
    expectRect(rig.rect(), {0.2f, 0.2f, 0.03f, 0.03f});
    drag.end(rig.m());
}

TEST(CanvasAreas, ACornerDraggedPastTheScreenStopsAtItsEdges) {
    AreasRig rig;
    const QSizeF size(100, 100);
    CA::Drag drag;
    // Corner 2 (bottom right, at 0.6, 0.5) out past the frame's, the screen's, corner.
    drag.change(rig.m(), &rig.points, 2, {60, 50}, {120, 90}, size);
    expectRect(rig.rect(), {0.2f, 0.2f, 0.8f, 0.7f});
    drag.change(rig.m(), &rig.points, 2, {60, 50}, {70, 104}, size);
    expectRect(rig.rect(), {0.2f, 0.2f, 0.5f, 0.8f});
    drag.end(rig.m());
}

// The screen fills the middle of the frame: x 0.3 to 0.7, y 0.1 to 0.9.
struct SmallScreenRig : CanvasRig {
    SmallScreenRig() {
        points.screenX = 0.3;
        points.screenW = 0.4;
        points.screenY = 0.1;
        points.screenH = 0.8;
    }
};

TEST(DrawnAreas, ADragFromTheScreenPastItsEdgeStopsAtTheEdge) {
    struct Case {
        const char* name;
        CanvasPoints::Point from, to;
        std::array<float, 4> rect;
    };
    const Case cases[] = {
        {"past the lower right corner", {0.4, 0.3}, {0.72, 0.93}, {0.25f, 0.25f, 0.75f, 0.75f}},
        {"past the upper left corner", {0.6, 0.5}, {0.28, 0.08}, {0, 0, 0.75f, 0.5f}},
        {"past the right edge alone", {0.5, 0.5}, {0.9, 0.6}, {0.5f, 0.5f, 0.5f, 0.125f}},
    };
    for (const bool blur : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (blur ? ", blur" : ", zoom"));
            SmallScreenRig rig;
            Rect made;
            if (blur) {
                rig.f().items.drawCensor();
                ASSERT_TRUE(rig.f().items.finishCensorArea(c.from, c.to));
                made = rig.m().censors().at(0).rect;
            } else {
                ASSERT_TRUE(rig.f().items.finishZoomArea(c.from, c.to));
                made = rig.m().shots().at(0).rect;
            }
            EXPECT_EQ(rig.beeper.beeps, 0);
            expectRect(made, {c.rect[0], c.rect[1], c.rect[2], c.rect[3]});
        }
    }
}

// A refused drag records no step of its own, not even of a change made before it.
TEST(DrawnAreas, ADragStartedOffTheScreenIsRefusedWithoutAStep) {
    SmallScreenRig rig;
    auto style = rig.m().style();
    style.deviceScale = 0.7f;
    rig.m().setStyle(style);  // not yet a step of its own
    const auto steps = rig.m().history().size();
    rig.m().window().setDrawingZoom(true);
    EXPECT_FALSE(rig.f().items.finishZoomArea({0.1, 0.2}, {0.5, 0.6}));
    EXPECT_EQ(rig.m().history().size(), steps);
    EXPECT_TRUE(rig.m().shots().empty());
    EXPECT_EQ(rig.beeper.beeps, 1);
    EXPECT_FALSE(rig.m().window().drawingZoom());
}

TEST(CanvasAreas, ADragThatCannotStartStillMarksTheCanvasDragging) {
    AreasRig rig;
    const Rect before = rig.rect();
    CA::Drag drag;
    drag.change(rig.m(), &rig.points, std::nullopt, {0, 0}, {10, 10}, QSizeF(0, 0));
    EXPECT_TRUE(rig.m().window().canvasDragging());
    EXPECT_FALSE(drag.active());
    drag.end(rig.m());
    EXPECT_FALSE(rig.m().window().canvasDragging());

    rig.points.offScreen = true;
    drag.change(rig.m(), &rig.points, 1, {20, 20}, {40, 40}, QSizeF(100, 100));
    EXPECT_TRUE(rig.m().window().canvasDragging());
    drag.end(rig.m());
    EXPECT_EQ(rig.rect(), before);
    EXPECT_FALSE(rig.m().window().canvasDragging());
    EXPECT_TRUE(std::find(rig.preview->log.begin(), rig.preview->log.end(), "pause") == rig.preview->log.end());
}

TEST(CanvasAreas, NudgesMoveAndResizeWithinTheScreen) {
    struct Case {
        Rect from;
        CA::Nudge nudge;
        Rect to;
    };
    using N = CA::Nudge;
    const Case cases[] = {
        {{0.2f, 0.2f, 0.04f, 0.3f}, N::smaller, {0.21f, 0.21f, 0.03f, 0.28f}},
        {{0, 0.2f, 1, 0.3f}, N::larger, {0, 0.19f, 1, 0.32f}},
        {{0.2f, 0.01f, 0.4f, 0.3f}, N::up, {0.2f, 0, 0.4f, 0.3f}},
        {{0.59f, 0.2f, 0.4f, 0.3f}, N::right, {0.6f, 0.2f, 0.4f, 0.3f}},
    };
    for (const auto& c : cases) {
        AreasRig rig(c.from);
        CA::nudge(rig.m(), c.nudge);
        expectRect(rig.rect(), c.to);
        EXPECT_FALSE(rig.m().window().canvasDragging());
    }
    EXPECT_EQ(CA::nudges().size(), 6u);
    EXPECT_EQ(CA::nudges().back().second, "Make Smaller");
}

TEST(CanvasAreas, CornersFollowThePreviewAndVanishOffTheScreen) {
    AreasRig rig;
    rig.points.screenX = 0.25;
    rig.points.screenW = 0.5;
    const auto corners = CA::corners(rig.rect(), &rig.points, 0, QSizeF(200, 100));
    ASSERT_TRUE(corners);
    EXPECT_NEAR((*corners)[0].x(), 70, 1e-4);
    EXPECT_NEAR((*corners)[0].y(), 20, 1e-4);
    EXPECT_NEAR((*corners)[2].x(), 110, 1e-4);
    EXPECT_NEAR((*corners)[2].y(), 50, 1e-4);
    rig.points.offScreen = true;
    EXPECT_FALSE(CA::corners(rig.rect(), &rig.points, 0, QSizeF(200, 100)));
}

}  // namespace
}  // namespace nimbalo

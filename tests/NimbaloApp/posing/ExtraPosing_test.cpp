#include <gtest/gtest.h>

#include "NimbaloApp/posing/ExtraPosing.h"
#include "PosingRig.h"
#include "FakePosingPoints.h"

namespace nimbalo {
namespace {

using test::PosingRig;
using Corner = ostrel::FaceCam::Corner;
const QSizeF kExtraCanvas(400, 225);

TEST(ExtraDevicePosing, MovesTheDeviceSnappingToTheCentreAndTheMainDevicesHeight) {
    const struct {
        float x, y;
        QPointF drag;
        float expectedX, expectedY;
    } cases[] = {
        {0, 0.5f, {100, 0}, 0.4f, 0.5f},  // a quarter of the width
        {0.5f, 0.5f, {-120, 0}, 0, 0.5f},  // 0.02 from the centre
        {1.3f, 0.5f, {200, 0}, 1.4f, 0.5f},
        {-1.3f, 0.5f, {-200, 0}, -1.4f, 0.5f},
        {0.5f, 0.5f, {0, 1000}, 0.5f, 1},
        {0.5f, 0.35f, {0, -22.5}, 0.5f, 0.2f},  // 0.19: within 0.03 of the main device's 0.2
    };
    for (const auto& c : cases) {
        PosingRig r;
        ostrel::PrimaryPlacement p;
        p.posY = 0.2f;
        r.m().setPrimaryPlacement(p);
        const auto id = r.addDevice("iPad", c.x, c.y);
        ExtraDevicePosing e(r.m(), r.seams(), id);
        e.dragChanged({1, 1}, kExtraCanvas);
        e.dragChanged(c.drag, kExtraCanvas);
        EXPECT_FLOAT_EQ(r.track(id).posX, c.expectedX) << c.drag.x() << "," << c.drag.y();
        EXPECT_FLOAT_EQ(r.track(id).posY, c.expectedY) << c.drag.x() << "," << c.drag.y();
        EXPECT_TRUE(e.selected());
        EXPECT_TRUE(r.m().window().canvasDragging());
        e.dragEnded();
        EXPECT_FALSE(r.m().window().canvasDragging());
        EXPECT_EQ(r.checkpoints, 1);
        EXPECT_EQ(r.pauses(), 1);
    }
}

TEST(ExtraDevicePosing, OptionAtTheFirstStepTurnsWithinItsLimits) {
    PosingRig r;
    const auto id = r.addDevice("iPad");
    ExtraDevicePosing e(r.m(), r.seams(), id);
    r.keys.holdOption(true);
    e.move({1, 0}, kExtraCanvas);
    r.keys.holdOption(false);
    e.move({400, 225}, kExtraCanvas);
    EXPECT_EQ(r.track(id).yawDeg, 60);
    EXPECT_EQ(r.track(id).pitchDeg, -40);
    e.move({100, 0}, kExtraCanvas);
    EXPECT_EQ(r.track(id).yawDeg, -16 + 30);
    EXPECT_EQ(r.track(id).posX, 0.34f);
}

TEST(ExtraDevicePosing, SkipsAGoneTrackAndAZeroCanvas) {
    PosingRig r;
    const auto id = r.addDevice("iPad");
    ExtraDevicePosing e(r.m(), r.seams(), id);
    e.move({100, 0}, QSizeF(0, 225));
    ExtraDevicePosing gone(r.m(), r.seams(), ostrel::Uuid::random());
    gone.move({100, 0}, kExtraCanvas);
    EXPECT_EQ(r.checkpoints, 0);
    EXPECT_EQ(r.track(id).posX, 0.34f);
}

TEST(ExtraDevicePosing, LabelsByPlaceAmongTheDevicesAndStaysOnTheCanvas) {
    PosingRig r;
    r.addFaceCam({});
    const auto ipad = r.addDevice("iPad");
    const auto watch = r.addDevice("Watch");
    EXPECT_EQ(ExtraDevicePosing(r.m(), r.seams(), ipad).label(), QStringLiteral("Device 2 \u00b7 iPad"));
    EXPECT_EQ(ExtraDevicePosing(r.m(), r.seams(), watch).label(), QStringLiteral("Device 3 \u00b7 Watch"));
    EXPECT_EQ(ExtraDevicePosing(r.m(), r.seams(), watch).help(),
              QStringLiteral("Drag to move Watch \u00b7 Alt-drag to turn"));

    const struct {
        std::array<QPointF, 4> outline;
        QPointF centre;
    } cases[] = {
        {{QPointF(100, 50), QPointF(200, 40), QPointF(200, 150), QPointF(100, 150)}, {150, 26}},
        {{QPointF(0, 5), QPointF(30, 5), QPointF(30, 80), QPointF(0, 80)}, {60, 14}},
        {{QPointF(370, 50), QPointF(400, 50), QPointF(400, 80), QPointF(370, 80)}, {340, 36}},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtraDevicePosing::labelCentre(c.outline, kExtraCanvas), c.centre);

    fakes::FakePosingPoints points;
    points.extra[ipad] = fakes::FakePosingPoints::upright(QRectF(0.5, 0.5, 0.25, 0.25));
    EXPECT_EQ((*ExtraDevicePosing::outline(points, ipad, kExtraCanvas))[1], QPointF(300, 112.5));
    EXPECT_FALSE(ExtraDevicePosing::outline(points, watch, kExtraCanvas));
}

TEST(FaceCamPlacement, PlacesTheBubbleInItsCorner) {
    ostrel::FaceCam face;  // bottom right, 0.28 of the height
    const QPointF c = FaceCamPlacement::centre(face, kExtraCanvas);
    const double u = 0.18 / double(400.0f / 225.0f);
    EXPECT_NEAR(c.x(), 400 * (1 - u), 1e-3);
    EXPECT_NEAR(c.y(), 225 * 0.82, 1e-5);
    EXPECT_EQ(FaceCamPlacement::side(face, kExtraCanvas), 225 * double(0.28f));
    face.corner = Corner::topLeft;
    face.size = 0.9f;  // held at 0.5
    EXPECT_NEAR(FaceCamPlacement::centre(face, kExtraCanvas, {10, -5}).y(), 225 * 0.29 - 5, 1e-9);

    // A rounded bubble is a square with rounded corners; else a circle.
    const double d = FaceCamPlacement::side(face, kExtraCanvas);
    const QPointF nearCorner = FaceCamPlacement::centre(face, kExtraCanvas) - QPointF(0.45 * d, 0.45 * d);
    EXPECT_FALSE(FaceCamPlacement::shape(face, kExtraCanvas).contains(nearCorner));
    face.rounded = true;
    EXPECT_TRUE(FaceCamPlacement::shape(face, kExtraCanvas).contains(nearCorner));
}

TEST(FaceCamPlacement, ChoosesTheCornerOfTheQuadrantItLandsIn) {
    EXPECT_EQ(FaceCamPlacement::cornerAt({200, 112.5}, kExtraCanvas), Corner::topLeft);
    EXPECT_EQ(FaceCamPlacement::cornerAt({200.1, 112.5}, kExtraCanvas), Corner::topRight);
    EXPECT_EQ(FaceCamPlacement::cornerAt({200, 112.6}, kExtraCanvas), Corner::bottomLeft);
    EXPECT_EQ(FaceCamPlacement::cornerAt({390, 200}, kExtraCanvas), Corner::bottomRight);
}

TEST(FaceCamPlacement, ReleasingMovesItToAnotherCornerWithOneStep) {
    PosingRig r;
    ostrel::FaceCam face;
    const auto id = r.addFaceCam(face);
    const auto tracks = r.m().extraTracks();
    r.m().window().setCanvasDragging(true);
    FaceCamPlacement::release(r.m(), r.seams(), id, face, kExtraCanvas, {-30, -20});  // its own quadrant
    EXPECT_EQ(r.m().extraTracks(), tracks);
    EXPECT_EQ(r.checkpoints, 0);
    EXPECT_EQ(r.m().selection(), Selection::deviceTrack(id));
    EXPECT_FALSE(r.m().window().canvasDragging());

    r.m().select(std::nullopt);
    FaceCamPlacement::release(r.m(), r.seams(), id, face, kExtraCanvas, {-300, -150});
    EXPECT_EQ(r.track(id).face->corner, Corner::topLeft);
    EXPECT_EQ(r.checkpoints, 1);
    EXPECT_EQ(r.m().selection(), Selection::deviceTrack(id));
}

}  // namespace
}  // namespace nimbalo

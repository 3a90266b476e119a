#include <gtest/gtest.h>

#include "NimbaloApp/posing/DevicePosing.h"
#include "PosingRig.h"
#include "FakePosingPoints.h"

namespace nimbalo {
namespace {

using test::PosingRig;
const QSizeF kDeviceCanvas(400, 225);

TEST(DevicePosing, SnapsOneDeviceToTheCentreWithOneTick) {
    PosingRig r;
    r.setStyle([](ostrel::Style& s) { s.deviceY = 0.3f; });
    DevicePosing d(r.m(), r.seams());
    d.dragChanged({1, 0}, kDeviceCanvas);
    d.dragChanged({2, 0}, kDeviceCanvas);
    EXPECT_EQ(r.m().style().deviceX, 0);
    EXPECT_EQ(r.m().style().deviceY, 0.3f);  // 0.133 from a third, more than 6/225
    EXPECT_EQ(d.guideX(kDeviceCanvas), 200);
    EXPECT_FALSE(d.guideY(kDeviceCanvas));
    EXPECT_EQ(r.haptics.ticks, 1);
    EXPECT_TRUE(r.m().window().canvasDragging());
    d.dragChanged({40, 0}, kDeviceCanvas);  // off the snap, then onto it again
    d.dragChanged({1, 0}, kDeviceCanvas);
    EXPECT_EQ(r.haptics.ticks, 2);
    d.dragEnded();
    EXPECT_FALSE(d.drag());
    EXPECT_FALSE(r.m().window().canvasDragging());
    EXPECT_EQ(r.checkpoints, 1);
    EXPECT_EQ(r.pauses(), 1);
}

TEST(DevicePosing, SnapsOneDeviceToTheThirdsWithinSixPoints) {
    const struct {
        double drag;  // points to the right from the centre
        float x;
        std::optional<double> guide;
    } cases[] = {
        {0.16 * 400, 1.0f / 6.0f, 400 * (1.0 / 6.0 + 0.5)},
        {-0.16 * 400, -1.0f / 6.0f, 400 * (0.5 - 1.0 / 6.0)},
        {0.14 * 400, float(0.14 * 400 / 400), std::nullopt},
        {6, float(6.0 / 400), std::nullopt},  // exactly the threshold: no snap
        {1000, 0.5f, std::nullopt},
        {-1000, -0.5f, std::nullopt},
    };
    for (const auto& c : cases) {
        PosingRig r;
        DevicePosing d(r.m(), r.seams());
        d.movePrimary({c.drag, 0}, kDeviceCanvas, std::nullopt);
        EXPECT_EQ(r.m().style().deviceX, c.x) << c.drag;
        const auto guide = d.guideX(kDeviceCanvas);
        ASSERT_EQ(guide.has_value(), c.guide.has_value()) << c.drag;
        if (guide) {
            EXPECT_NEAR(*guide, *c.guide, 1e-4);
        }
    }
    PosingRig r;
    DevicePosing d(r.m(), r.seams());
    d.movePrimary({0, 1000}, kDeviceCanvas, std::nullopt);
    EXPECT_EQ(r.m().style().deviceY, 0.5f);
    d.movePrimary({0, 0}, QSizeF(0, 225), std::nullopt);  // no canvas: nothing
}

TEST(DevicePosing, MovesThePlacementWithExtraDevices) {
    PosingRig r;
    r.addDevice("iPad");
    ostrel::PrimaryPlacement p;
    p.posY = 0.5f;
    r.m().setPrimaryPlacement(p);
    DevicePosing d(r.m(), r.seams());
    ASSERT_TRUE(d.multi());
    d.movePrimary({100, 0}, kDeviceCanvas, std::nullopt);
    EXPECT_EQ(r.m().primaryPlacement().posX, 0.4f);
    EXPECT_EQ(r.haptics.ticks, 0);
    d.movePrimary({5, 0}, kDeviceCanvas, std::nullopt);  // 0.02: snaps to 0
    EXPECT_EQ(r.m().primaryPlacement().posX, 0);
    EXPECT_EQ(d.guideX(kDeviceCanvas), 200);
    d.movePrimary({4, 0}, kDeviceCanvas, std::nullopt);
    EXPECT_EQ(r.haptics.ticks, 1);
    d.movePrimary({1000, 1000}, kDeviceCanvas, std::nullopt);
    EXPECT_EQ(r.m().primaryPlacement().posX, 1.4f);
    EXPECT_EQ(r.m().primaryPlacement().posY, 1);
    d.movePrimary({-1000, -1000}, kDeviceCanvas, std::nullopt);
    EXPECT_EQ(r.m().primaryPlacement().posX, -1.4f);
    EXPECT_EQ(r.m().primaryPlacement().posY, -1);
    EXPECT_EQ(r.m().style().deviceX, 0);  // the style's offsets stay
}

TEST(DevicePosing, OptionAtTheFirstChangeTurnsForTheWholeDrag) {
    PosingRig r;
    r.setStyle([](ostrel::Style& s) { s.deviceYawDeg = 100; });
    DevicePosing d(r.m(), r.seams());
    r.keys.holdOption(true);
    d.dragChanged({1, 0}, kDeviceCanvas);
    r.keys.holdOption(false);
    d.dragChanged({400, 225}, kDeviceCanvas);
    EXPECT_EQ(r.m().style().deviceYawDeg, 180);
    EXPECT_EQ(r.m().style().devicePitchDeg, -90);
    EXPECT_EQ(r.m().style().deviceX, 0);
    EXPECT_FALSE(d.guideX(kDeviceCanvas));
    EXPECT_EQ(r.haptics.ticks, 0);
    d.dragEnded();
    // Option pressed after a move began changes nothing.
    d.dragChanged({40, 0}, kDeviceCanvas);
    r.keys.holdOption(true);
    d.dragChanged({80, 0}, kDeviceCanvas);
    EXPECT_EQ(r.m().style().deviceX, 0.2f);
    EXPECT_EQ(r.m().style().deviceYawDeg, 180);
}

TEST(DevicePosing, GizmoEditsTakeOneCheckpointAtTheirFirstChangeOrMove) {
    PosingRig r;
    DevicePosing d(r.m(), r.seams());
    const GizmoEdits e = d.gizmoEdits([] { return kDeviceCanvas; });

    e.began();
    e.ended();
    EXPECT_EQ(r.checkpoints, 0);  // neither moved nor changed
    EXPECT_EQ(r.pauses(), 1);

    e.began();
    EXPECT_TRUE(d.gizmoHeld());
    EXPECT_TRUE(r.m().window().canvasDragging());
    e.changed(GizmoRuvi{10, 20, 30});
    e.changed(GizmoRuvi{11, 21, 31});
    EXPECT_EQ(r.checkpoints, 1);
    EXPECT_EQ(d.ruvi(), (GizmoRuvi{11, 21, 31}));
    e.ended();
    EXPECT_FALSE(d.gizmoHeld());
    EXPECT_FALSE(r.m().window().canvasDragging());

    e.began();
    e.moved({40, 0});
    e.moved({80, 0});
    EXPECT_EQ(r.checkpoints, 2);
    EXPECT_EQ(r.m().style().deviceX, 0.2f);
    EXPECT_TRUE(d.drag());
    e.ended();
    EXPECT_FALSE(d.drag());
}

TEST(DevicePosing, TheGizmoLingersAfterThePointerLeaves) {
    PosingRig r;
    DevicePosing d(r.m(), r.seams());
    EXPECT_FALSE(d.gizmoVisible());
    d.setHovering(true);
    d.setHovering(false);  // leaves the outline at 0
    r.rig.clock.advance(0.3);
    EXPECT_TRUE(d.gizmoVisible());
    d.setGizmoHovering(true);  // onto the gizmo at 0.3: no gap
    r.rig.clock.advance(0.3);
    EXPECT_TRUE(d.gizmoVisible());
    d.setGizmoHovering(false);
    r.rig.clock.advance(0.44);
    EXPECT_TRUE(d.gizmoVisible());
    r.rig.clock.advance(0.02);
    EXPECT_FALSE(d.gizmoVisible());

    d.setHovering(true);
    r.m().setLockedLanes({ostrel::TrackLane::video});
    EXPECT_FALSE(d.gizmoVisible());
}

TEST(DevicePosing, TheSettingPinsTheGizmo) {
    test::PosingSettings settings;
    settings.defaults.set(DevicePosing::kPinnedSetting, true);
    PosingRig r(&settings.defaults);
    DevicePosing d(r.m(), r.seams());
    EXPECT_TRUE(d.gizmoVisible());
    r.m().setLockedLanes({ostrel::TrackLane::video});
    EXPECT_FALSE(d.gizmoVisible());
}

TEST(DevicePosing, NudgesWithinTheLimits) {
    PosingRig r;
    r.setStyle([](ostrel::Style& s) { s.deviceX = 0.49f; });
    DevicePosing d(r.m(), r.seams());
    d.nudge(0.02f, 0);
    EXPECT_EQ(r.m().style().deviceX, 0.5f);
    d.nudge(0, -0.02f);
    EXPECT_EQ(r.m().style().deviceY, -0.02f);

    r.addDevice("iPad");
    ostrel::PrimaryPlacement p;
    p.posX = 1.38f;
    r.m().setPrimaryPlacement(p);
    d.nudge(0.02f, 0);
    EXPECT_EQ(r.m().primaryPlacement().posX, 1.4f);
    d.nudge(0, 0.02f);
    EXPECT_EQ(r.m().primaryPlacement().posY, 0.04f);
    EXPECT_EQ(r.checkpoints, 0);
}

TEST(DevicePosing, AClickInspectsTheMainDeviceOnlyAmongOthers) {
    PosingRig r;
    DevicePosing d(r.m(), r.seams());
    EXPECT_EQ(d.outlineLook().opacity, 0);  // one device: invisible until hovered
    EXPECT_EQ(d.accessibleName(), QStringLiteral("Device"));
    const auto tab = r.m().window().inspectorTab();
    d.click();
    EXPECT_EQ(r.m().window().inspectorTab(), tab);

    const auto id = r.addDevice("iPad");
    r.m().select(Selection::deviceTrack(id));
    d.click();
    EXPECT_FALSE(r.m().selection());
    EXPECT_EQ(r.m().window().inspectorTab(), InspectorTab::item);
    EXPECT_TRUE(d.outlineLook().accent);
    EXPECT_EQ(d.outlineLook().opacity, 0.45);
    d.setHovering(true);
    EXPECT_EQ(d.outlineLook().opacity, 0.9);
    EXPECT_EQ(d.help(), QStringLiteral("Drag to place Device 1 \u00b7 use the rings to turn it"));
}

TEST(DevicePosing, OutlinesTheScreenOnlyWhenAllFourCornersShow) {
    fakes::FakePosingPoints points;
    points.main = fakes::FakePosingPoints::upright(QRectF(0.25, 0.1, 0.5, 0.8));
    const auto o = DevicePosing::outline(points, kDeviceCanvas);
    ASSERT_TRUE(o);
    EXPECT_EQ((*o)[0], QPointF(100, 22.5));
    EXPECT_EQ((*o)[2], QPointF(300, 202.5));
    points.main.erase({0.0, 1.0});
    EXPECT_FALSE(DevicePosing::outline(points, kDeviceCanvas));
}

}  // namespace
}  // namespace nimbalo

#include <gtest/gtest.h>

#include "NimbaloApp/posing/CameraOrbit.h"
#include "PosingRig.h"

namespace nimbalo {
namespace {

using test::PosingRig;
const QSizeF kCanvas(400, 200);

TEST(CameraOrbit, TurnsTheCameraRoundWrappingTheYaw) {
    const struct {
        float yaw, pitch;
        QPointF drag;
        float expectedYaw, expectedPitch;
    } cases[] = {
        {170, 0, {-200, 0}, -100, 0},  // 260 wraps round
        {0, 0, {-400, 0}, -180, 0},    // 180 is written as -180
        {0, 0, {400, 0}, -180, 0},
        {30, 10, {100, 100}, -15, 55},
        {0, 80, {0, 200}, 0, 85},
        {0, -80, {0, -200}, 0, -85},
    };
    for (const auto& c : cases) {
        PosingRig r;
        r.setStyle([&](ostrel::Style& s) {
            s.cameraYawDeg = c.yaw;
            s.cameraPitchDeg = c.pitch;
        });
        CameraOrbit orbit(r.m(), r.seams());
        orbit.drag(c.drag, kCanvas);
        EXPECT_EQ(r.m().style().cameraYawDeg, c.expectedYaw) << c.drag.x();
        EXPECT_EQ(r.m().style().cameraPitchDeg, c.expectedPitch) << c.drag.y();
    }
}

TEST(CameraOrbit, OptionAtTheFirstChangePansForTheWholeDrag) {
    PosingRig r;
    CameraOrbit orbit(r.m(), r.seams());
    r.keys.holdOption(true);
    orbit.drag({10, 0}, kCanvas);
    r.keys.holdOption(false);
    orbit.drag({100, -50}, kCanvas);
    EXPECT_EQ(r.m().style().cameraPanX, -0.5f);  // horizontal translation over the height
    EXPECT_EQ(r.m().style().cameraPanY, 0.25f);
    EXPECT_EQ(r.m().style().cameraYawDeg, 0);
    orbit.drag({-1000, 1000}, kCanvas);
    EXPECT_EQ(r.m().style().cameraPanX, 1);
    EXPECT_EQ(r.m().style().cameraPanY, -1);
    orbit.endDrag();
    // Option pressed after a turning drag started changes nothing.
    orbit.drag({10, 0}, kCanvas);
    r.keys.holdOption(true);
    orbit.drag({100, 0}, kCanvas);
    EXPECT_EQ(r.m().style().cameraYawDeg, -45);
    EXPECT_EQ(r.m().style().cameraPanX, 1);
}

TEST(CameraOrbit, PinchesTheDistanceWithinItsLimits) {
    const struct {
        float from;
        double magnification;
        float expected;
    } cases[] = {
        {0.1f, 0.01, 2},  // below 0.05 counts as 0.05
        {1, 2, 0.5f},
        {1, 10, 0.3f},
        {2, 0.5, 3},
    };
    for (const auto& c : cases) {
        PosingRig r;
        r.setStyle([&](ostrel::Style& s) { s.cameraDistance = c.from; });
        CameraOrbit orbit(r.m(), r.seams());
        orbit.pinch(c.magnification);
        EXPECT_EQ(r.m().style().cameraDistance, c.expected) << c.magnification;
    }
}

TEST(CameraOrbit, StartsAtItsFirstChangeOnceAndEndsWithEitherGesture) {
    PosingRig r;
    CameraOrbit orbit(r.m(), r.seams());
    orbit.drag({2, 0}, kCanvas);  // under 3 points: nothing
    EXPECT_EQ(r.pauses(), 0);
    EXPECT_EQ(r.checkpoints, 0);
    EXPECT_FALSE(r.m().window().canvasDragging());
    EXPECT_FALSE(orbit.from());

    orbit.drag({0, 3}, kCanvas);
    orbit.pinch(2);  // shares the drag's start record
    orbit.drag({0, 4}, kCanvas);
    EXPECT_EQ(r.pauses(), 1);
    EXPECT_EQ(r.checkpoints, 1);
    EXPECT_TRUE(r.m().window().canvasDragging());
    EXPECT_EQ(r.m().style().cameraDistance, 0.5f);

    orbit.end();  // the pinch ends: the drag's next change starts afresh
    EXPECT_FALSE(r.m().window().canvasDragging());
    EXPECT_FALSE(orbit.from());
    orbit.drag({0, 20}, kCanvas);
    EXPECT_EQ(r.pauses(), 2);
    EXPECT_EQ(r.checkpoints, 2);
    EXPECT_EQ(r.m().style().cameraPitchDeg, 1.8f + 9.0f);  // the whole translation on the new start
    orbit.endDrag();
}

}  // namespace
}  // namespace nimbalo

#include <gtest/gtest.h>

#include "ffi/CameraConversion.h"
#include "ffi/Fault.h"

namespace camera_conversion_test {

using namespace ostrel;
namespace cam = engine::camera;

TEST(CameraConversion, IntoTheEngineAnglesTurnToRadians) {
    CameraMove m;
    m.kind = CameraMoveKind::keyframes;
    m.start = 1;
    m.end = 9;
    m.amount = 7;  // not clamped here
    m.x = 0.1f;
    m.y = 0.2f;
    m.w = 0.3f;
    m.h = 0.4f;
    m.hold = true;
    m.blend = -2;  // not clamped here
    m.blendOut = 0.75;
    CameraKey a;
    a.t = 2;
    a.yawDeg = 90;
    a.pitchDeg = -45;
    a.rollDeg = 180;
    a.zoom = 0;
    a.panX = 0.5f;
    a.panY = -0.5f;
    a.lensMm = 0;
    a.focus = 0.25f;
    a.blur = 2;
    a.ease = CameraEase::custom;
    a.x1 = 0.1f;
    a.y1 = 0.2f;
    a.x2 = 0.3f;
    a.y2 = 0.4f;
    a.mask = 0x1ff;
    CameraKey b = a;
    b.ease = CameraEase::spring;
    b.mask = 8;
    m.keys = {a, b};

    const cam::CameraMove e = ffi::to_engine_move(m);
    EXPECT_EQ(e.kind, cam::CameraMoveKind::Keyframes);
    EXPECT_EQ(e.start, 1);
    EXPECT_EQ(e.end, 9);
    EXPECT_EQ(e.amount, 7);
    EXPECT_EQ(e.x, 0.1f);
    EXPECT_EQ(e.h, 0.4f);
    EXPECT_TRUE(e.hold);
    EXPECT_EQ(e.blend, -2);
    EXPECT_EQ(e.blend_out, 0.75);
    ASSERT_EQ(e.keys.size(), 2u);
    EXPECT_EQ(e.keys[0].yaw, 90 * 0.017453292f);
    EXPECT_EQ(e.keys[0].pitch, -45 * 0.017453292f);
    EXPECT_EQ(e.keys[0].roll, 180 * 0.017453292f);
    EXPECT_EQ(e.keys[0].zoom, 0);
    EXPECT_EQ(e.keys[0].lens_mm, 0);
    EXPECT_EQ(e.keys[0].pan_y, -0.5f);
    EXPECT_EQ(e.keys[0].ease, cam::Ease::custom(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(e.keys[1].ease.tag, cam::EaseTag::Spring);
    EXPECT_EQ(e.keys[1].mask, 8);
}

TEST(CameraConversion, OutOfTheEngineKeysComeBackSmoothInDegrees) {
    cam::CameraMove e;
    e.kind = cam::CameraMoveKind::Keyframes;
    e.start = 0;
    e.end = 4;
    e.blend = 0.5;
    cam::CameraKey k;
    k.t = 1;
    k.yaw = 1;
    k.roll = -0.5f;
    k.ease = cam::Ease::of(cam::EaseTag::EaseInOut);
    cam::CameraKey c = k;
    c.ease = cam::Ease::custom(0.2f, 0, 0.8f, 1);
    e.keys = {k, c};

    const CameraMove m = ffi::from_engine_move(e);
    EXPECT_EQ(m.kind, CameraMoveKind::keyframes);
    EXPECT_EQ(m.blend, 0.5);
    EXPECT_EQ(m.blendOut, std::nullopt);
    ASSERT_EQ(m.keys.size(), 2u);
    EXPECT_EQ(m.keys[0].yawDeg, 57.29578f);
    EXPECT_EQ(m.keys[0].rollDeg, -0.5f * 57.29578f);
    EXPECT_EQ(m.keys[0].ease, CameraEase::smooth);
    EXPECT_EQ(m.keys[0].x1, 0.42f);
    EXPECT_EQ(m.keys[0].y1, 0.0f);
    EXPECT_EQ(m.keys[0].x2, 0.58f);
    EXPECT_EQ(m.keys[0].y2, 1.0f);
    EXPECT_EQ(m.keys[1].ease, CameraEase::custom);
    EXPECT_EQ(m.keys[1].x1, 0.2f);
    EXPECT_EQ(m.keys[1].x2, 0.8f);
}

TEST(CameraConversion, KindOrEaseThatIsNoCaseIsAFault) {
    CameraMove m;
    m.kind = static_cast<CameraMoveKind>(6);
    EXPECT_THROW(ffi::to_engine_move(m), ffi::Fault);
    m.kind = CameraMoveKind::keyframes;
    m.keys.resize(1);
    m.keys[0].ease = static_cast<CameraEase>(8);
    try {
        ffi::to_engine_move(m);
        FAIL();
    } catch (const ffi::Fault& f) {
        EXPECT_STREQ(f.what(), "move.keys.ease: 8 is not a case of CameraEase");
    }
}

}  // namespace camera_conversion_test

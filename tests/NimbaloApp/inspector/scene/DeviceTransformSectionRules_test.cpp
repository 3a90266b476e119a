// The Transform section's rules: Reset returns to the resting look of the
// document's shape (and the placement only beside extra devices), the
// position's two forms, and when "Edit as Keyframes" is offered.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/scene/DeviceTransformSectionRules.h"

namespace nimbalo {
namespace {

using ostrel::Style;

void moveEverything(AppModel& m) {
    m.updateStyle([](Style& s) {
        s.deviceScale = 1.4f;
        s.deviceX = 0.3f;
        s.deviceY = -0.2f;
        s.devicePitchDeg = 12;
        s.deviceYawDeg = -40;
        s.deviceRollDeg = 90;
    });
    m.setPrimaryPlacement({0.5f, 0.4f, 0.3f, 1.5f});
}

ostrel::DeviceTrack extraDevice() {
    ostrel::DeviceTrack t;
    t.url = "/clips/second.mov";
    return t;
}

TEST(DeviceTransform, ResetReturnsToTheRestingLookAndThePlacementOnlyBesideExtraDevices) {
    for (const bool extra : {false, true}) {
        SCOPED_TRACE(extra ? "extra devices" : "one device");
        test::ModelRig r;
        ASSERT_EQ(r.m().aspect(), ostrel::OutputAspect::landscape);
        if (extra) r.m().setExtraTracks({extraDevice()});
        moveEverything(r.m());
        DeviceTransformSectionRules rules(r.m());
        rules.resetAll();
        const Style s = r.m().style();
        EXPECT_FLOAT_EQ(s.deviceScale, 0.9f);
        EXPECT_EQ(s.deviceX, 0);
        EXPECT_EQ(s.deviceY, 0);
        EXPECT_EQ(s.devicePitchDeg, 0);
        EXPECT_EQ(s.deviceYawDeg, 0);
        EXPECT_EQ(s.deviceRollDeg, 0);
        const ostrel::PrimaryPlacement moved{0.5f, 0.4f, 0.3f, 1.5f};
        EXPECT_EQ(r.m().primaryPlacement(), extra ? ostrel::PrimaryPlacement{} : moved);
    }
}

TEST(DeviceTransform, PositionWritesTheStyleAloneOrThePlacementBesideExtraDevices) {
    test::ModelRig r;
    moveEverything(r.m());
    {
        DeviceTransformSectionRules rules(r.m());
        auto p = rules.position();
        EXPECT_FALSE(p.z);
        p.x.set(0.1f);
        EXPECT_FLOAT_EQ(r.m().style().deviceX, 0.1f);
        p.reset();
        EXPECT_EQ(r.m().style().deviceX, 0);
        EXPECT_EQ(r.m().style().deviceY, 0);
    }
    r.m().setExtraTracks({extraDevice()});
    moveEverything(r.m());
    DeviceTransformSectionRules rules(r.m());
    auto p = rules.position();
    ASSERT_TRUE(p.z);
    EXPECT_EQ(p.xRange, (ValueRange{-1.4f, 1.4f}));
    EXPECT_EQ(p.zRange, (ValueRange{-1, 0.8f}));
    p.x.set(-1.0f);
    EXPECT_FLOAT_EQ(r.m().primaryPlacement().posX, -1.0f);
    EXPECT_FLOAT_EQ(r.m().style().deviceX, 0.3f);
    rules.sizeBinding().set(0.7f);
    EXPECT_FLOAT_EQ(r.m().style().deviceScale, 0.7f);
    // Its own reset keeps the placement's scale.
    p.reset();
    EXPECT_EQ(r.m().primaryPlacement(), (ostrel::PrimaryPlacement{0, 0, 0, 1.5f}));
}

TEST(DeviceTransform, EditAsKeyframesNeedsAMotionAndTheFrameAspectFollowsTheShape) {
    test::ModelRig r;
    EXPECT_TRUE(DeviceTransformSectionRules(r.m()).showsEditAsKeyframes());
    EXPECT_NEAR(DeviceTransformSectionRules(r.m()).frameAspect(), 16.0 / 9, 1e-6);
    r.m().setMotion(ostrel::MotionPreset::static_);
    r.m().setAspect(ostrel::OutputAspect::portrait);
    EXPECT_FALSE(DeviceTransformSectionRules(r.m()).showsEditAsKeyframes());
    EXPECT_NEAR(DeviceTransformSectionRules(r.m()).frameAspect(), 9.0 / 16, 1e-6);
}

}  // namespace
}  // namespace nimbalo

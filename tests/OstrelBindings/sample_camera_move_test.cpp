#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "OstrelBindings/CameraMove.h"

using namespace ostrel;

namespace {

const std::vector<float> kRest = {0, 0, 1, 0, 0, 50, 0, 0, 0};

CameraKey key(double t, uint16_t mask = CameraKeyMask::all) {
    CameraKey k;
    k.t = t;
    k.mask = mask;
    return k;
}

CameraMove keyframes(std::vector<CameraKey> keys, bool hold, double blend,
                     std::optional<double> blendOut = std::nullopt) {
    CameraMove m;
    m.kind = CameraMoveKind::keyframes;
    m.keys = std::move(keys);
    m.hold = hold;
    m.blend = blend;
    m.blendOut = blendOut;
    return m;
}

CameraMove procedural(CameraMoveKind kind, double start, double end, float amount) {
    CameraMove m;
    m.kind = kind;
    m.start = start;
    m.end = end;
    m.amount = amount;
    m.x = 0.2f;
    m.y = 0.2f;
    m.w = 0.5f;
    m.h = 0.5f;
    return m;
}

}  // namespace

TEST(SampleCameraMove, RestBeforeAnyMoveActsAndForAZoomAlone) {
    for (auto kind : {CameraMoveKind::orbit, CameraMoveKind::pushIn, CameraMoveKind::pullBack,
                      CameraMoveKind::sweep, CameraMoveKind::zoomToArea}) {
        const CameraMove m = procedural(kind, 2, 4, 1);
        EXPECT_EQ(sampleCameraMove(m, 1.0), kRest) << caseName(kind);
    }
    const CameraMove zoom = procedural(CameraMoveKind::zoomToArea, 0, 4, 1);
    for (double t : {0.5, 2.0, 4.5}) EXPECT_EQ(sampleCameraMove(zoom, t), kRest) << t;
    EXPECT_EQ(sampleCameraMove(keyframes({key(3)}, false, 0.5), 1.0), kRest);
}

TEST(SampleCameraMove, PushInHalvesTheDistance) {
    const std::vector<float> v = sampleCameraMove(procedural(CameraMoveKind::pushIn, 0, 10, 1), 5);
    ASSERT_EQ(v.size(), 9u);
    EXPECT_FLOAT_EQ(v[2], 2.0f);
}

TEST(SampleCameraMove, HeldKeyKeepsItsPoseAndClampsZoomAndLens) {
    CameraKey k = key(1);
    k.zoom = 2;
    k.yawDeg = 30;
    k.rollDeg = -10;
    k.lensMm = 85;
    for (double t : {1.0, 5.0, 100.0}) {
        const std::vector<float> v = sampleCameraMove(keyframes({k}, true, 0), t);
        EXPECT_FLOAT_EQ(v[0], 30);
        EXPECT_FLOAT_EQ(v[2], 2);
        EXPECT_FLOAT_EQ(v[5], 85);
        EXPECT_FLOAT_EQ(v[6], -10);  // roll after the lens
    }
    k.zoom = 0;
    k.lensMm = 0;
    const std::vector<float> v = sampleCameraMove(keyframes({k}, true, 0), 2);
    EXPECT_FLOAT_EQ(v[2], 0.05f);
    EXPECT_FLOAT_EQ(v[5], 1);
}

TEST(SampleCameraMove, WithoutHoldThePoseEndsAtTheLastKey) {
    CameraKey k = key(1);
    k.zoom = 2;
    EXPECT_EQ(sampleCameraMove(keyframes({k}, false, 0), 1.0), kRest);
    EXPECT_EQ(sampleCameraMove(keyframes({k}, false, 0), 3.0), kRest);
    // With a blend it eases out over the blend, or over blendOut when given.
    EXPECT_GT(sampleCameraMove(keyframes({k}, false, 1), 1.5)[2], 1.0f);
    EXPECT_EQ(sampleCameraMove(keyframes({k}, false, 1), 2.5), kRest);
    EXPECT_GT(sampleCameraMove(keyframes({k}, false, 1, 3.0), 2.5)[2], 1.0f);
}

TEST(SampleCameraMove, BlendEasesInBeforeTheFirstKey) {
    CameraKey k = key(2);
    k.yawDeg = 40;
    const CameraMove m = keyframes({k}, true, 0.5);
    const float part = sampleCameraMove(m, 1.75)[0];
    EXPECT_GT(part, 0);
    EXPECT_LT(part, 40);
    EXPECT_EQ(sampleCameraMove(m, 1.4), kRest);
    // A negative blend counts as none.
    EXPECT_EQ(sampleCameraMove(keyframes({k}, true, -1), 1.9), kRest);
}

TEST(SampleCameraMove, KeyLeavesUnmaskedChannelsAtRest) {
    CameraKey k = key(0, CameraKeyMask::zoom);
    k.zoom = 2;
    k.yawDeg = k.pitchDeg = k.rollDeg = 20;
    k.panX = k.panY = 0.3f;
    k.lensMm = 20;
    k.focus = 0.5f;
    k.blur = 1;
    const std::vector<float> v = sampleCameraMove(keyframes({k}, true, 0), 1);
    EXPECT_EQ(v, (std::vector<float>{0, 0, 2, 0, 0, 50, 0, 0, 0}));
}

TEST(SampleCameraMove, AlwaysNineNumbers) {
    CameraMove m = procedural(CameraMoveKind::orbit, 0, std::nan(""), std::nanf(""));
    EXPECT_EQ(sampleCameraMove(m, 1).size(), 9u);
    EXPECT_EQ(sampleCameraMove(keyframes({}, true, 0), std::nan("")).size(), 9u);
}

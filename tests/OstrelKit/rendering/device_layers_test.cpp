// A device track turned into the engine's extra device layer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "OstrelKit/media/VideoInfo.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/timeline/DeviceTrack.h"
#include "OstrelKit/rendering/DeviceLayers.h"

using namespace ostrel;

namespace device_layers_test {
namespace {

VideoInfo media(float aspect = 0.5f, uint32_t quarterTurns = 0) { return {aspect, quarterTurns, 10}; }

DeviceLayerConfig layerOf(const DeviceTrack& t, double trimStart = 0, std::optional<double> rowStart = std::nullopt,
                          float frameAspect = 16.0f / 9) {
    return deviceLayerConfig(t, media(), trimStart, defaultStyle(), frameAspect, {}, rowStart);
}

Censor censor(std::vector<float> rect, double start, double end, bool wholeVideo = false) {
    Censor c;
    c.rect = std::move(rect), c.start = start, c.end = end, c.wholeVideo = wholeVideo;
    return c;
}

// The cut that keeps source seconds a to b only.
EditList keeping(double a, double b) {
    EditList e;
    e.segments = {EditSegment::make(a, b)};
    return e;
}

TouchTrack touchAt(std::vector<float> times) {
    TouchTrack t;
    for (float time : times) t.points.push_back({time, 0.5f, 0.5f});
    return t;
}

}  // namespace

TEST(DeviceTrackLayer, EveryFieldComesFromItsSource) {
    DeviceTrack t = DeviceTrack::make(Uuid::random(), "B", "/b.mov", 5, 10);
    t.sourceIn = 1.5, t.posX = -0.5f, t.posY = 0.2f, t.posZ = 0.3f, t.scale = 0.5f, t.yawDeg = 30, t.pitchDeg = 4;
    t.rollDeg = 6, t.deviceModel = "frame:x", t.deviceColor = DeviceColor::jade, t.deviceSize = DeviceSize::galaxy;
    t.deviceLogo = true, t.flat = true, t.screenOnly = true, t.screenCorner = 0.1f, t.clay = true;
    t.clayColor = {0.1f, 0.2f, 0.3f}, t.linked = false, t.motion = MotionPreset::frontOn, t.motionSpeed = 2;
    t.motionBounce = 0.9f, t.enter = TransitionKind::flip, t.leave = TransitionKind::drop;
    t.crop = {.top = 0.1f, .bottom = 0.2f, .left = 0.05f, .right = 0.15f};
    t.rotationMarkers = {DeviceRotation{.at = 12, .angleDeg = -90, .duration = 0.01, .rotateContent = true}};
    t.censors = {censor({0.1f, 0.2f, 0.3f, 0.4f}, 3, 4)};
    t.touches.tracks = {touchAt({1, 2})};
    t.touches.indicatorRadius = 3;
    t.face = FaceCam{.corner = FaceCam::Corner::topLeft, .size = 0.2f, .rounded = true, .ring = {1, 0, 0}};

    Style base = defaultStyle();
    base.rippleSize = 0.7f, base.rippleColor = {0, 1, 0}, base.rippleAutoColor = false, base.hideIndicators = true;
    base.cornerRadius = 0.1f, base.screenCorner = 0.3f;  // not the scene's body: the framework's default
    CameraMove move;
    move.kind = CameraMoveKind::orbit;
    move.start = 1;

    const DeviceLayerConfig got = deviceLayerConfig(t, media(0.5f, 3), 2, base, 0.5625f, {move}, 4.0);
    const DeviceLayerConfig want{
        .screenAspect = 0.5f * 0.8f / 0.7f,
        .inputQuarterTurns = 3,
        .cropX = 0.05f, .cropY = 0.1f, .cropW = 1 - 0.05f - 0.15f, .cropH = 1 - 0.1f - 0.2f,
        .start = 8, .end = 13,
        .posX = -0.5f, .posY = 0.2f, .posZ = 0.3f, .scale = 0.5f, .yawDeg = 30, .pitchDeg = 4, .rollDeg = 6,
        .deviceModel = "frame:x", .deviceColor = DeviceColor::jade, .deviceSize = DeviceSize::galaxy,
        .deviceLogo = true, .flat = true, .screenOnly = true, .screenCorner = 0.1f, .clay = true,
        .clayColor = {0.1f, 0.2f, 0.3f},
        .cornerRadius = defaultStyle().cornerRadius,
        .linked = false, .preset = MotionPreset::frontOn, .motionSpeed = 2, .motionBounce = 0.9f,
        .enter = TransitionKind::flip, .leave = TransitionKind::drop,
        .rotationMarkers = {RotationMarker{10, -90, 0.05, true}},
        .censors = {CensorRegion{0.1f, 0.2f, 0.3f, 0.4f, 3, 4}},
        .touches = {touchAt({1, 2})},
        .touchOffset = 1.5, .indicatorRadius = 3,
        .rippleSize = 0.7f, .rippleColor = {0, 1, 0}, .rippleAutoColor = false, .hideIndicators = true,
        .deviceMoves = {move},
        .faceCam = FaceCamLayout{0.14f / 0.5625f, 0.14f, 0.2f, true, {1, 0, 0}, 0.025f},
        .motionStart = 2,
    };
    EXPECT_FLOAT_EQ(got.screenAspect, want.screenAspect);
    EXPECT_FLOAT_EQ(got.cropW, want.cropW);
    EXPECT_FLOAT_EQ(got.cropH, want.cropH);
    ASSERT_TRUE(got.faceCam);
    EXPECT_FLOAT_EQ(got.faceCam->x, want.faceCam->x);
    EXPECT_FLOAT_EQ(got.faceCam->y, want.faceCam->y);
    // With the rounded numbers taken over, every field is exactly as wanted.
    DeviceLayerConfig same = got;
    same.screenAspect = want.screenAspect, same.cropW = want.cropW, same.cropH = want.cropH;
    same.faceCam->x = want.faceCam->x, same.faceCam->y = want.faceCam->y;
    EXPECT_EQ(same, want);
}

TEST(DeviceTrackLayer, TimesMoveBackByTheTrimStartAndARowTimesItsMotion) {
    const DeviceTrack t = DeviceTrack::make(Uuid::random(), {}, "/a.mov", 5, 10);
    struct Case {
        std::optional<double> rowStart;
        std::optional<double> motionStart;
    };
    for (const Case& c : {Case{4.0, 2.0}, Case{10.0, std::nullopt}, Case{std::nullopt, std::nullopt},
                          Case{12.0, std::nullopt}}) {
        const auto layer = layerOf(t, 2, c.rowStart);
        EXPECT_EQ(layer.start, 8);
        EXPECT_EQ(layer.end, 13);
        EXPECT_EQ(layer.motionStart, c.motionStart) << c.rowStart.value_or(-1);
    }
}

TEST(DeviceTrackLayer, CropAndScreenShape) {
    struct Case {
        CropSettings crop;
        float aspect;
        float x, y, w, h, screenAspect;
    };
    const Case cases[] = {
        {{}, 0.5f, 0, 0, 1, 1, 0.5f},
        {{.left = 0.98f}, 1, 0.95f, 0, 0.05f, 1, 0.05f},  // the kept part never falls under 0.05
        {{.left = 0.25f, .right = 0.25f}, 0.5f, 0.25f, 0, 0.5f, 1, 0.25f},
        {{.top = 0.9f, .bottom = 0.3f}, 1, 0, 0.9f, 1, 0.05f, 20},
    };
    for (const Case& c : cases) {
        DeviceTrack t;
        t.crop = c.crop;
        const auto layer = deviceLayerConfig(t, media(c.aspect), 0, defaultStyle(), 1, {}, {});
        SCOPED_TRACE(c.crop.left + c.crop.top);
        EXPECT_FLOAT_EQ(layer.cropX, c.x);
        EXPECT_FLOAT_EQ(layer.cropY, c.y);
        EXPECT_FLOAT_EQ(layer.cropW, c.w);
        EXPECT_FLOAT_EQ(layer.cropH, c.h);
        EXPECT_FLOAT_EQ(layer.screenAspect, c.screenAspect);
    }
}

TEST(DeviceTrackLayer, UnsetLooksTakeTheDefaults) {
    DeviceTrack t;
    const auto layer = layerOf(t);
    EXPECT_FALSE(layer.screenOnly);
    EXPECT_EQ(layer.screenCorner, defaultStyle().screenCorner);
    EXPECT_FALSE(layer.faceCam);
    EXPECT_FALSE(layer.enter);
    EXPECT_FALSE(layer.leave);
}

TEST(DeviceTrackLayer, BlursKeepTheirOwnTimesAndBrokenOnesAreDropped) {
    DeviceTrack t;
    t.censors = {censor({0.1f, 0.1f, 0.2f, 0.2f}, 0, 1, true),
                 censor({0.5f, 0.5f, 0.1f}, 3, 4),  // three numbers: no region
                 censor({}, 3, 4),
                 censor({0.3f, 0.3f, 0.1f, 0.1f, 9}, 3, 4)};
    t.edits = keeping(2, 10);  // a cut does not move them either
    for (double trimStart : {0.0, 2.5}) {
        const auto layer = layerOf(t, trimStart);
        EXPECT_EQ(layer.censors, (std::vector<CensorRegion>{{0.1f, 0.1f, 0.2f, 0.2f, -1e9, 1e9},
                                                             {0.3f, 0.3f, 0.1f, 0.1f, 3, 4}}));
    }
}

TEST(DeviceTrackLayer, TouchesFollowTheTracksOwnCut) {
    DeviceTrack t;
    t.touches.tracks = {touchAt({1, 1.5f}), touchAt({4, 5})};
    t.touches.pointer = PointerPath{touchAt({4}), 1, 1};
    EXPECT_EQ(layerOf(t).touches, t.touches.tracks);

    // Keeping source seconds 3 to 6 only: the first track is cut out whole, the second moves 3 s earlier.
    t.edits = keeping(3, 6);
    EXPECT_EQ(layerOf(t).touches, std::vector{touchAt({1, 2})});
}

TEST(DeviceTrackLayer, FaceCamSizeIsHeldToWhatCanBeDrawn) {
    DeviceTrack t;
    for (auto [size, drawn] : {std::pair{0.05f, 0.12f}, {0.9f, 0.5f}, {0.3f, 0.3f}}) {
        t.face = FaceCam{.size = size};
        const auto layer = layerOf(t);
        ASSERT_TRUE(layer.faceCam);
        EXPECT_EQ(layer.faceCam->size, drawn);
        EXPECT_EQ(layer.faceCam->ringWidth, 0.025f);
    }
}

// Numbers that are not finite stop at the layer: a track of no size (whose
// shape cannot be told), an unknown trim, frame shape or row start, and a turn
// that never ends all give a layer of finite numbers only.
TEST(DeviceTrackLayer, NumbersThatAreNotFiniteStopHere) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const VideoInfo noSize = VideoInfo::make({0, 0}, kIdentityMatrix, nan);
    EXPECT_EQ(noSize, (VideoInfo{0, 0, 0}));
    EXPECT_EQ(VideoInfo::make({1920, 0}, kIdentityMatrix, inf).displayAspect, 0);

    DeviceTrack t = DeviceTrack::make(Uuid::random(), {}, "/a.mov", 5, 10);
    t.face = FaceCam{};
    DeviceRotation endless;
    endless.at = 6, endless.duration = inf;
    DeviceRotation unknown;
    unknown.at = 7, unknown.duration = nan;
    t.rotationMarkers = {endless, unknown};
    struct Case {
        const char* name;
        VideoInfo media;
        double trimStart;
        float frameAspect;
        std::optional<double> rowStart;
    };
    const float fnan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{"no size", noSize, 2, 16.0f / 9, 4.0}, Case{"NaN aspect", {fnan, 0, 10}, 2, 1, 4.0},
                          Case{"NaN trim", media(), nan, 1, 4.0}, Case{"inf trim", media(), -inf, 1, 4.0},
                          Case{"NaN frame", media(), 2, fnan, 4.0}, Case{"inf frame", media(), 2, float(inf), 4.0},
                          Case{"NaN row", media(), 2, 1, nan}}) {
        const auto l = deviceLayerConfig(t, c.media, c.trimStart, defaultStyle(), c.frameAspect, {}, c.rowStart);
        EXPECT_TRUE(std::isfinite(l.screenAspect) && l.screenAspect >= 0) << c.name;
        EXPECT_TRUE(std::isfinite(l.start) && std::isfinite(l.end)) << c.name;
        EXPECT_TRUE(std::isfinite(l.motionStart.value_or(0))) << c.name;
        ASSERT_TRUE(l.faceCam) << c.name;
        EXPECT_TRUE(std::isfinite(l.faceCam->x) && std::isfinite(l.faceCam->y)) << c.name;
        ASSERT_EQ(l.rotationMarkers.size(), 2u) << c.name;
        for (const RotationMarker& m : l.rotationMarkers)
            EXPECT_TRUE(std::isfinite(m.at) && std::isfinite(m.duration) && m.duration >= 0.05) << c.name;
    }
    EXPECT_EQ(deviceLayerConfig(t, media(), nan, defaultStyle(), 1, {}, std::nullopt).start, t.start);
}

}  // namespace device_layers_test

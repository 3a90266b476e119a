// The scene camera section's composition of the keyed camera and the
// style's camera base, its inverse writes, resets and keyframe texts.
#include <gtest/gtest.h>

#include <cmath>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/scene/SceneCameraRules.h"

namespace nimbalo {
namespace {

using SceneCameraRules::wrap;

struct SceneCameraRig : test::ModelRig {
    KeyedCamera keyed;
    std::optional<ostrel::CameraShot> move;
    int added = 0;
    SceneCameraSource source{[this] { return keyed; }, [this] { return move; }, [this] { ++added; }, [] {}};
    SceneCameraView view() { return SceneCameraView(m(), source); }
    void style(const std::function<void(ostrel::Style&)>& edit) {
        auto s = m().style();
        edit(s);
        m().setStyle(s);
    }
};

TEST(SceneCamera, WrapMapsIntoAHalfTurnEitherSide) {
    EXPECT_FLOAT_EQ(wrap(200), -160);
    EXPECT_FLOAT_EQ(wrap(-200), 160);
    EXPECT_FLOAT_EQ(wrap(180), -180);
    EXPECT_FLOAT_EQ(wrap(-540), -180);
    EXPECT_FLOAT_EQ(wrap(30), 30);
    EXPECT_EQ(wrap(std::nanf("")), 0);
    EXPECT_EQ(wrap(INFINITY), 0);
}

TEST(SceneCamera, NeutralShowsTheEngineDefaults) {
    SceneCameraRig r;
    const auto v = r.view();
    EXPECT_EQ(v.orbit(), 0);
    EXPECT_EQ(v.tilt(), 0);
    EXPECT_EQ(v.distance(), 1);
    EXPECT_EQ(v.focal(), 50);
    EXPECT_EQ(v.panX(), 0);
    EXPECT_EQ(v.panY(), 0);
    EXPECT_EQ(v.angleResetHelp(), "Reset camera angle");
}

TEST(SceneCamera, EveryWriteSolvesTheBaseSoTheShownValueIsTheTypedOne) {
    SceneCameraRig r;
    r.keyed = {170, 10, 2, 0.1f, -0.2f, 80};
    r.style([](ostrel::Style& s) { s.cameraYawDeg = 30; });
    auto v = r.view();
    EXPECT_FLOAT_EQ(v.orbit(), -160);
    v.setOrbit(175);
    EXPECT_FLOAT_EQ(r.m().style().cameraYawDeg, 5);
    v.setTilt(25);
    EXPECT_FLOAT_EQ(r.m().style().cameraPitchDeg, 15);
    v.setPanX(0.5f);
    EXPECT_FLOAT_EQ(r.m().style().cameraPanX, 0.4f);
    v.setDistance(1.5f);
    EXPECT_FLOAT_EQ(r.m().style().cameraDistance, 3);
    EXPECT_FLOAT_EQ(v.distance(), 1.5f);
    v.setFocal(120);
    EXPECT_FLOAT_EQ(r.m().style().cameraLens, 1.5f);
    EXPECT_FLOAT_EQ(v.focal(), 120);
}

TEST(SceneCamera, TinyKeyedZoomAndLensAreHeldAtTheirFloors) {
    SceneCameraRig r;
    r.keyed.zoom = 0.01f;
    r.keyed.lens = 0.5f;
    auto v = r.view();
    EXPECT_FLOAT_EQ(v.distance(), 1 / 0.05f);
    EXPECT_FLOAT_EQ(v.distanceDefault(), 1 / 0.05f);
    v.setDistance(2);
    EXPECT_FLOAT_EQ(r.m().style().cameraDistance, 0.1f);
    v.setFocal(40);
    EXPECT_FLOAT_EQ(r.m().style().cameraLens, 40);
}

TEST(SceneCamera, ResetsClearTheBaseOnly) {
    SceneCameraRig r;
    r.style([](ostrel::Style& s) {
        s.cameraYawDeg = 20, s.cameraPitchDeg = 10, s.cameraPanX = 0.3f, s.cameraDistance = 2, s.cameraLens = 1.4f;
    });
    auto v = r.view();
    v.resetAngle();
    EXPECT_EQ(r.m().style().cameraYawDeg, 0);
    EXPECT_EQ(r.m().style().cameraPitchDeg, 0);
    EXPECT_FLOAT_EQ(r.m().style().cameraPanX, 0.3f);
    v.resetAll();
    const auto& s = r.m().style();
    EXPECT_EQ(std::tuple(s.cameraPanX, s.cameraPanY, s.cameraDistance, s.cameraLens), std::tuple(0.f, 0.f, 1.f, 1.f));
}

ostrel::CameraShot cameraShotWith(std::vector<std::pair<double, float>> keys) {
    auto shot = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 0, 4);
    shot.keys.clear();
    for (const auto& [at, yaw] : keys) {
        auto k = ostrel::CameraKeyframe::make(at);
        k.yaw = yaw;
        shot.keys.push_back(k);
    }
    return shot;
}

TEST(SceneCamera, KeyframeCountLeavesOutALeadIn) {
    EXPECT_EQ(SceneCameraRules::keyframeCount(cameraShotWith({{0, 12}, {1, 12}, {3, 40}})), "2 keyframes");
    EXPECT_EQ(SceneCameraRules::keyframeCount(cameraShotWith({{0, 12}, {1, 13}, {3, 40}})), "3 keyframes");
    EXPECT_EQ(SceneCameraRules::keyframeCount(cameraShotWith({{2, 12}})), "1 keyframe");
    EXPECT_EQ(SceneCameraRules::keyframeCount(cameraShotWith({})), "0 keyframes");
    auto late = cameraShotWith({{0, 12}, {1, 12}});
    late.start = 0.5;
    EXPECT_FALSE(SceneCameraRules::hasLeadIn(late));
}

TEST(SceneCamera, AddKeyframeIsOffWhilePlaying) {
    SceneCameraRig r;
    r.move = cameraShotWith({{0, 0}, {1, 10}});
    auto v = r.view();
    EXPECT_EQ(v.resetHelp(), "The camera back to what its keyframes say here");
    EXPECT_TRUE(v.canAddKeyframe());
    r.preview->playing = true;
    EXPECT_FALSE(v.canAddKeyframe());
    v.addKeyframe();
    EXPECT_EQ(r.added, 0);
    r.preview->playing = false;
    v.addKeyframe();
    EXPECT_EQ(r.added, 1);
    // Without the posing operations wired there is nothing to add.
    EXPECT_FALSE(SceneCameraView(r.m(), SceneCameraSource{}).canAddKeyframe());
}

}  // namespace
}  // namespace nimbalo

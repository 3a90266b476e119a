// Keying the scene camera at the playhead, the move it finds there, opening
// it on the timeline, baking the motion preset, and when the canvas poses
// the selected shot.
#include <gtest/gtest.h>

#include "../EditingRig.h"
#include "NimbaloApp/editing/posing/ScenePosing.h"

namespace nimbalo {
namespace scene_posing_test {

struct Rig : test::EditingRig {
    ScenePosing& posing() { return f().posing; }
    void at(double t) { preview->timeValue = preview->trimStartValue + t; }
    const ostrel::CameraShot& only() {
        EXPECT_EQ(m().shots().size(), 1u);
        return m().shots().front();
    }
    std::vector<double> times() {
        const auto& s = only();
        std::vector<double> out;
        for (const auto& k : s.keys) out.push_back(s.start + k.at * s.duration);
        return out;
    }
    std::string notice() { return m().window().timelineNotice().value_or(""); }
};

TEST(AddCameraKeyframe, BuildsAndGrowsTheMoveAtThePlayhead) {
    Rig r;
    r.at(0.03);
    r.posing().addCameraKeyframe();
    {
        const auto& s = r.only();
        EXPECT_EQ(s.start, 0);
        EXPECT_DOUBLE_EQ(s.duration, 0.1);
        EXPECT_EQ(s.keys.size(), 1u);
        EXPECT_TRUE(s.hold);
        EXPECT_EQ(s.target, ostrel::ShotTarget::camera);
    }

    Rig two;
    two.at(2);
    two.posing().addCameraKeyframe();
    EXPECT_EQ(two.times(), (std::vector<double>{0, 2}));
    EXPECT_TRUE(two.only().hasLeadIn());
    EXPECT_EQ(two.notice(),
              "Camera keyframe at 0:02.00. Move the playhead, set the camera and add another to animate it.");

    // At 1 s with the camera turned: the lead-in takes the new pose.
    two.at(1);
    ostrel::Style s = two.m().style();
    s.cameraYawDeg = 10;
    two.m().setStyle(s);
    two.posing().addCameraKeyframe();
    EXPECT_EQ(two.times(), (std::vector<double>{0, 1, 2}));
    const auto& keys = two.only().keys;
    EXPECT_NEAR(keys[1].yaw, 10, 1e-3);
    EXPECT_TRUE(keys[0].sameRuvi(keys[1]));
    EXPECT_NE(keys[0].id, keys[1].id);

    // At 5 s the held move that ended at 2 grows to 5.
    two.at(5);
    two.posing().addCameraKeyframe();
    EXPECT_EQ(two.only().start, 0);
    EXPECT_DOUBLE_EQ(two.only().duration, 5);
    EXPECT_DOUBLE_EQ(two.times().back(), 5);

    // One Undo takes the last keyframe back.
    two.clock.advance(1);
    two.m().undo();
    EXPECT_DOUBLE_EQ(two.only().duration, 2);
}

TEST(AddCameraKeyframe, ReplacesAKeyframeWithin50ms) {
    Rig r;
    r.at(2);
    r.posing().addCameraKeyframe();
    ostrel::CameraShot s = r.only();
    s.keys[1].easing = ostrel::CameraEasing::linear;
    s.keys[1].curve = {0.1f, 0.2f, 0.3f, 0.4f};
    r.m().setShots({s});
    const ostrel::Uuid id = s.keys[1].id;

    r.at(1.97);
    r.posing().addCameraKeyframe();
    const auto& after = r.only();
    ASSERT_EQ(after.keys.size(), 2u);
    EXPECT_EQ(after.keys[1].id, id);
    EXPECT_EQ(after.keys[1].easing, ostrel::CameraEasing::linear);
    EXPECT_EQ(after.keys[1].curve, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_DOUBLE_EQ(r.times()[1], 2);
}

TEST(AddCameraKeyframe, TheHeldEndAndTheLeadInAreReplacedInPlace) {
    // Just past the held end: the last keyframe is replaced and the span grows to the playhead.
    Rig r;
    r.at(2);
    r.posing().addCameraKeyframe();
    const ostrel::Uuid last = r.only().keys[1].id;
    r.at(2.03);
    r.posing().addCameraKeyframe();
    ASSERT_EQ(r.only().keys.size(), 2u);
    EXPECT_EQ(r.only().keys[1].id, last);
    EXPECT_DOUBLE_EQ(r.only().duration, 2.03);
    EXPECT_NEAR(r.only().keys[1].at, 2 / 2.03, 1e-9);

    // At 0 onto the lead-in: it is replaced, and no longer a lead-in once its pose differs.
    Rig lead;
    lead.at(2);
    lead.posing().addCameraKeyframe();
    const ostrel::Uuid first = lead.only().keys[0].id;
    lead.at(0);
    ostrel::Style turned = lead.m().style();
    turned.cameraYawDeg = 5;
    turned.cameraDistance = 0.1f;  // counts as 0.2
    lead.m().setStyle(turned);
    lead.posing().addCameraKeyframe();
    ASSERT_EQ(lead.only().keys.size(), 2u);
    EXPECT_EQ(lead.only().keys[0].id, first);
    EXPECT_NEAR(lead.only().keys[0].yaw, 5, 1e-3);
    EXPECT_NEAR(lead.only().keys[0].zoom, 5, 1e-3);
    EXPECT_FALSE(lead.only().hasLeadIn());
}

TEST(AddCameraKeyframe, FoldsTheStaticCameraAndResetsIt) {
    Rig r;
    r.at(2);
    ostrel::Style s = r.m().style();
    s.cameraYawDeg = 10;
    s.cameraDistance = 2;
    s.cameraPanX = 0.1f;
    s.cameraLens = 0.1f;  // counts as 0.3
    r.m().setStyle(s);
    r.posing().addCameraKeyframe();
    const auto& k = r.only().keys[1];
    EXPECT_FLOAT_EQ(k.yaw, 10);
    EXPECT_FLOAT_EQ(k.zoom, 0.5f);
    EXPECT_FLOAT_EQ(k.panX, 0.1f);
    EXPECT_FLOAT_EQ(k.lens, 15);
    const auto& c = r.m().style();
    EXPECT_EQ(std::make_tuple(c.cameraYawDeg, c.cameraPitchDeg, c.cameraPanX, c.cameraPanY, c.cameraDistance,
                              c.cameraLens),
              std::make_tuple(0.f, 0.f, 0.f, 0.f, 1.f, 1.f));
}

TEST(AddCameraKeyframe, ShowsTheOutputTimeAndRefusesALockedLane) {
    Rig r;
    r.preview->trimStartValue = 3;  // shown times count from the trim start
    r.preview->cardTimingValue.intro = 1.5;
    r.at(2);
    r.posing().addCameraKeyframe();
    EXPECT_NE(r.notice().find("Camera keyframe at 0:03.00."), std::string::npos) << r.notice();

    Rig locked;
    locked.m().setLockedLanes({ostrel::TrackLane::camera});
    locked.at(2);
    locked.posing().addCameraKeyframe();
    EXPECT_TRUE(locked.m().shots().empty());
    EXPECT_NE(locked.notice().find("is locked"), std::string::npos);
}

TEST(SceneCameraMove, OnlyKeyframedCameraMovesWithKeysCount) {
    Rig r;
    auto device = ostrel::CameraShot::deviceMove(0, 4);
    auto zoom = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 0, 4);
    auto empty = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 0, 4);
    empty.keys.clear();
    auto held = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 1, 1);
    held.hold = true;
    auto later = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 6, 2);
    r.m().setShots({device, zoom, empty, held, later});
    EXPECT_EQ(r.posing().sceneCameraMoveIndex(2.01), 3u);  // within 20 ms of its end
    EXPECT_EQ(r.posing().sceneCameraMoveIndex(4), 3u);     // held after it ended
    EXPECT_EQ(r.posing().sceneCameraMoveIndex(0.5), std::nullopt);
    EXPECT_EQ(r.posing().sceneCameraMoveIndex(7), 4u);

    r.at(7);
    EXPECT_EQ(r.posing().sceneCameraMove()->id, later.id);
    r.preview->playing = true;
    EXPECT_EQ(r.posing().keyedCameraAtPlayhead(), (KeyedCamera{0, 0, 1, 0, 0, 50}));
}

TEST(EditSceneCameraKeyframes, SelectsTheNearestKeyframeAndSeeksToIt) {
    Rig r;
    auto s = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 1, 4);  // keys at 1 s and 5 s
    r.m().setShots({s});
    r.preview->trimStartValue = 2;
    r.at(3);  // midway: the later one
    r.posing().editSceneCameraKeyframes();
    EXPECT_EQ(r.m().window().mode(), AppMode::edit);
    EXPECT_EQ(r.m().selection(), Selection::shot(s.id));
    EXPECT_EQ(r.m().window().selectedKeyframe(), s.keys[1].id);
    EXPECT_EQ(r.preview->seeks.back(), 7);

    const size_t seeks = r.preview->seeks.size();
    r.at(5.02);
    r.posing().editSceneCameraKeyframes();
    EXPECT_EQ(r.preview->seeks.size(), seeks);
}

TEST(EditMotionAsKeyframes, BakesAtMost60sThenTheMoveAloneMoves) {
    Rig r;
    r.m().setMotion(ostrel::MotionPreset::static_);
    r.posing().editMotionAsKeyframes();
    EXPECT_EQ(r.beeper.beeps, 1);
    EXPECT_TRUE(r.preview->bakesAsked.empty());

    r.m().setMotion(ostrel::MotionPreset::tiltSlide);
    r.preview->trimStartValue = 5;
    r.preview->trimEndValue = 95;
    r.posing().editMotionAsKeyframes();  // the preview bakes nothing
    EXPECT_EQ(r.beeper.beeps, 2);
    EXPECT_TRUE(r.m().shots().empty());

    r.preview->bakes[60] = ostrel::CameraShot::deviceMove(0, 60);
    r.posing().editMotionAsKeyframes();
    EXPECT_EQ(r.preview->bakesAsked, std::vector<double>({60, 60}));
    ASSERT_EQ(r.m().shots().size(), 1u);
    EXPECT_EQ(r.m().motion(), ostrel::MotionPreset::static_);
    EXPECT_EQ(r.m().window().mode(), AppMode::edit);
    EXPECT_EQ(r.m().selection(), Selection::shot(r.m().shots()[0].id));
}

TEST(PosingCamera, TheSelectedKeyframedShotAroundThePlayhead) {
    Rig r;
    auto s = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 2, 3);
    auto zoom = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 2, 3);
    r.m().setShots({s, zoom});
    r.m().select(Selection::shot(s.id));
    r.at(2 - 0.001);
    EXPECT_TRUE(r.posing().posingCamera());
    r.at(2 - 0.002);
    EXPECT_FALSE(r.posing().posingCamera());
    r.at(5.001);
    EXPECT_TRUE(r.posing().posingCamera());
    r.at(3);
    r.m().select(Selection::shot(zoom.id));
    EXPECT_FALSE(r.posing().posingCamera());
}

}  // namespace scene_posing_test
}  // namespace nimbalo

// Posing the keyframe at the playhead of a keyframed shot: the drag maths,
// the limits, the one edit path and its keyed channels, pinch, twist, the
// named nudges, the gizmo's moves and the hint.
#include <gtest/gtest.h>

#include "FakePosingPoints.h"
#include "NimbaloApp/posing/CameraPosing.h"
#include "PosingRig.h"

namespace nimbalo {
namespace camera_posing_test {

using Key = ostrel::CameraKeyframe;

struct Rig {
    test::PosingRig posing;
    fakes::FakePosingPoints points;
    CameraPosing camera{posing.m(), posing.seams(), points};

    // A keyframed shot from `start`, `duration` long, keys at `ats`, selected.
    ostrel::CameraShot& shot(bool device, double start, double duration, std::vector<double> ats) {
        ostrel::CameraShot s = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, start, duration);
        s.target = device ? ostrel::ShotTarget::device : ostrel::ShotTarget::camera;
        s.keys.clear();
        for (double at : ats) {
            Key k = Key::make(at);
            k.keyed = ostrel::CameraChannels::all;
            s.keys.push_back(k);
        }
        posing.m().setShots({s});
        posing.m().select(Selection::shot(s.id));
        return const_cast<ostrel::CameraShot&>(posing.m().shots()[0]);
    }
    void at(double t) { posing.rig.preview->timeValue = posing.rig.preview->trimStartValue + t; }
    const ostrel::CameraShot& stored() { return posing.m().shots()[0]; }
};

TEST(CameraPosingDragged, TurnsPansAndRollsByTheShotsKind) {
    const Key k = Key::make(0);
    EXPECT_EQ(CameraPosing::dragged(k, 1, 0, 16 / 9.f, false, false, false, 0.7f).yaw, -120);
    EXPECT_EQ(CameraPosing::dragged(k, 1, 0, 16 / 9.f, false, false, true, 0.7f).yaw, 120);
    EXPECT_EQ(CameraPosing::dragged(k, 0, 1 / 3.f, 1, false, false, true, 0.7f).pitch, 30);

    // Turned values land on half degrees, halves away from zero.
    struct Case {
        float computed, stored;
    };
    for (const Case c : {Case{10.2f, 10.0f}, Case{10.3f, 10.5f}, Case{-10.25f, -10.5f}}) {
        EXPECT_EQ(CameraPosing::dragged(k, c.computed / 120, 0, 1, false, false, true, 0.7f).yaw, c.stored)
            << c.computed;
    }

    Key zoomed = k;
    zoomed.zoom = 2;
    EXPECT_FLOAT_EQ(CameraPosing::dragged(zoomed, 0, 0.5f, 1, true, false, false, 0.7f).panY, -0.25f);
    EXPECT_FLOAT_EQ(CameraPosing::dragged(k, 0, 0.35f, 1, true, false, true, 0.7f).panY, 0.5f);
    EXPECT_FLOAT_EQ(CameraPosing::dragged(k, 0.5f, 0, 1, true, false, true, 0.01f).panX, 10);  // unit at least 0.05
    // Rolling wins over panning, and only roll changes.
    const Key rolled = CameraPosing::dragged(k, 0.25f, 0.5f, 1, true, true, true, 0.7f);
    EXPECT_EQ(rolled.roll, 30);
    EXPECT_EQ(rolled.pitch, 0);
    EXPECT_EQ(rolled.panX, 0);
}

TEST(CameraPosingClamped, EachKindHasItsLimits) {
    Key wild = Key::make(0);
    wild.yaw = 500;
    wild.pitch = -100;
    wild.roll = 100;
    wild.zoom = 9;
    wild.panX = -3;
    wild.panY = 3;
    wild.lens = 500;
    const Key camera = CameraPosing::clamped(wild, false);
    EXPECT_EQ(std::vector<float>({camera.yaw, camera.pitch, camera.roll, camera.zoom, camera.panX, camera.panY}),
              std::vector<float>({360, -85, 30, 4, -0.5f, 0.5f}));
    const Key device = CameraPosing::clamped(wild, true);
    EXPECT_EQ(std::vector<float>({device.yaw, device.pitch, device.roll, device.zoom, device.panX, device.panY}),
              std::vector<float>({180, -90, 100, 2.5f, -1.5f, 1}));
    EXPECT_EQ(device.lens, 500);
}

TEST(CameraPosingEdit, AddsAKeyframeAtThePlayheadKeyingOnlyWhatMoved) {
    Rig r;
    r.shot(false, 1, 4, {0, 1});
    r.at(3);  // halfway, no keyframe within a frame
    r.camera.drag({200, 0}, {800, 450});
    const auto& s = r.stored();
    ASSERT_EQ(s.keys.size(), 3u);
    const Key& added = s.keys[2];
    EXPECT_DOUBLE_EQ(added.at, 0.5);
    EXPECT_EQ(added.yaw, -30);
    EXPECT_EQ(added.keyed, ostrel::CameraChannels::bit(ostrel::CameraChannel::yaw));
    EXPECT_EQ(r.posing.m().window().selectedKeyframe(), added.id);
    EXPECT_EQ(r.posing.pauses(), 1);
    EXPECT_TRUE(r.posing.m().window().canvasDragging());

    // Back to the start value: the bit stays.
    r.camera.drag({0, 0}, {800, 450});
    EXPECT_EQ(r.stored().keys[2].yaw, 0);
    EXPECT_EQ(r.stored().keys[2].keyed, ostrel::CameraChannels::bit(ostrel::CameraChannel::yaw));
    EXPECT_EQ(r.posing.pauses(), 1);  // once per gesture
    r.camera.dragEnded();
    EXPECT_FALSE(r.camera.start());
    EXPECT_FALSE(r.posing.m().window().canvasDragging());
}

TEST(CameraPosingEdit, ModifiersAreReadOnceAtTheFirstEdit) {
    Rig r;
    r.points.main = fakes::FakePosingPoints::upright(QRectF(0.4, 0.1, 0.2, 0.8));  // 0.8 of the height tall
    r.shot(true, 0, 4, {0.5});
    r.at(2);
    r.posing.keys.held.option = true;
    r.posing.keys.held.shift = true;  // with Option, Shift does not roll: the drag moves
    r.camera.drag({0, 45}, {800, 450});
    EXPECT_FLOAT_EQ(r.camera.moveUnit(), 0.8f);
    EXPECT_FLOAT_EQ(r.stored().keys[0].panY, 0.1f / 0.8f);
    r.posing.keys.held.option = false;
    r.camera.drag({0, 90}, {800, 450});
    EXPECT_FLOAT_EQ(r.stored().keys[0].panY, 0.2f / 0.8f);
    EXPECT_EQ(r.stored().keys[0].yaw, 0);
    r.camera.dragEnded();

    // Without a screen to measure, the unit is 0.7.
    r.points.main.clear();
    r.camera.drag({0, 45}, {800, 450});
    EXPECT_FLOAT_EQ(r.camera.moveUnit(), 0.7f);
}

TEST(CameraPosingEdit, PinchTwistAndNudges) {
    Rig r;
    auto& s = r.shot(false, 0, 4, {0.5});
    (void)s;
    r.at(2);
    ostrel::CameraShot zoomed = r.stored();
    zoomed.keys[0].zoom = 1.2f;
    r.posing.m().setShots({zoomed});
    r.camera.magnify(1.5f);
    EXPECT_FLOAT_EQ(r.stored().keys[0].zoom, 1.8f);
    r.camera.magnify(5);
    EXPECT_FLOAT_EQ(r.stored().keys[0].zoom, 4);  // a camera shot's cap
    r.camera.pinchEnded();
    EXPECT_FALSE(r.camera.start());
    r.camera.twist(20);  // a camera shot does not roll
    EXPECT_EQ(r.stored().keys[0].roll, 0);

    ostrel::CameraShot one = r.stored();
    one.keys[0].zoom = 1;
    r.posing.m().setShots({one});
    r.camera.nudge(CameraPosing::Nudge::zoomIn);
    EXPECT_FLOAT_EQ(r.stored().keys[0].zoom, 1.1f);
    r.camera.nudge(CameraPosing::Nudge::zoomIn);
    EXPECT_NEAR(r.stored().keys[0].zoom, 1.21f, 1e-5);
    r.camera.nudge(CameraPosing::Nudge::turnLeft);
    EXPECT_EQ(r.stored().keys[0].yaw, -5);

    Rig d;
    d.shot(true, 0, 4, {0.5});
    d.at(2);
    d.camera.magnify(3);
    EXPECT_FLOAT_EQ(d.stored().keys[0].zoom, 2.5f);  // a device shot's cap
    d.camera.twist(10.3f);
    EXPECT_EQ(d.stored().keys[0].roll, 10.5f);
}

TEST(CameraPosingEdit, AStepDuringADragKeepsTheDragsStart) {
    // A pinch, twist or nudge in the middle of a drag is a gesture of its
    // own: the drag still measures from where it began, once, and keeps the
    // step's change.
    Rig r;
    r.shot(true, 0, 4, {0.5});
    r.at(2);
    r.camera.drag({200, 0}, {800, 450});  // yaw +30
    r.camera.magnify(1.5f);
    r.camera.pinchEnded();
    r.camera.twist(10);
    r.camera.nudge(CameraPosing::Nudge::tiltUp);
    ASSERT_TRUE(r.camera.start());
    r.camera.drag({400, 0}, {800, 450});
    const Key& k = r.stored().keys[0];
    EXPECT_EQ(k.yaw, 60);
    EXPECT_EQ(k.pitch, 0);  // the drag's own group, from its start
    EXPECT_FLOAT_EQ(k.zoom, 1.5f);
    EXPECT_EQ(k.roll, 10);
    r.camera.dragEnded();
    EXPECT_FALSE(r.camera.start());
}

TEST(CameraPosingEdit, NothingSelectedChangesNothingButTheDragFlag) {
    Rig r;
    r.shot(false, 0, 4, {0.5});
    r.posing.m().select(std::nullopt);
    const auto before = r.posing.m().shots();
    r.camera.drag({100, 0}, {800, 450});
    EXPECT_TRUE(r.posing.m().window().canvasDragging());
    r.camera.magnify(2);
    r.camera.nudge(CameraPosing::Nudge::tiltUp);
    EXPECT_EQ(r.posing.m().shots(), before);
    EXPECT_EQ(r.camera.hint(), "Drag to pose the camera \u00b7 Alt-drag to look across \u00b7 pinch to zoom");
}

TEST(CameraPosingHint, NumbersKeyframesByTime) {
    Rig r;
    r.shot(true, 0, 10, {0.8, 0.2});
    r.at(8);
    EXPECT_EQ(r.camera.hint(), "Keyframe 2 \u00b7 drag to turn \u00b7 rings turn it \u00b7 arrows move it \u00b7 "
                               "pinch to scale");
    r.at(5);
    EXPECT_EQ(r.camera.hint(), "Drag to pose the device \u00b7 rings turn it \u00b7 arrows move it \u00b7 pinch to scale");
}

TEST(CameraPosingGizmo, MovesFromTheStartKeyframeAndEndsTheGesture) {
    Rig r;
    r.shot(true, 0, 4, {0.5});
    r.at(2);
    GizmoEdits e = r.camera.gizmoEdits([] { return QSizeF(800, 450); });
    e.began();
    EXPECT_TRUE(r.posing.m().window().canvasDragging());
    e.moved({80, 0});
    e.moved({160, 0});  // the whole translation, not a step
    EXPECT_FLOAT_EQ(r.stored().keys[0].panX, 0.2f * (800.f / 450) / 0.7f);
    e.changed(GizmoRuvi{10, 20, 30});
    EXPECT_EQ(r.stored().keys[0].roll, 30);
    e.ended();
    EXPECT_FALSE(r.posing.m().window().canvasDragging());
    EXPECT_FALSE(r.camera.start());
}

}  // namespace camera_posing_test
}  // namespace nimbalo

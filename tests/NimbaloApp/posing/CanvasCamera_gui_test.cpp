// The camera's layer over a fake mapping of the device screen: the layer
// switch, drags and pinches that pose the keyframe at the playhead, the
// path's markers taking their own clicks, the named actions, and the look.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "../WidgetApp.h"
#include "FakePosingPoints.h"
#include "NimbaloApp/posing/widgets/CanvasCamera.h"
#include "NimbaloApp/posing/widgets/CanvasDevice.h"
#include "NimbaloApp/posing/widgets/DevicePath.h"
#include "NimbaloApp/posing/widgets/PosingLayer.h"
#include "PosingRig.h"
#include "support/FakeCursorStack.h"
#include "support/Shots.h"

namespace nimbalo {
namespace canvas_camera_gui_test {

using test::PosingRig;

// The deepest widget under `at`, as the editing overlay finds it.
QWidget* under(QWidget& layer, QPointF at) {
    QWidget* to = layer.childAt(at.toPoint());
    return to ? to : &layer;
}

// Sends to `to` (what it ignores goes on to its parents), `at` in the layer's points.
void send(QWidget& layer, QWidget* to, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    const QPointF local = to->mapFrom(&layer, at);
    QMouseEvent e(type, local, to->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &e);
}

void mouse(QWidget& layer, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    send(layer, under(layer, at), type, at, buttons);
}

// The widget pressed keeps the pointer until the release, even off the canvas.
void drag(QWidget& layer, QPointF from, std::initializer_list<QPointF> steps) {
    QWidget* grab = under(layer, from);
    send(layer, grab, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (const QPointF& s : steps) send(layer, grab, QEvent::MouseMove, from + s, Qt::LeftButton);
    send(layer, grab, QEvent::MouseButtonRelease, from + *(std::end(steps) - 1), Qt::NoButton);
}

struct WidgetsFirst {
    WidgetsFirst() { ensureWidgetApplication(); }
};

struct CameraRig {
    WidgetsFirst app;
    PosingRig posing;
    fakes::FakePosingPoints points;
    fakes::FakeCursorStack cursors;
    QWidget stage;
    PosingLayer* layer = nullptr;

    CameraRig() {
        // The screen's centre swings across the frame over a 4 s move; at 2 s it stands at (0.5, 0.35).
        points.path = [](double t) {
            return std::optional<QPointF>(QPointF(0.25 + 0.125 * t, 0.5 - 0.15 * std::sin(M_PI * t / 4)));
        };
        points.main = fakes::FakePosingPoints::upright(QRectF(0.45, 0.1, 0.1, 0.5));
        stage.resize(800, 450);
        stage.setAutoFillBackground(true);
        QPalette dark = stage.palette();
        dark.setColor(QPalette::Window, QColor(40, 44, 52));
        stage.setPalette(dark);
        auto* box = new QVBoxLayout(&stage);
        box->setContentsMargins(0, 0, 0, 0);
        layer = new PosingLayer(posing.m(), points, posing.seams(), &cursors);
        box->addWidget(layer);
        stage.show();
    }
    CanvasCamera& camera() { return *layer->camera(); }
    AppModel& m() { return posing.m(); }
    // A keyframed shot of the main device (or the camera), keys at `ats`, selected.
    const ostrel::CameraShot& shot(bool device, double start, double duration, std::vector<double> ats) {
        ostrel::CameraShot s = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, start, duration);
        s.target = device ? ostrel::ShotTarget::device : ostrel::ShotTarget::camera;
        s.keys.clear();
        for (double at : ats) {
            ostrel::CameraKeyframe k = ostrel::CameraKeyframe::make(at);
            k.keyed = ostrel::CameraChannels::all;
            s.keys.push_back(k);
        }
        m().setShots({s});
        m().select(Selection::shot(s.id));
        return m().shots()[0];
    }
    void at(double t) {
        posing.rig.preview->timeValue = posing.rig.preview->trimStartValue + t;
        layer->refresh();
    }
    const ostrel::CameraShot& stored() { return m().shots()[0]; }
};

QAccessibleInterface* element(QWidget& layer, const QString& name) {
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&layer);
    if (!root) return nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* c = root->child(i); c && c->text(QAccessible::Name) == name) return c;
    return nullptr;
}

TEST(CanvasCamera, ShowsInPlaceOfTheDeviceLayerWhileTheSelectedShotIsPosed) {
    CameraRig r;
    EXPECT_TRUE(r.layer->device()->isVisible());
    EXPECT_FALSE(r.camera().isVisible());
    r.shot(false, 1, 2, {0, 1});
    r.at(1 - 0.001);
    EXPECT_TRUE(r.camera().isVisible());
    EXPECT_FALSE(r.layer->device()->isVisible());
    EXPECT_FALSE(r.camera().path()->isVisible());  // a camera shot has no device path
    r.at(1 - 0.002);
    EXPECT_FALSE(r.camera().isVisible());
    EXPECT_TRUE(r.layer->device()->isVisible());
}

TEST(CanvasCamera, DragsTurnTheKeyframeAtThePlayheadAndPinchesZoomIt) {
    CameraRig r;
    r.shot(false, 0, 4, {0, 1});
    r.at(2);
    drag(*r.layer, {100, 200}, {{1, 0}, {3, 0}, {800, 150}});  // the whole width, a third of the height
    ASSERT_EQ(r.stored().keys.size(), 3u);  // one added at the playhead
    const auto& added = r.stored().keys[2];
    EXPECT_DOUBLE_EQ(added.at, 0.5);
    EXPECT_EQ(added.yaw, -120);
    EXPECT_EQ(added.pitch, 30);
    EXPECT_EQ(r.m().window().selectedKeyframe(), added.id);
    EXPECT_FALSE(r.m().window().canvasDragging());
    EXPECT_GE(r.posing.pauses(), 1);

    // Ctrl + wheel: one short pinch per notch.
    QWheelEvent wheel(QPointF(400, 200), r.layer->mapToGlobal(QPointF(400, 200)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&r.camera(), &wheel);
    EXPECT_FLOAT_EQ(r.stored().keys[2].zoom, std::round(std::pow(1.002f, 120.f) * 100) / 100);
    EXPECT_EQ(r.camera().posing().start(), std::nullopt);
}

TEST(CanvasCamera, APathMarkerTakesItsClickAndPassesTheRestToTheSurface) {
    CameraRig r;
    r.posing.rig.preview->trimStartValue = 3;
    r.points.path = [](double t) { return std::optional<QPointF>(QPointF(0.1 + 0.15 * t, 0.5)); };
    const auto& s = r.shot(true, 1, 4, {0, 0.5, 1});
    const ostrel::Uuid second = s.keys[1].id;
    const auto before = s.keys;
    r.at(1);  // on the first keyframe
    ASSERT_TRUE(r.camera().path()->isVisible());
    // The second keyframe stands at 3 s: x 0.55 of 800.
    const QPointF marker(440, 225);
    mouse(*r.layer, QEvent::MouseButtonPress, marker, Qt::LeftButton);
    mouse(*r.layer, QEvent::MouseButtonRelease, marker, Qt::NoButton);
    EXPECT_EQ(r.m().window().selectedKeyframe(), second);
    EXPECT_EQ(r.posing.rig.preview->seeks, std::vector<double>{6});
    EXPECT_EQ(r.posing.pauses(), 1);
    EXPECT_EQ(r.stored().keys, before);  // a click poses nothing

    // On the path but off the markers a drag turns the device.
    r.at(3);
    drag(*r.layer, {520, 225}, {{3, 0}, {200, 0}});
    EXPECT_EQ(r.stored().keys[1].yaw, 30);
    EXPECT_EQ(r.stored().keys.size(), 3u);
}

TEST(CanvasCamera, NamedActionsNudgeThePoseUnrounded) {
    CameraRig r;
    r.shot(false, 0, 4, {0, 1});
    r.at(0);
    QAccessibleInterface* surface = element(r.camera(), "Camera");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->text(QAccessible::Description), "Use the actions to pose the camera at the playhead");
    EXPECT_EQ(surface->actionInterface()->actionNames(),
              QStringList({"Turn Left", "Turn Right", "Tilt Up", "Tilt Down", "Zoom In", "Zoom Out"}));
    surface->actionInterface()->doAction("Zoom In");
    EXPECT_FLOAT_EQ(r.stored().keys[0].zoom, 1.1f);
    surface->actionInterface()->doAction("Zoom In");
    EXPECT_NEAR(r.stored().keys[0].zoom, 1.21f, 1e-5);
    EXPECT_EQ(element(r.camera(), "Device handles"), nullptr);  // no gizmo on a camera shot
}

TEST(CanvasCamera, PosesADeviceMoveWithGizmoPathAndHint) {
    CameraRig r;
    const auto& s = r.shot(true, 0, 4, {0, 0.5, 1});
    r.m().window().setSelectedKeyframe(s.keys[1].id);
    r.at(2);
    CanvasCamera& camera = r.camera();
    ASSERT_TRUE(camera.isVisible());
    EXPECT_TRUE(camera.gizmoVisible());
    EXPECT_EQ(camera.posing().hint(),
              "Keyframe 2 \u00b7 drag to turn \u00b7 rings turn it \u00b7 arrows move it \u00b7 pinch to scale");
    const auto plan = camera.path()->plan();
    ASSERT_EQ(plan.markers.size(), 3u);
    EXPECT_TRUE(plan.markers[1].selected);
    EXPECT_NE(element(camera, "Keyframe 3"), nullptr);
    EXPECT_NE(element(camera, "Device handles"), nullptr);

    const auto file = saveShot(r.stage, "posing-keyframe.png");
    ASSERT_FALSE(file.empty());
    const QImage picture = r.stage.grab().toImage();
    // The selected marker in the accent colour, the others white.
    const QColor accent = QGuiApplication::palette().color(QPalette::Highlight);
    const QColor second = picture.pixelColor(plan.markers[1].at.toPoint());
    EXPECT_NEAR(second.red(), accent.red(), 12);
    EXPECT_NEAR(second.blue(), accent.blue(), 12);
    EXPECT_EQ(picture.pixelColor(plan.markers[0].at.toPoint()), QColor(Qt::white));

    // A locked video lane takes the gizmo away, not the posing.
    r.m().setLockedLanes({ostrel::TrackLane::video});
    EXPECT_FALSE(camera.gizmoVisible());
}

}  // namespace canvas_camera_gui_test
}  // namespace nimbalo

// The posing layer over a fake mapping of the device screens: a drag of the
// main device snapped to the centre beside a selected extra device, the orbit
// on the empty canvas, the cursor over the outline and the locked video lane.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "../WidgetApp.h"
#include "NimbaloApp/posing/widgets/CanvasDevice.h"
#include "PosingRig.h"
#include "support/FakeCursorStack.h"
#include "FakePosingPoints.h"
#include "support/Shots.h"

namespace nimbalo {
namespace canvas_device_gui_test {

using test::PosingRig;

void mouse(QWidget& w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, w.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

void dragFrom(QWidget& w, QPointF from, std::initializer_list<QPointF> steps, bool release = true) {
    mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (const QPointF& s : steps) mouse(w, QEvent::MouseMove, from + s, Qt::LeftButton);
    if (release) mouse(w, QEvent::MouseButtonRelease, from + *(std::end(steps) - 1), Qt::NoButton);
}

// The application comes before any widget of the rig.
struct WidgetsFirst {
    WidgetsFirst() { ensureWidgetApplication(); }
};

struct LayerRig {
    WidgetsFirst app;
    PosingRig posing;
    fakes::FakePosingPoints points;
    fakes::FakeCursorStack cursors;
    QWidget stage;
    CanvasDevice* layer = nullptr;
    ostrel::Uuid ipad;

    explicit LayerRig(bool withExtra) {
        points.main = fakes::FakePosingPoints::upright(QRectF(0.4, 0.2, 0.2, 0.6));
        if (withExtra) {
            ipad = posing.addDevice("iPad", 0.9f);
            points.extra[ipad] = fakes::FakePosingPoints::upright(QRectF(0.72, 0.3, 0.16, 0.45));
        }
        stage.resize(800, 450);
        stage.setAutoFillBackground(true);
        QPalette dark = stage.palette();
        dark.setColor(QPalette::Window, QColor(40, 44, 52));
        stage.setPalette(dark);
        auto* box = new QVBoxLayout(&stage);
        box->setContentsMargins(0, 0, 0, 0);
        layer = new CanvasDevice(posing.m(), points, posing.seams(), &cursors);
        box->addWidget(layer);
        stage.show();
        layer->refresh();
    }
};

TEST(CanvasDevice, DragsTheMainDeviceOntoTheCentreBesideASelectedExtraDevice) {
    LayerRig r(true);
    r.posing.m().select(Selection::deviceTrack(r.ipad));
    ostrel::PrimaryPlacement p;
    p.posX = 0.01f;
    p.posY = 0.5f;
    r.posing.m().setPrimaryPlacement(p);
    // Below the gizmo, inside the screen's outline: a move, not a turn.
    dragFrom(*r.layer, {400, 340}, {{2, 0}, {4, 1}}, false);
    EXPECT_EQ(r.posing.m().primaryPlacement().posX, 0);
    EXPECT_EQ(r.layer->device().guideX(QSizeF(800, 450)), 400);
    EXPECT_EQ(r.posing.haptics.ticks, 1);
    EXPECT_TRUE(r.layer->device().gizmoVisible());
    EXPECT_TRUE(r.posing.m().window().canvasDragging());

    const auto shot = saveShot(r.stage, "posing-gizmo.png");
    ASSERT_FALSE(shot.empty());
    const QImage picture = r.stage.grab().toImage();
    const QColor guide = picture.pixelColor(400, 10);
    EXPECT_GT(guide.blue(), 200);
    EXPECT_LT(guide.red(), 60);
    const QColor roll = picture.pixelColor(400, 225 + 76);  // the roll ring under the centre
    EXPECT_GT(roll.blue(), 180);
    EXPECT_GT(roll.blue(), roll.red() + 60);

    mouse(*r.layer, QEvent::MouseButtonRelease, {404, 341}, Qt::NoButton);
    EXPECT_FALSE(r.posing.m().window().canvasDragging());
    EXPECT_FALSE(r.layer->device().drag());
    EXPECT_EQ(r.posing.checkpoints, 1);
}

TEST(CanvasDevice, TheOutlineIsAskedForOncePerPoseNotOnEveryPaint) {
    {
        // One device, not hovered: its outline is not drawn, so paints do not ask.
        LayerRig r(false);
        ASSERT_EQ(r.layer->device().outlineLook().opacity, 0);
        r.points.mainAsks = 0;
        r.layer->repaint();
        r.layer->repaint();
        EXPECT_EQ(r.points.mainAsks, 0);
    }
    // Beside an extra device with nothing selected the outline is always drawn.
    LayerRig r(true);
    ASSERT_GT(r.layer->device().outlineLook().opacity, 0);
    ASSERT_FALSE(r.layer->device().gizmoVisible());
    r.layer->repaint();
    r.points.mainAsks = 0;
    for (int i = 0; i < 3; ++i) r.layer->repaint();
    EXPECT_EQ(r.points.mainAsks, 0) << "kept while the pose stays";
    r.layer->refresh();
    r.layer->repaint();
    r.layer->repaint();
    EXPECT_EQ(r.points.mainAsks, 4) << "the four corners once for the new pose";
    saveShot(r.stage, "canvas-device-outline-kept.png");
}

TEST(CanvasDevice, DragsTheEmptyCanvasToOrbitAndAnExtraDeviceToMoveIt) {
    LayerRig r(true);
    dragFrom(*r.layer, {100, 400}, {{1, 0}, {-400, 0}});  // half the width to the left
    EXPECT_EQ(r.posing.m().style().cameraYawDeg, 90);
    EXPECT_FALSE(r.posing.m().window().canvasDragging());

    dragFrom(*r.layer, {640, 200}, {{10, 0}, {-200, 0}});  // a quarter of the width
    EXPECT_FLOAT_EQ(r.posing.track(r.ipad).posX, 0.5f);
    EXPECT_EQ(r.posing.m().selection(), Selection::deviceTrack(r.ipad));
}

TEST(CanvasDevice, HoverPushesTheOpenHandAndALockedLaneTakesThePointer) {
    LayerRig r(false);
    mouse(*r.layer, QEvent::MouseMove, {400, 340}, Qt::NoButton);
    EXPECT_TRUE(r.layer->device().hovering());
    EXPECT_EQ(r.cursors.stack, std::vector<Qt::CursorShape>{Qt::OpenHandCursor});
    r.layer->hide();  // going away under the pointer pops it
    EXPECT_TRUE(r.cursors.stack.empty());
    EXPECT_EQ(r.cursors.underflows, 0);

    r.posing.m().setLockedLanes({ostrel::TrackLane::video});
    r.layer->refresh();
    EXPECT_TRUE(r.layer->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(r.layer->device().gizmoVisible());
}

QAccessibleInterface* element(CanvasDevice& layer, const QString& name) {
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&layer);
    if (!root) return nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* c = root->child(i); c && c->text(QAccessible::Name) == name) return c;
    return nullptr;
}

TEST(CanvasDevice, NamedActionsMoveTurnAndSelect) {
    LayerRig r(false);
    r.posing.setStyle([](ostrel::Style& s) {
        s.deviceX = 0.49f;
        s.devicePitchDeg = 90;
    });
    QAccessibleInterface* device = element(*r.layer, "Device");
    ASSERT_NE(device, nullptr);
    ASSERT_NE(device->actionInterface(), nullptr);
    EXPECT_EQ(device->actionInterface()->actionNames(),
              QStringList({"Move Left", "Move Right", "Move Up", "Move Down"}));
    device->actionInterface()->doAction("Move Right");
    EXPECT_EQ(r.posing.m().style().deviceX, 0.5f);
    EXPECT_EQ(r.posing.checkpoints, 0);  // a nudge records no step of its own

    QAccessibleInterface* handles = element(*r.layer, "Device handles");
    ASSERT_NE(handles, nullptr);
    EXPECT_EQ(handles->actionInterface()->actionNames(),
              QStringList({"Turn Left", "Turn Right", "Tilt Up", "Tilt Down", "Roll Left", "Roll Right"}));
    handles->actionInterface()->doAction("Tilt Up");  // held at 90, still one edit
    EXPECT_EQ(r.posing.m().style().devicePitchDeg, 90);
    EXPECT_EQ(r.posing.checkpoints, 1);
    handles->actionInterface()->doAction("Roll Left");
    EXPECT_EQ(r.posing.m().style().deviceRollDeg, -5);
    EXPECT_FALSE(r.posing.m().window().canvasDragging());

    LayerRig multi(true);
    EXPECT_NE(element(*multi.layer, "Device 1"), nullptr);
    QAccessibleInterface* ipad = element(*multi.layer, "Device 2");
    ASSERT_NE(ipad, nullptr);
    EXPECT_EQ(ipad->role(), QAccessible::Button);
    ipad->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(multi.posing.m().selection(), Selection::deviceTrack(multi.ipad));

    multi.posing.m().setLockedLanes({ostrel::TrackLane::video});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(multi.layer)->childCount(), 0);
}

TEST(CanvasDevice, ALinkedTrackLabelMakesRoomForTheLinkSymbol) {
    // The selected label's capsule, measured along a row above its text.
    const auto capsuleWidth = [](bool linked) {
        LayerRig r(true);
        r.posing.m().updateExtraTracks([&](auto& tracks) { tracks[0].linked = linked; });
        r.posing.m().select(Selection::deviceTrack(r.ipad));
        r.layer->refresh();
        const QImage picture = r.stage.grab().toImage();
        const auto corners = ExtraDevicePosing::outline(r.points, r.ipad, QSizeF(800, 450));
        const QPointF c = ExtraDevicePosing::labelCentre(*corners, QSizeF(800, 450));
        int accent = 0;
        for (int x = int(c.x()) - 120; x < int(c.x()) + 120; ++x) {
            const QColor px = picture.pixelColor(x, int(c.y()) - 8);
            if (px.blue() > 200 && px.red() < 80) ++accent;
        }
        return accent;
    };
    const int unlinked = capsuleWidth(false);
    EXPECT_GT(unlinked, 60);
    EXPECT_NEAR(capsuleWidth(true) - unlinked, 13, 2);
}

}  // namespace canvas_device_gui_test
}  // namespace nimbalo

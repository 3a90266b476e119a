// The canvas as the shell composes it, with the posing layer under the
// editing overlay: the pointer the overlay has no use for poses the scene,
// while a title under the pointer keeps its drag.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "../WidgetApp.h"
#include "../canvas/CanvasRig.h"
#include "../posing/FakePosingPoints.h"
#include "NimbaloApp/canvas/widgets/CanvasView.h"
#include "NimbaloApp/canvas/widgets/EditingOverlay.h"
#include "NimbaloApp/posing/widgets/CanvasDevice.h"
#include "NimbaloApp/posing/widgets/PosingLayer.h"
#include "support/FakeCursorStack.h"
#include "support/FakeModifiers.h"

namespace nimbalo {
namespace canvas_posing_gui_test {

struct PosingCanvas : test::CanvasRig {
    fakes::FakePosingPoints screens;
    fakes::FakeModifiers keys;
    fakes::FakeCursorStack cursors;
    std::unique_ptr<QWidget> window;
    CanvasView* canvas = nullptr;
    PosingLayer* layer = nullptr;

    PosingCanvas() {
        ensureWidgetApplication();
        screens.main = fakes::FakePosingPoints::upright(QRectF(0.4, 0.2, 0.2, 0.6));
        window = std::make_unique<QWidget>();
        auto* box = new QVBoxLayout(window.get());
        box->setContentsMargins(0, 0, 0, 0);
        CanvasParts parts;
        parts.points = &points;
        parts.cursors = &cursors;
        parts.haptics = &haptics;
        parts.measure = &measure;
        parts.posing = [this](QWidget* parent) -> QWidget* {
            layer = new PosingLayer(m(), screens, PosingSeams{&keys, &haptics, {}}, &cursors, parent);
            return layer;
        };
        canvas = new CanvasView(f(), parts, false);
        box->addWidget(canvas);
        window->resize(800, 560);
        window->show();
        QApplication::setActiveWindow(window.get());
        canvas->refresh();
    }

    EditingOverlay* overlay() const { return canvas->editingOverlay(); }
    QPointF at(double u, double v) const { return {u * overlay()->width(), v * overlay()->height()}; }
    void mouse(QEvent::Type type, QPointF p, Qt::MouseButtons held) {
        QMouseEvent e(type, p, overlay()->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
        QApplication::sendEvent(overlay(), &e);
    }
    void drag(QPointF from, QPointF by) {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, from + by / 2, Qt::LeftButton);
        mouse(QEvent::MouseMove, from + by, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    }
};

TEST(CanvasPosing, TheLayerLiesOverTheStageUnderTheOverlay) {
    PosingCanvas c;
    ASSERT_NE(c.layer, nullptr);
    EXPECT_EQ(c.canvas->posingLayer(), c.layer);
    EXPECT_EQ(c.layer->geometry(), c.overlay()->geometry());
    const auto& kids = c.canvas->children();
    EXPECT_LT(kids.indexOf(c.canvas->stage()), kids.indexOf(c.layer));
    EXPECT_LT(kids.indexOf(c.layer), kids.indexOf(c.overlay()));
    EXPECT_TRUE(c.layer->device()->isVisible());

    ostrel::SceneChoice scene;
    c.m().setScene(scene);  // a photographic scene has no device to pose
    EXPECT_FALSE(c.layer->device()->isVisible());
}

TEST(CanvasPosing, ADragOnTheDeviceMovesItAndOneOnATitleMovesTheTitle) {
    PosingCanvas c;
    // Low on the screen, clear of the gizmo: a quarter of the width to the right.
    c.drag(c.at(0.5, 0.75), QPointF(c.overlay()->width() * 0.25, 0));
    EXPECT_NEAR(c.m().style().deviceX, 0.25, 1e-4);
    EXPECT_FALSE(c.m().window().canvasDragging());

    // The empty canvas flies the camera: half the width to the left turns it 90°.
    c.drag(c.at(0.9, 0.5), QPointF(-c.overlay()->width() * 0.5, 0));
    EXPECT_NEAR(c.m().style().cameraYawDeg, 90, 1e-3);

    ostrel::Title title;
    title.start = 0;
    title.x = 0.5f;
    title.y = 0.5f;
    c.m().setTitles({title});
    const ostrel::Style before = c.m().style();
    c.drag(c.at(0.5, 0.5), QPointF(c.overlay()->width() * 0.1, 0));
    EXPECT_GT(c.m().titles()[0].x, 0.55f);
    EXPECT_EQ(c.m().style().deviceX, before.deviceX);
    EXPECT_EQ(c.m().style().cameraYawDeg, before.cameraYawDeg);
}

TEST(CanvasPosing, HoverReachesTheDeviceUnlessATitleIsUnderThePointer) {
    PosingCanvas c;
    CanvasDevice& device = *c.layer->device();
    c.mouse(QEvent::MouseMove, c.at(0.5, 0.75), Qt::NoButton);
    EXPECT_TRUE(device.device().hovering());
    EXPECT_TRUE(device.device().gizmoVisible());

    ostrel::Title title;
    title.start = 0;
    title.x = 0.5f;
    title.y = 0.7f;
    c.m().setTitles({title});
    c.mouse(QEvent::MouseMove, c.at(0.5, 0.7), Qt::NoButton);
    EXPECT_FALSE(device.device().hovering());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(c.overlay(), &leave);
    EXPECT_FALSE(device.device().hovering());
}

}  // namespace canvas_posing_gui_test
}  // namespace nimbalo

// Hover cursors that pop what they pushed. (The selection keys are the
// window's: shell/window_keys_gui_test.cpp.)
#include <gtest/gtest.h>

#include "CanvasGuiRig.h"
#include "NimbaloApp/canvas/widgets/EditingOverlay.h"
#include "NimbaloApp/canvas/widgets/HoverCursor.h"
#include "NimbaloApp/editing/Features.h"

namespace nimbalo {
namespace {

using test::CanvasGuiRig;

TEST(HoverCursor, PopsWhatItPushedAlsoWhenHiddenOrGone) {
    ensureWidgetApplication();
    fakes::FakeCursorStack stack;
    auto view = std::make_unique<QWidget>();
    new HoverCursor(view.get(), &stack, Qt::CrossCursor);
    view->show();
    for (int i = 0; i < 2; ++i) {
        QEvent enter(QEvent::Enter), leave(QEvent::Leave);
        QApplication::sendEvent(view.get(), &enter);
        EXPECT_EQ(stack.shown(), Qt::CrossCursor);
        QApplication::sendEvent(view.get(), &leave);
    }
    EXPECT_EQ(stack.pushes, 2);
    EXPECT_EQ(stack.pops, 2);

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(view.get(), &enter);
    view->hide();
    view->hide();
    EXPECT_EQ(stack.pops, 3);
    QApplication::sendEvent(view.get(), &enter);
    view.reset();  // removed while hovered
    EXPECT_EQ(stack.pops, 4);
    EXPECT_TRUE(stack.balanced());
}

TEST(HoverCursor, TheEditingOverlayPopsItsHandWhenHidden) {
    CanvasGuiRig rig;
    ostrel::Title title;
    title.start = 0;
    rig.m().setTitles({title});
    rig.canvas->refresh();
    auto* overlay = rig.canvas->editingOverlay();
    CanvasGuiRig::mouse(overlay, QEvent::MouseMove, CanvasGuiRig::at(overlay, title.x, title.y), Qt::NoButton);
    EXPECT_EQ(rig.cursors.shown(), Qt::OpenHandCursor);
    EXPECT_EQ(overlay->titles().hovered(), title.id);
    rig.m().window().setAddingTaps(true);  // the overlay goes
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(rig.cursors.pops, 1);
    EXPECT_TRUE(rig.cursors.balanced());
}

}  // namespace
}  // namespace nimbalo

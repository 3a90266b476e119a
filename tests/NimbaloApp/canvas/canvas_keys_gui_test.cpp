// The selection keys through the application's key monitor, and hover
// cursors that pop what they pushed.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>

#include "CanvasGuiRig.h"
#include "NimbaloApp/canvas/widgets/EditingOverlay.h"
#include "NimbaloApp/canvas/widgets/HoverCursor.h"
#include "NimbaloApp/canvas/widgets/SelectionKeysMonitor.h"
#include "NimbaloApp/editing/Features.h"

namespace nimbalo {
namespace {

using test::CanvasGuiRig;

struct KeysGuiRig : CanvasGuiRig {
    ostrel::Title title;
    QLineEdit* field = nullptr;
    KeysGuiRig() {
        field = new QLineEdit("abc", window.get());
        window->layout()->addWidget(field);
        field->show();
        m().setTitles({title});
        m().select(Selection::title(title.id));
    }
    bool titleKept() { return !m().titles().empty(); }
};

TEST(CanvasKeys, ShiftBackspaceDeletesAndCtrlBackspacePasses) {
    KeysGuiRig rig;
    ASSERT_TRUE(rig.canvas->keyMonitor()->installed());
    CanvasGuiRig::key(rig.canvas, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_TRUE(rig.titleKept());
    CanvasGuiRig::key(rig.canvas, Qt::Key_Backspace, Qt::ShiftModifier);
    EXPECT_FALSE(rig.titleKept());
    EXPECT_EQ(rig.m().selection(), std::nullopt);
}

TEST(CanvasKeys, ATextFieldKeepsDeleteForItsText) {
    KeysGuiRig rig;
    rig.field->setFocus();
    rig.field->end(false);
    ASSERT_EQ(QApplication::focusWidget(), rig.field) << QApplication::focusWidget()->objectName().toStdString()
                                                      << " " << QApplication::focusWidget()->metaObject()->className();
    CanvasGuiRig::key(rig.field, Qt::Key_Backspace);
    EXPECT_TRUE(rig.titleKept());
    EXPECT_EQ(rig.field->text(), "ab");
}

TEST(CanvasKeys, StyleModeAnotherWindowAndADialogPass) {
    {
        KeysGuiRig rig;
        rig.m().window().setMode(AppMode::style);
        CanvasGuiRig::key(rig.canvas, Qt::Key_Backspace);
        EXPECT_TRUE(rig.titleKept());
    }
    {
        KeysGuiRig rig;
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        CanvasGuiRig::key(&other, Qt::Key_Backspace);
        CanvasGuiRig::key(rig.canvas, Qt::Key_Delete);  // its window is not the active one
        EXPECT_TRUE(rig.titleKept());
    }
    {
        KeysGuiRig rig;
        QDialog sheet(rig.window.get());
        sheet.setModal(true);
        sheet.show();
        CanvasGuiRig::key(rig.canvas, Qt::Key_Backspace);
        EXPECT_TRUE(rig.titleKept());
    }
}

TEST(CanvasKeys, AClipAloneLetsDeletePassAndEscapeClearsIt) {
    CanvasGuiRig rig;
    rig.m().setSelectedClip(0);
    CanvasGuiRig::key(rig.canvas, Qt::Key_Delete);
    EXPECT_EQ(rig.m().selectedClip(), 0);
    CanvasGuiRig::key(rig.canvas, Qt::Key_Escape);
    EXPECT_EQ(rig.m().selectedClip(), std::nullopt);
}

TEST(CanvasKeys, TheMonitorComesAndGoesWithTheCanvas) {
    KeysGuiRig rig;
    rig.window->hide();
    EXPECT_FALSE(rig.canvas->keyMonitor()->installed());
    rig.window->show();
    QApplication::setActiveWindow(rig.window.get());
    EXPECT_TRUE(rig.canvas->keyMonitor()->installed());
}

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

// A project window's keys through its one application event filter: the
// selection keys of the canvas first, then the catalogue's keys, each left
// to a focused text field or control, an open menu, a modal prompt and
// another window in front.
#include <gtest/gtest.h>

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "ShellRig.h"
#include "NimbaloApp/shell/widgets/WindowKeys.h"

namespace nimbalo {
namespace window_keys_gui_test {

using test::ShellRig;

// Sent where the window system sends a key: to the focused widget, else the
// window; it goes up to the parents from there as a real press does.
void press(QWidget* to, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(to, &down);
}

struct KeysRig : ShellRig {
    ostrel::Title title;
    KeysRig() {
        window->show();
        QApplication::setActiveWindow(window);
        f().modes.switchMode(AppMode::edit);
        preview().log.clear();
    }
    QWidget* focused() const { return QApplication::focusWidget() ? QApplication::focusWidget() : window; }
    void selectTitle() {
        m().setTitles({title});
        m().select(Selection::title(title.id));
    }
    bool titleKept() const { return !m().titles().empty(); }
    // How often a key played or paused the preview.
    long toggles() { return std::count(preview().log.begin(), preview().log.end(), "togglePlay"); }
    QLineEdit* field() {
        auto* edit = new QLineEdit("abc", window);
        edit->show();
        edit->setFocus();
        edit->end(false);
        return edit;
    }
};

TEST(WindowKeys, ShiftBackspaceDeletesTheSelectionAndCtrlBackspacePasses) {
    KeysRig rig;
    rig.selectTitle();
    ASSERT_TRUE(rig.content().keys()->installed());
    press(rig.focused(), Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_TRUE(rig.titleKept());
    press(rig.focused(), Qt::Key_Backspace, Qt::ShiftModifier);
    EXPECT_FALSE(rig.titleKept());
    EXPECT_EQ(rig.m().selection(), std::nullopt);
}

TEST(WindowKeys, ATextFieldKeepsDeleteAndSpaceForItsText) {
    KeysRig rig;
    rig.selectTitle();
    QLineEdit* field = rig.field();
    ASSERT_EQ(QApplication::focusWidget(), field);
    press(field, Qt::Key_Backspace);
    EXPECT_TRUE(rig.titleKept());
    EXPECT_EQ(field->text(), "ab");
    press(field, Qt::Key_Space, Qt::NoModifier, " ");
    press(field, Qt::Key_L, Qt::NoModifier, "l");
    EXPECT_EQ(field->text(), "ab l");
    EXPECT_FALSE(rig.preview().playing);
    EXPECT_EQ(rig.toggles(), 0);
}

TEST(WindowKeys, StyleModeAnotherWindowAndADialogKeepTheSelection) {
    {
        KeysRig rig;
        rig.selectTitle();
        rig.f().modes.switchMode(AppMode::style);
        press(rig.focused(), Qt::Key_Backspace);
        EXPECT_TRUE(rig.titleKept());
    }
    {
        KeysRig rig;
        rig.selectTitle();
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        press(&other, Qt::Key_Backspace);
        press(rig.window, Qt::Key_Delete);  // its window is not the active one
        press(rig.window, Qt::Key_Space);
        EXPECT_TRUE(rig.titleKept());
        EXPECT_FALSE(rig.preview().playing);
    }
    {
        KeysRig rig;
        rig.selectTitle();
        QDialog sheet(rig.window);
        sheet.setModal(true);
        sheet.show();
        press(rig.window, Qt::Key_Backspace);
        press(rig.window, Qt::Key_Space);
        EXPECT_TRUE(rig.titleKept());
        EXPECT_EQ(rig.toggles(), 0);
    }
}

TEST(WindowKeys, AClipAloneLetsDeletePassAndEscapeClearsIt) {
    KeysRig rig;
    rig.m().setSelectedClip(0);
    press(rig.focused(), Qt::Key_Delete);
    EXPECT_EQ(rig.m().selectedClip(), 0);
    press(rig.focused(), Qt::Key_Escape);
    EXPECT_EQ(rig.m().selectedClip(), std::nullopt);
}

TEST(WindowKeys, EscapeClearsTheSelectionThenEndsTheTool) {
    KeysRig rig;
    rig.selectTitle();
    rig.w().setTimelineTool(TimelineTool::blade);
    press(rig.focused(), Qt::Key_Escape);
    EXPECT_EQ(rig.m().selection(), std::nullopt);
    EXPECT_EQ(rig.w().timelineTool(), TimelineTool::blade);
    press(rig.focused(), Qt::Key_Escape);
    EXPECT_EQ(rig.w().timelineTool(), TimelineTool::select);
}

TEST(WindowKeys, TheFilterComesAndGoesWithTheWindow) {
    KeysRig rig;
    // Opened, the window keeps the keys: no field or button of it has them.
    EXPECT_EQ(QApplication::focusWidget(), &rig.content());
    rig.window->hide();
    EXPECT_FALSE(rig.content().keys()->installed());
    press(rig.window, Qt::Key_Space);
    EXPECT_EQ(rig.toggles(), 0);
    rig.window->show();
    QApplication::setActiveWindow(rig.window);
    EXPECT_TRUE(rig.content().keys()->installed());
    press(rig.focused(), Qt::Key_Space);
    EXPECT_EQ(rig.toggles(), 1);
}

TEST(WindowKeys, EachModeWithARecordingTakesTheKeys) {
    KeysRig rig;
    for (AppMode mode : {AppMode::style, AppMode::edit, AppMode::share}) {
        SCOPED_TRACE(int(mode));
        rig.f().modes.switchMode(mode);
        rig.w().setTimelineTool(TimelineTool::select);
        press(rig.focused(), Qt::Key_B, Qt::NoModifier, "b");
        EXPECT_EQ(rig.w().timelineTool(), TimelineTool::blade);
    }
}

TEST(WindowKeys, AListOrAClickedButtonLetsKeysThroughAndAFocusedButtonOrAMenuKeepsThem) {
    struct Case {
        const char* name;
        std::function<QWidget*(KeysRig&)> focus;  // where the key arrives
        bool taken;
    };
    const std::vector<Case> cases = {
        {"list",
         [](KeysRig& r) -> QWidget* {
             auto* list = new QListWidget(r.window);
             list->show();
             list->setFocus();
             return list;
         },
         true},
        {"button",
         [](KeysRig& r) -> QWidget* {
             auto* button = new QPushButton("Go", r.window);
             button->show();
             button->setFocus();
             return button;
         },
         false},
        {"clicked button",
         [](KeysRig& r) -> QWidget* {
             auto* button = new QPushButton("Go", r.window);
             button->show();
             button->setFocus(Qt::MouseFocusReason);
             return button;
         },
         true},
        {"open menu",
         [](KeysRig& r) -> QWidget* {
             auto* menu = new QMenu(r.window);
             menu->addAction("Item");
             menu->popup(r.window->mapToGlobal(QPoint(20, 20)));
             return menu;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeysRig rig;
        QWidget* to = c.focus(rig);
        const bool before = rig.w().snapping();
        press(to, Qt::Key_N, Qt::NoModifier, "n");
        EXPECT_EQ(rig.w().snapping(), c.taken ? !before : before);
        if (auto* menu = dynamic_cast<QMenu*>(to)) menu->close();
    }
}

}  // namespace window_keys_gui_test
}  // namespace nimbalo

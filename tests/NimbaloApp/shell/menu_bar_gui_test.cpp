// The drawn menu bar of a project window: its menus and shortcuts, drawn
// again when the project changes, and keys that reach a focused text field
// first and the project otherwise. Screenshots of the File and Playback menus.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QVBoxLayout>

#include "MenuRig.h"
#include "NimbaloApp/editing/items/ItemEdits.h"
#include "NimbaloApp/shell/widgets/MenuBarRenderer.h"
#include "NimbaloApp/shell/widgets/TextFieldRoute.h"
#include "support/EventPump.h"
#include "support/Shots.h"

// Qt's own way of offering a key to the shortcuts before the focus widget
// gets it, as a key from the window system would be (Qt's test library
// presses keys through the same call).
bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                  const QString& text, bool autorep, ushort count);

namespace nimbalo {
namespace {

using test::MenuRig;

void pressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text = {}) {
    if (qt_sendShortcutOverrideEvent(target, 0, key, mods, text, false, 1)) return;
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
}

class MenuBarGui : public ::testing::Test {
protected:
    void SetUp() override {
        ensureWidgetApplication();
        windowHeld = std::make_unique<QMainWindow>();
        route = std::make_unique<TextFieldRoute>(&rig.fieldUndo);
        rig.in.text = route.get();
        inputs = std::shared_ptr<const MenuInputs>(&rig.in, [](const MenuInputs*) {});
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        field = new QLineEdit;
        layout->addWidget(field);
        stage = new QLabel("stage");
        stage->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(stage);
        window().setCentralWidget(content);
        window().resize(640, 400);
        renderer = installMenuBar(&window(), inputs, &rig.docs.clock);
        window().show();
        QApplication::setActiveWindow(&window());
        ASSERT_TRUE(fakes::pumpUntil([&] { return window().isActiveWindow(); }));
    }
    void TearDown() override {
        windowHeld.reset();
        QCoreApplication::processEvents();
    }
    // Focus in `w`, once the application has heard of it.
    void focus(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(fakes::pumpUntil([&] { return QApplication::focusWidget() == w; }));
    }
    void settle() {
        rig.docs.turn();
        QCoreApplication::processEvents();
        rig.docs.turn();
    }

    MenuRig rig;
    std::unique_ptr<TextFieldRoute> route;
    std::shared_ptr<const MenuInputs> inputs;
    std::unique_ptr<QMainWindow> windowHeld;  // made once the application exists
    QMainWindow& window() { return *windowHeld; }
    QLineEdit* field = nullptr;
    QLabel* stage = nullptr;
    MenuBarRenderer* renderer = nullptr;
};

QStringList titlesOf(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) out << a->text();
    return out;
}

TEST_F(MenuBarGui, DrawsEveryMenuWithQtsShortcutsAndFollowsTheFirstSave) {
    QStringList menus;
    for (QAction* a : window().menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, QStringList({"Trevanta", "File", "Edit", "Insert", "Playback", "View", "Window", "Help"}));

    ProjectDocument* d = rig.window("Take.mov");
    settle();
    QAction* save = renderer->action("file.save");
    ASSERT_TRUE(save);
    EXPECT_EQ(save->text(), "Save\u2026");
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(renderer->menu("file.revert")->isEnabled());
    // A title with "&" keeps it.
    EXPECT_EQ(renderer->action("insert.make")->text(), "Auto-Create && Export\u2026");

    rig.docs.prompts.saveTarget = rig.folder / "Launch.kestrune";
    save->trigger();
    ASSERT_EQ(d->fileURL(), rig.folder / "Launch.kestrune");
    settle();
    EXPECT_EQ(renderer->action("file.save")->text(), "Save");
    EXPECT_TRUE(renderer->menu("file.revert")->isEnabled());
}

TEST_F(MenuBarGui, CommandKeysReachAFocusedFieldFirstAndTheTimelineOtherwise) {
    ProjectDocument* d = rig.window("Take.mov");
    AppModel& m = d->model();
    d->features().items.addTitle();
    d->features().items.addTitle();
    m.window().setEditingTitle(std::nullopt);
    ItemEdits::timelineClipboard().clear();
    settle();
    ASSERT_TRUE(m.hasTimelineSelection());

    field->setText("Launch day");
    focus(field);
    pressKey(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), "Launch day");
    pressKey(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Launch day");
    EXPECT_TRUE(ItemEdits::timelineClipboard().empty());
    EXPECT_EQ(m.allSelected().size(), 1u);

    // Without a field, Ctrl+A selects every unlocked item of the timeline.
    focus(stage);
    pressKey(stage, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m.allSelected().size(), 2u);
    pressKey(stage, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ItemEdits::timelineClipboard().size(), 2u);
    ItemEdits::timelineClipboard().clear();
}

TEST_F(MenuBarGui, UndoTakesBackTheFieldsTypingThenTheProjectsStep) {
    ProjectDocument* d = rig.window("Take.mov");
    AppModel& m = d->model();
    d->features().items.addTitle();
    m.window().setEditingTitle(std::nullopt);
    rig.docs.clock.advance(1);
    settle();
    ASSERT_EQ(renderer->action("edit.undo")->text(), "Undo Add Title");

    focus(field);
    field->insert("Hello");
    ASSERT_TRUE(fakes::pumpUntil([&] { return rig.fieldUndo.canUndo(); }));
    pressKey(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(m.titles().size(), 1u);
    ASSERT_TRUE(fakes::pumpUntil([&] { return !rig.fieldUndo.canUndo(); }));
    EXPECT_TRUE(rig.fieldUndo.canRedo());

    // Nothing left in the field: the same key takes back the project's step.
    pressKey(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(m.titles().empty());
    EXPECT_EQ(field->text(), "");
    // Redo belongs to the field again while it can redo.
    pressKey(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field->text(), "Hello");
    EXPECT_TRUE(m.titles().empty());

    // Focus on something that is no text: the flags fall back.
    focus(stage);
    ASSERT_TRUE(fakes::pumpUntil([&] { return !rig.fieldUndo.canUndo() && !rig.fieldUndo.canRedo(); }));
}

TEST_F(MenuBarGui, WindowKeysAreNamedInTitlesAndTakenByNoMenuShortcut) {
    rig.window("Take.mov");
    settle();
    QAction* play = renderer->action("playback.play");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->text(), "Play/Pause  (Space)");
    EXPECT_TRUE(play->shortcut().isEmpty());
    EXPECT_EQ(renderer->action("playback.split")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    EXPECT_EQ(renderer->action("window.welcome")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_1));
    // Ctrl+Shift+1 brings the welcome window also with no project.
    focus(stage);
    pressKey(stage, Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(rig.appCalls, (std::vector<std::string>{"welcome"}));
}

// Linux's own keys: Ctrl+Shift+S is Save As, as in every program here, and
// Duplicate moved to the key Save As left; Zoom In takes Ctrl++ and Ctrl+=.
TEST_F(MenuBarGui, CtrlShiftSIsSaveAsAndDuplicateMovedToAFreeKey) {
    ProjectDocument* d = rig.window("Take.mov");
    settle();
    EXPECT_EQ(renderer->action("file.saveAs")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_EQ(renderer->action("file.duplicate")->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_S));
    EXPECT_EQ(renderer->action("view.zoomIn")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}));

    focus(stage);
    rig.docs.prompts.saveTarget.reset();  // the panel is cancelled
    const size_t projects = rig.docs.controller->projects().size();
    pressKey(stage, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    ASSERT_EQ(rig.docs.prompts.saves.size(), 1u);  // Save As's panel, not a duplicate
    EXPECT_EQ(rig.docs.controller->projects().size(), projects);
    EXPECT_FALSE(d->fileURL());
}

TEST_F(MenuBarGui, AChangeWhileAMenuIsOpenIsDrawnOnceItClosesAndBeforeAMenuOpens) {
    ProjectDocument* d = rig.window("Take.mov");
    settle();
    QMenu* view = renderer->menu("view");
    view->popup(window().mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(fakes::pumpUntil([&] { return view->isVisible(); }));
    QPointer<QAction> inspector = renderer->action("view.inspector");
    ASSERT_EQ(inspector->text(), "Hide Inspector");
    d->model().window().setShowInspector(false);
    settle();
    ASSERT_TRUE(inspector);  // not pulled from under the pointer
    EXPECT_EQ(inspector->text(), "Hide Inspector");
    view->hide();
    settle();
    EXPECT_EQ(renderer->action("view.inspector")->text(), "Show Inspector");

    // Changed and opened before the next turn: drawn as it opens.
    d->model().window().setShowInspector(true);
    view->popup(window().mapToGlobal(QPoint(20, 20)));
    EXPECT_EQ(renderer->action("view.inspector")->text(), "Hide Inspector");
    view->hide();
    QCoreApplication::processEvents();
}

TEST_F(MenuBarGui, TheWindowMenuListsTheOpenWindowsWithTheFrontOneChecked) {
    window().setWindowTitle("Launch Demo[*]");
    QMenu* menu = renderer->menu("window");
    ASSERT_TRUE(menu);
    for (int opened = 0; opened < 2; ++opened) {  // listed afresh each time, never twice
        menu->popup(window().mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(fakes::pumpUntil([&] { return menu->isVisible(); }));
        QList<QAction*> listed;
        for (QAction* a : menu->actions())
            if (a->text() == "Launch Demo") listed << a;
        ASSERT_EQ(listed.size(), 1);
        EXPECT_TRUE(listed[0]->isChecked());
        menu->hide();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(titlesOf(menu).front(), "Welcome to Trevanta");
}

TEST_F(MenuBarGui, CloseClosesTheFrontWindowAndAboutShowsThePanel) {
    focus(stage);
    pressKey(stage, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(rig.appCalls, (std::vector<std::string>{"close"}));

    // What the application wires for them.
    showAboutPanel("Trevanta");
    QMessageBox* about = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) about = box;
    ASSERT_TRUE(about);
    EXPECT_EQ(about->windowTitle(), "About Trevanta");
    EXPECT_EQ(about->informativeText(), "Turn screen recordings into polished device demos.");
    about->close();
    QApplication::setActiveWindow(&window());
    ASSERT_TRUE(fakes::pumpUntil([&] { return window().isActiveWindow(); }));
    closeFrontWindow(rig.in);
    EXPECT_FALSE(window().isVisible());
}

TEST_F(MenuBarGui, ScreenshotsOfTheFileAndPlaybackMenus) {
    ProjectDocument* d = rig.window("Launch Demo.mov");
    settle();
    rig.docs.prompts.saveTarget = rig.folder / "Launch Demo.kestrune";
    renderer->action("file.save")->trigger();
    ASSERT_TRUE(d->fileURL());
    settle();
    for (const auto& [id, shot] : {std::pair{"file", "menu-file.png"}, std::pair{"playback", "menu-playback.png"}}) {
        QMenu* menu = renderer->menu(id);
        ASSERT_TRUE(menu);
        menu->popup(window().mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(fakes::pumpUntil([&] { return menu->isVisible(); }));
        const auto file = saveShot(*menu, shot);
        EXPECT_FALSE(file.empty());
        menu->hide();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(titlesOf(renderer->menu("file")).front(), "New");
    EXPECT_EQ(titlesOf(renderer->menu("file")).back(), "Export\u2026");
    EXPECT_TRUE(titlesOf(renderer->menu("playback")).contains("Cut Out In\u2013Out Range"));
}

}  // namespace
}  // namespace nimbalo

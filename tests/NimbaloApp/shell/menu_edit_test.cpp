// The Edit menu's items serve a focused text field first and the active
// project second: Undo and Redo, and the clipboard items routed anew each
// time they are chosen.
#include <gtest/gtest.h>

#include "MenuRig.h"
#include "NimbaloApp/editing/items/ItemEdits.h"

namespace nimbalo {
namespace {

using test::MenuRig;

TEST(MenuEdit, UndoTakesBackTheFieldsTypingBeforeAnyProjectStep) {
    MenuRig rig;
    ProjectDocument* d = rig.window("Take.mov");
    AppModel& m = d->model();
    d->features().items.addTitle();
    rig.docs.clock.advance(1);
    ASSERT_EQ(m.titles().size(), 1u);
    const int64_t index = m.historyIndex();

    // The field has typing to take back: the project keeps its step.
    rig.text.focused = true;
    rig.text.undoable = true;
    EXPECT_EQ(rig.item(rig.bar(), "edit.undo").title, "Undo Add Title");  // titles come from the project
    ASSERT_TRUE(rig.choose("edit.undo"));
    EXPECT_EQ(rig.text.performed, std::vector<TextCommand>{TextCommand::undo});
    EXPECT_EQ(m.historyIndex(), index);
    EXPECT_EQ(m.titles().size(), 1u);

    // A field with nothing to take back lets the project step go.
    rig.text.undoable = false;
    ASSERT_TRUE(rig.choose("edit.undo"));
    EXPECT_EQ(rig.text.performed.size(), 1u);
    EXPECT_TRUE(m.titles().empty());
    const MenuSpec bar = rig.bar();
    EXPECT_EQ(rig.item(bar, "edit.undo").title, "Undo");
    EXPECT_EQ(rig.item(bar, "edit.redo").title, "Redo Add Title");
    EXPECT_TRUE(rig.item(bar, "edit.redo").enabled);

    rig.text.redoable = true;
    ASSERT_TRUE(rig.choose("edit.redo"));
    EXPECT_EQ(rig.text.performed.back(), TextCommand::redo);
    EXPECT_TRUE(m.titles().empty());
    rig.text.redoable = false;
    ASSERT_TRUE(rig.choose("edit.redo"));
    EXPECT_EQ(m.titles().size(), 1u);
}

TEST(MenuEdit, AFieldsOwnUndoEnablesTheItemsWithoutAProject) {
    MenuRig rig;
    EXPECT_FALSE(rig.item(rig.bar(), "edit.undo").enabled);
    rig.text.focused = true;
    rig.text.undoable = true;
    rig.fieldUndo.refresh(&rig.text);
    const MenuSpec bar = rig.bar();
    EXPECT_EQ(rig.item(bar, "edit.undo").title, "Undo");
    EXPECT_TRUE(rig.item(bar, "edit.undo").enabled);
    EXPECT_FALSE(rig.item(bar, "edit.redo").enabled);
    ASSERT_TRUE(bar.find("edit.undo")->trigger());
    EXPECT_EQ(rig.text.performed, std::vector<TextCommand>{TextCommand::undo});
}

TEST(MenuEdit, ClipboardItemsServeAFocusedFieldAndLeaveTheTimelineClipboardAlone) {
    MenuRig rig;
    ProjectDocument* d = rig.window("Take.mov");
    Features& f = d->features();
    f.items.addTitle();
    ItemEdits::timelineClipboard().clear();

    rig.text.focused = true;
    for (const char* id : {"edit.cut", "edit.copy", "edit.paste", "edit.delete", "edit.selectAll"})
        ASSERT_TRUE(rig.choose(id)) << id;
    EXPECT_EQ(rig.text.performed, (std::vector<TextCommand>{TextCommand::cut, TextCommand::copy, TextCommand::paste,
                                                            TextCommand::remove, TextCommand::selectAll}));
    EXPECT_TRUE(ItemEdits::timelineClipboard().empty());
    EXPECT_EQ(d->model().titles().size(), 1u);
    // Duplicate never goes to text: it duplicates the selected title.
    ASSERT_TRUE(rig.choose("edit.duplicate"));
    EXPECT_EQ(d->model().titles().size(), 2u);
    EXPECT_EQ(rig.text.performed.size(), 5u);
}

TEST(MenuEdit, WithoutAFieldTheClipboardItemsWorkOnTheTimeline) {
    MenuRig rig;
    ProjectDocument* d = rig.window("Take.mov");
    Features& f = d->features();
    AppModel& m = d->model();
    f.items.addTitle();
    f.items.addTitle();
    ItemEdits::timelineClipboard().clear();
    m.select(std::nullopt);
    ASSERT_FALSE(m.hasTimelineSelection());

    // An empty timeline clipboard sends Paste to the text route, where nothing has the focus.
    ASSERT_TRUE(rig.choose("edit.paste"));
    EXPECT_EQ(m.titles().size(), 2u);

    ASSERT_TRUE(rig.choose("edit.selectAll"));
    EXPECT_EQ(m.allSelected().size(), 2u);
    ASSERT_TRUE(rig.choose("edit.copy"));
    EXPECT_EQ(ItemEdits::timelineClipboard().size(), 2u);
    ASSERT_TRUE(rig.choose("edit.paste"));
    EXPECT_EQ(m.titles().size(), 4u);
    m.setLocked(ostrel::TrackLane::titles, true);
    m.select(std::nullopt);
    ASSERT_TRUE(rig.choose("edit.selectAll"));
    EXPECT_FALSE(m.hasTimelineSelection());  // a locked lane is never selected
    EXPECT_TRUE(rig.text.performed.empty());
    ItemEdits::timelineClipboard().clear();
}

TEST(MenuEdit, WithoutAProjectTheClipboardItemsGoToText) {
    MenuRig rig;
    rig.text.focused = true;
    for (const char* id : {"edit.copy", "edit.selectAll"}) ASSERT_TRUE(rig.choose(id)) << id;
    EXPECT_EQ(rig.text.performed, (std::vector<TextCommand>{TextCommand::copy, TextCommand::selectAll}));
    EXPECT_FALSE(rig.choose("edit.duplicate"));
}

TEST(MenuEdit, StyleItemsFollowTheSelectedTitleAndWaitForTheirOperations) {
    MenuRig rig;
    std::vector<std::string> calls;
    rig.in.later.copyStyle = [&](Features&) { calls.push_back("copy"); };
    rig.in.later.pasteStyle = [&](Features&, bool all) { calls.push_back(all ? "paste all" : "paste"); };
    ProjectDocument* d = rig.window("Take.mov");
    MenuSpec bar = rig.bar();
    EXPECT_EQ(rig.item(bar, "edit.copyStyle").title, "Copy Look");
    EXPECT_EQ(rig.item(bar, "edit.pasteStyle").title, "Paste Style or Look");
    EXPECT_FALSE(rig.item(bar, "edit.pasteStyleAll").enabled);  // no titles
    d->features().items.addTitle();
    bar = rig.bar();
    EXPECT_EQ(rig.item(bar, "edit.copyStyle").title, "Copy Title Style");
    EXPECT_EQ(rig.item(bar, "edit.pasteStyle").title, "Paste Title Style");
    for (const char* id : {"edit.copyStyle", "edit.pasteStyle", "edit.pasteStyleAll"}) ASSERT_TRUE(bar.find(id)->trigger());
    EXPECT_EQ(calls, (std::vector<std::string>{"copy", "paste", "paste all"}));
    d->model().select(std::nullopt);
    EXPECT_EQ(rig.item(rig.bar(), "edit.copyStyle").title, "Copy Look");
}

}  // namespace
}  // namespace nimbalo

// The text field's undo state as two observed flags: they follow the focused
// field and notify only on a real change.
#include <gtest/gtest.h>

#include "MenuRig.h"

namespace nimbalo {
namespace {

TEST(FieldUndo, FollowsTheFocusedFieldAndNotifiesOnlyOnAChange) {
    FieldUndo flags;
    test::FakeTextFocus text;
    int undoNotices = 0;
    int redoNotices = 0;
    auto u = flags.bindableCanUndo().addNotifier([&] { ++undoNotices; });
    auto r = flags.bindableCanRedo().addNotifier([&] { ++redoNotices; });

    text.undoable = true;  // not focused: a field elsewhere counts for nothing
    flags.refresh(&text);
    EXPECT_FALSE(flags.canUndo());
    EXPECT_EQ(undoNotices, 0);

    text.focused = true;
    flags.refresh(&text);
    EXPECT_TRUE(flags.canUndo());
    EXPECT_FALSE(flags.canRedo());
    flags.refresh(&text);
    EXPECT_EQ(undoNotices, 1);
    EXPECT_EQ(redoNotices, 0);

    // Typing undone back to the start.
    text.undoable = false;
    text.redoable = true;
    flags.refresh(&text);
    EXPECT_FALSE(flags.canUndo());
    EXPECT_TRUE(flags.canRedo());

    // No key window, no field.
    flags.refresh(nullptr);
    EXPECT_FALSE(flags.canUndo());
    EXPECT_FALSE(flags.canRedo());
    EXPECT_EQ(undoNotices, 2);
    EXPECT_EQ(redoNotices, 2);
}

}  // namespace
}  // namespace nimbalo

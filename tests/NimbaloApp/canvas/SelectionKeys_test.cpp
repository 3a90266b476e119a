// Which key-down events the canvas takes for the selection, and what Delete,
// Forward Delete and Escape then do.
#include <gtest/gtest.h>

#include "CanvasRig.h"
#include "NimbaloApp/canvas/SelectionKeys.h"

namespace nimbalo {
namespace {

using Action = SelectionKeys::Action;
using test::CanvasRig;

KeyPress qtKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { return KeyTable::fromQt(key, mods, {}); }

struct KeysRig : CanvasRig {
    ostrel::Title title;
    KeysRig() {
        m().setTitles({title});
        m().select(Selection::title(title.id));
    }
};

TEST(SelectionKeys, DeleteKeysDeleteAndShiftDoesNotMatter) {
    for (auto key : {qtKey(Qt::Key_Backspace), qtKey(Qt::Key_Delete), qtKey(Qt::Key_Backspace, Qt::ShiftModifier)}) {
        KeysRig rig;
        ASSERT_EQ(SelectionKeys::decide(rig.m(), key, {}), Action::deleteAll);
        EXPECT_TRUE(SelectionKeys::perform(rig.f(), Action::deleteAll));
        EXPECT_TRUE(rig.m().titles().empty());
        EXPECT_EQ(rig.m().selection(), std::nullopt);
    }
}

TEST(SelectionKeys, PassWhereTheKeyBelongsToSomethingElse) {
    using W = SelectionKeys::Where;
    struct Case {
        const char* what;
        KeyPress key;
        W where;
    };
    const Case cases[] = {
        {"Ctrl", qtKey(Qt::Key_Backspace, Qt::ControlModifier), {}},
        {"Alt", qtKey(Qt::Key_Backspace, Qt::AltModifier), {}},
        {"Meta", qtKey(Qt::Key_Delete, Qt::MetaModifier), {}},
        {"text field", qtKey(Qt::Key_Backspace), W{true, true, true, false, true}},
        {"dialog", qtKey(Qt::Key_Backspace), W{true, true, true, true, false}},
        {"another window", qtKey(Qt::Key_Backspace), W{true, false, true, false, false}},
        {"no window", qtKey(Qt::Key_Escape), W{false, true, true, false, false}},
        {"inactive window", qtKey(Qt::Key_Escape), W{true, true, false, false, false}},
        {"another key", qtKey(Qt::Key_A), {}},
    };
    for (const auto& c : cases) {
        KeysRig rig;
        EXPECT_EQ(SelectionKeys::decide(rig.m(), c.key, c.where), Action::pass) << c.what;
    }
}

TEST(SelectionKeys, OnlyTheEditModeWithoutAPickModeActs) {
    KeysRig rig;
    for (AppMode mode : {AppMode::style, AppMode::share}) {
        rig.m().window().setMode(mode);
        EXPECT_EQ(SelectionKeys::decide(rig.m(), qtKey(Qt::Key_Backspace), {}), Action::pass);
        EXPECT_EQ(SelectionKeys::decide(rig.m(), qtKey(Qt::Key_Escape), {}), Action::pass);
    }
    rig.m().window().setMode(AppMode::edit);
    rig.m().window().setAddingTaps(true);
    EXPECT_EQ(SelectionKeys::decide(rig.m(), qtKey(Qt::Key_Escape), {}), Action::pass);
    rig.m().window().setAddingTaps(false);
    rig.m().window().setDrawingCensor(true);
    EXPECT_EQ(SelectionKeys::decide(rig.m(), qtKey(Qt::Key_Backspace), {}), Action::pass);
    rig.m().window().setDrawingCensor(false);
    EXPECT_EQ(SelectionKeys::decide(rig.m(), qtKey(Qt::Key_Escape), {}), Action::clear);
}

TEST(SelectionKeys, AClipAloneLeavesDeleteToTheWindowButEscapeClearsIt) {
    CanvasRig rig;
    EXPECT_EQ(SelectionKeys::decide(rig.m(), qtKey(Qt::Key_Escape), {}), Action::pass);  // nothing selected
    rig.m().setSelectedClip(0);
    EXPECT_EQ(SelectionKeys::decide(rig.m(), qtKey(Qt::Key_Backspace), {}), Action::pass);
    const auto escape = SelectionKeys::decide(rig.m(), qtKey(Qt::Key_Escape), {});
    ASSERT_EQ(escape, Action::clear);
    EXPECT_TRUE(SelectionKeys::perform(rig.f(), escape));
    EXPECT_EQ(rig.m().selectedClip(), std::nullopt);
    EXPECT_FALSE(SelectionKeys::perform(rig.f(), Action::pass));
}

}  // namespace
}  // namespace nimbalo

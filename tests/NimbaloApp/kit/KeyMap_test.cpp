// Key equivalents written the mac way become Qt's keys: ⌘ is Ctrl, ⌥ Alt,
// ⌃ Meta, ⇧ Shift, in any order; the Delete key is Backspace.
#include <gtest/gtest.h>

#include "NimbaloApp/kit/KeyMap.h"

namespace nimbalo {
namespace {

TEST(KeyMap, MacEquivalentsBecomeQtKeys) {
    const std::vector<std::pair<std::string, QKeySequence>> cases = {
        {"\u2318N", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"\u21E7\u2318R", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
        {"\u2318\u21E7R", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
        {"\u2325\u21E7\u2318O", QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_O)},
        {"\u2325\u2318I", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I)},
        {"\u2303\u2318F", QKeySequence(Qt::CTRL | Qt::META | Qt::Key_F)},
        {"\u2318\u232B", QKeySequence(Qt::CTRL | Qt::Key_Backspace)},
        {"\u2326", QKeySequence(Qt::Key_Delete)},
        {"\u21E7\u23181", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_1)},
        {"\u2318=", QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        {"\u2318-", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {"\u2318'", QKeySequence(Qt::CTRL | Qt::Key_Apostrophe)},
        {"\u2318,", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {"Space", QKeySequence(Qt::Key_Space)},
        {"\u2190", QKeySequence(Qt::Key_Left)},
        {"", QKeySequence()},
        {"\u2318", QKeySequence()},         // a modifier alone
        {"\u2318\u00E9", QKeySequence()},  // a key the table does not know
    };
    for (const auto& [mac, expected] : cases) EXPECT_EQ(KeyMap::sequence(mac), expected) << mac;
    EXPECT_EQ(KeyMap::nativeText("\u21E7\u2318R"), "Ctrl+Shift+R");
    EXPECT_EQ(KeyMap::nativeText(""), "");
}

}  // namespace
}  // namespace nimbalo

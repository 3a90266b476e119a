// Key equivalents written the mac way become Qt's keys: ⌘ is Ctrl, ⌥ Alt,
// ⌃ Meta, ⇧ Shift, in any order; the Delete key is Backspace.
#include <gtest/gtest.h>

#include "NimbaloApp/model/KeyMap.h"

namespace nimbalo {
namespace {

TEST(KeyMap, MacEquivalentsBecomeQtKeys) {
    const std::vector<std::pair<std::string, QKeySequence>> cases = {
        {"\u2318N", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"\u21E7\u2318R", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
        {"\u2318\u21E7R", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
        {"\u2325\u21E7\u2318O", QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_O)},
        {"\u2325\u2318I", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I)},
        {"\u2303\u2318T", QKeySequence(Qt::CTRL | Qt::META | Qt::Key_T)},
        {"\u2318\u232B", QKeySequence(Qt::CTRL | Qt::Key_Backspace)},
        {"\u2326", QKeySequence(Qt::Key_Delete)},
        {"\u21E7\u23181", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_1)},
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
    EXPECT_EQ(KeyMap::text("\u21E7\u2318R"), "Ctrl+Shift+R");
    EXPECT_EQ(KeyMap::text(""), "");
}

// Where Linux desktops have a key of their own for a command, it wins; the
// command that held it moves to the key Save As left, so no two share one.
TEST(KeyMap, LinuxStandardKeysWinAndTheDisplacedCommandMoves) {
    using Keys = QList<QKeySequence>;
    const std::vector<std::pair<std::string, Keys>> cases = {
        {"\u2325\u21E7\u2318S", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},  // Save As
        {"\u21E7\u2318S", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_S)}},  // Duplicate
        {"\u2318\u21E7S", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_S)}},  // in any order
        {"\u2318=", {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
        {"\u2318-", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
        {"\u2303\u2318F", {QKeySequence(Qt::Key_F11)}},  // Full Screen
        {"\u2318Q", {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {"\u2318W", {QKeySequence(Qt::CTRL | Qt::Key_W)}},
        {"\u2318Z", {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {"\u21E7\u2318Z", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
        {"\u2318A", {QKeySequence(Qt::CTRL | Qt::Key_A)}},
        {"\u2318,", {QKeySequence(Qt::CTRL | Qt::Key_Comma)}},
        {"", {}},
    };
    for (const auto& [mac, expected] : cases) {
        EXPECT_EQ(KeyMap::sequences(mac), expected) << mac;
        EXPECT_EQ(KeyMap::sequence(mac), expected.isEmpty() ? QKeySequence() : expected.front()) << mac;
    }
    EXPECT_EQ(KeyMap::text("\u2325\u21E7\u2318S"), "Ctrl+Shift+S");
    EXPECT_EQ(KeyMap::text("\u21E7\u2318S"), "Ctrl+Alt+Shift+S");
}

// Texts a person reads: Linux's names, the key the binding really is.
TEST(KeyMap, TextsNameKeysAsLinuxWritesThem) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\u2325\u21E7\u2318S", "Ctrl+Shift+S"},  // Save As, on the desktop's key
        {"\u2318V", "Ctrl+V"},
        {"\u2325\u2318I", "Ctrl+Alt+I"},
        {"\u2303\u2318T", "Super+Ctrl+T"},
        {"\u2318\u232B", "Ctrl+Backspace"},
        {"\u232B", "Backspace"},
        {"\u2318\u21A9", "Ctrl+Return"},
        {"\u2303\u2318F", "F11"},
        {"Home", "Home"},
        {"End", "End"},
        {"Space", "Space"},
        {"I", "I"},
        {"\u21E7\u2190", "Shift+\u2190"},
        {"\u2192", "\u2192"},
    };
    for (const auto& [mac, shown] : cases) EXPECT_EQ(KeyMap::text(mac), shown) << mac;
}

}  // namespace
}  // namespace nimbalo

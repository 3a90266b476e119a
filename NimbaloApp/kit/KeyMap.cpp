#include "NimbaloApp/kit/KeyMap.h"

#include <array>
#include <optional>
#include <utility>

namespace nimbalo::KeyMap {

namespace {

struct MacModifier {
    std::string_view glyph;
    Qt::KeyboardModifier qt;
};

// Written in the platform's order (Control, Option, Shift, Command); read in any.
constexpr std::array<MacModifier, 4> kMacModifiers{{
    {"\u2303", Qt::MetaModifier},     // ⌃
    {"\u2325", Qt::AltModifier},      // ⌥
    {"\u21E7", Qt::ShiftModifier},    // ⇧
    {"\u2318", Qt::ControlModifier},  // ⌘
}};

struct MacKey {
    std::string_view text;
    Qt::Key qt;
};

constexpr std::array<MacKey, 20> kMacKeys{{
    {"\u232B", Qt::Key_Backspace},  // ⌫, the Delete key above Return
    {"\u2326", Qt::Key_Delete},     // ⌦, forward delete
    {"\u21A9", Qt::Key_Return},     // ↩
    {"\u238B", Qt::Key_Escape},     // ⎋
    {"Esc", Qt::Key_Escape},
    {"Space", Qt::Key_Space},
    {"\u2190", Qt::Key_Left},
    {"\u2192", Qt::Key_Right},
    {"\u2191", Qt::Key_Up},
    {"\u2193", Qt::Key_Down},
    {"\u21E5", Qt::Key_Tab},  // ⇥
    {"=", Qt::Key_Equal},
    {"-", Qt::Key_Minus},
    {"+", Qt::Key_Plus},
    {"'", Qt::Key_Apostrophe},
    {",", Qt::Key_Comma},
    {".", Qt::Key_Period},
    {"/", Qt::Key_Slash},
    {";", Qt::Key_Semicolon},
    {"?", Qt::Key_Question},
}};

std::optional<Qt::Key> keyOf(std::string_view text) {
    for (const auto& k : kMacKeys)
        if (k.text == text) return k.qt;
    if (text.size() != 1) return std::nullopt;
    const char c = text.front();
    if (c >= 'A' && c <= 'Z') return Qt::Key(Qt::Key_A + (c - 'A'));
    if (c >= 'a' && c <= 'z') return Qt::Key(Qt::Key_A + (c - 'a'));
    if (c >= '0' && c <= '9') return Qt::Key(Qt::Key_0 + (c - '0'));
    return std::nullopt;
}

}  // namespace

QKeySequence sequence(std::string_view mac) {
    Qt::KeyboardModifiers modifiers;
    for (bool found = true; found && !mac.empty();) {
        found = false;
        for (const auto& m : kMacModifiers) {
            if (mac.starts_with(m.glyph)) {
                modifiers |= m.qt;
                mac.remove_prefix(m.glyph.size());
                found = true;
            }
        }
    }
    const auto key = keyOf(mac);
    if (!key) return {};
    return QKeySequence(QKeyCombination(modifiers, *key));
}

std::string nativeText(std::string_view mac) {
    return sequence(mac).toString(QKeySequence::NativeText).toStdString();
}

}  // namespace nimbalo::KeyMap

#include "NimbaloApp/model/KeyMap.h"

#include <array>
#include <optional>
#include <utility>

#include "NimbaloApp/model/Modifiers.h"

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

constexpr std::array<MacKey, 22> kMacKeys{{
    {"\u232B", Qt::Key_Backspace},  // ⌫, the Delete key above Return
    {"\u2326", Qt::Key_Delete},     // ⌦, forward delete
    {"\u21A9", Qt::Key_Return},     // ↩
    {"\u238B", Qt::Key_Escape},     // ⎋
    {"Esc", Qt::Key_Escape},
    {"Space", Qt::Key_Space},
    {"Home", Qt::Key_Home},
    {"End", Qt::Key_End},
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

// The keys Linux desktops bind for these commands (Qt's standard keys as
// GNOME and KDE have them), by the key the command's own text gives; the
// others already give the desktop's key (Ctrl+Q, Ctrl+W, Ctrl+Z,
// Ctrl+Shift+Z, Ctrl+A, Ctrl+F, Ctrl+-, Ctrl+,).
struct DesktopKeys {
    QKeyCombination written;
    std::array<QKeyCombination, 2> keys;  // the second may be none
};

constexpr QKeyCombination kNone{};

constexpr std::array<DesktopKeys, 4> kDesktopKeys{{
    // Save As
    {QKeyCombination(Qt::CTRL | Qt::ALT | Qt::SHIFT, Qt::Key_S), {QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_S), kNone}},
    // Duplicate, whose key Save As took, gets the one Save As left.
    {QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_S), {QKeyCombination(Qt::CTRL | Qt::ALT | Qt::SHIFT, Qt::Key_S), kNone}},
    // Zoom In, and the same key unshifted
    {QKeyCombination(Qt::CTRL, Qt::Key_Equal), {QKeyCombination(Qt::CTRL, Qt::Key_Plus), QKeyCombination(Qt::CTRL, Qt::Key_Equal)}},
    // Full Screen
    {QKeyCombination(Qt::CTRL | Qt::META, Qt::Key_F), {QKeyCombination(Qt::Key_F11), kNone}},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kArrowTexts{{
    {"Left", "\u2190"},
    {"Right", "\u2192"},
    {"Up", "\u2191"},
    {"Down", "\u2193"},
}};

QKeySequence macSequence(std::string_view mac) {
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

}  // namespace

QList<QKeySequence> sequences(std::string_view mac) {
    const QKeySequence own = macSequence(mac);
    if (own.isEmpty()) return {};
    for (const auto& desktop : kDesktopKeys) {
        if (desktop.written != own[0]) continue;
        QList<QKeySequence> out;
        for (const auto& k : desktop.keys)
            if (k != kNone) out.push_back(QKeySequence(k));
        return out;
    }
    return {own};
}

QKeySequence sequence(std::string_view mac) {
    const QList<QKeySequence> all = sequences(mac);
    return all.isEmpty() ? QKeySequence() : all.front();
}

std::string text(std::string_view mac) {
    // Qt names the logo key Meta; Linux desktops call it Super, and draw the
    // arrow keys as arrows.
    QString shown = sequence(mac).toString(QKeySequence::NativeText);
    shown.replace(QStringLiteral("Meta+"), QStringLiteral("Super+"));
    for (const auto& [name, arrow] : kArrowTexts) {
        const QString key = QString::fromLatin1(name.data(), qsizetype(name.size()));
        if (shown == key || shown.endsWith(u'+' + key))
            shown = shown.left(shown.size() - key.size()) + QString::fromUtf8(arrow.data(), qsizetype(arrow.size()));
    }
    return shown.toStdString();
}

std::string optionText(const Defaults* defaults) {
    switch (optionKeySetting(defaults)) {
        case OptionKey::meta: return "Super";
        case OptionKey::ctrlAlt: return "Ctrl+Alt";
        case OptionKey::alt: break;
    }
    return "Alt";
}

}  // namespace nimbalo::KeyMap

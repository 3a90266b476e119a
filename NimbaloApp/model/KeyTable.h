#pragma once
// The keys of a project window: key presses, the keys the window's commands
// are bound to (listed with each command in Commands.h) and the focus a key
// arrives with. The editor turns each Qt key press into a KeyPress and hands it
// to Commands::handleKey; it decides with the catalogue whether the
// window takes the key.
#include <QString>
#include <Qt>
#include <cstdint>
#include <optional>
#include <string>

namespace nimbalo {

// The commands themselves are in the catalogue (Commands.h).
enum class CommandId : uint8_t;

// Virtual key codes of the physical keys, as the window system of the
// original numbers them; letters are matched by what they type instead.
namespace KeyCode {
inline constexpr int space = 49;
inline constexpr int deleteBackward = 51;  // the Delete key above Return (Backspace)
inline constexpr int escape = 53;
inline constexpr int home = 115;
inline constexpr int end = 119;
inline constexpr int forwardDelete = 117;
inline constexpr int leftArrow = 123;
inline constexpr int rightArrow = 124;
}  // namespace KeyCode

// Modifier flags; only Control, Option and Command keep a key from the window.
namespace KeyFlag {
inline constexpr uint32_t shift = 0x20000;
inline constexpr uint32_t control = 0x40000;
inline constexpr uint32_t option = 0x80000;
inline constexpr uint32_t command = 0x100000;
inline constexpr uint32_t blocking = 0x1C0000;
}  // namespace KeyFlag

// One key-down event.
struct KeyPress {
    int keyCode = -1;
    std::string characters;  // typed characters with no modifier applied
    uint32_t modifierFlags = 0;
    bool operator==(const KeyPress&) const = default;

    bool shift() const { return (modifierFlags & KeyFlag::shift) != 0; }
    bool blockingModifier() const { return (modifierFlags & KeyFlag::blocking) != 0; }
};

// A key a command is bound to: a key code or a lower-case letter.
struct KeyBinding {
    std::optional<int> keyCode;
    std::optional<char> letter;
    // The preset tray moves its selection with this key while it has focus.
    bool yieldsToTray = false;
    bool operator==(const KeyBinding&) const = default;
};

namespace KeyTable {

// A Qt key event as a KeyPress: Ctrl stands for Command, Alt for Option and
// Meta for Control; letters come from the layout's key, not the typed text,
// so a held modifier does not change them.
KeyPress fromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace KeyTable

// Where the keyboard focus is when a key arrives, as the window system tells it.
enum class Responder : uint8_t { none, view, table, text, control };

struct KeyFocus {
    // Whether the model's window is the key window; none when the model does
    // not know its window.
    std::optional<bool> windowIsKey;
    bool sheetAttached = false;  // the key window shows a sheet
    Responder firstResponder = Responder::none;
    bool operator==(const KeyFocus&) const = default;
};

}  // namespace nimbalo

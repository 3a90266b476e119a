#pragma once
// Key equivalents as the commands write them (mac notation: "⇧⌘R", "⌥⌘I",
// "⌘⌫") turned into the keys Qt binds: ⌘ is Ctrl, ⌥ Alt, ⌃ Meta and ⇧
// Shift. One table for every shortcut of the editor, and the one way a text
// the window shows names a key: as Linux writes it ("Ctrl+Shift+R"), so a
// tooltip or notice never names a key that does nothing here. Where Linux
// has a key of its own for a command (Save As, Zoom In, Full Screen), that
// key is the binding, and a command whose key it took moves to a free one
// (Duplicate trades keys with Save As).
#include <QList>
#include <QKeySequence>
#include <string>
#include <string_view>

namespace nimbalo {
class Defaults;
}

namespace nimbalo::KeyMap {

// Keys no command row holds: Open (the File menu's, the welcome window's and
// the palette's), and the one that stops a recording from any app, grabbed
// from the X server.
inline constexpr std::string_view kOpen = "\u2318O";
inline constexpr std::string_view kStopFromAnyApp = "\u21E7\u23182";

// The sequence of one key equivalent; an empty sequence for an empty text or
// one this table cannot read (a key it does not know, a modifier alone).
QKeySequence sequence(std::string_view mac);

// Every key that gives it, the one shown first (Zoom In is Ctrl++ and the
// unshifted Ctrl+= beside it); empty as `sequence` is.
QList<QKeySequence> sequences(std::string_view mac);

// How the window writes it ("Ctrl+Shift+R", "Super+F", "Backspace"), as its
// menus do; empty when there is none.
std::string text(std::string_view mac);

// The logical Option key of drags and clicks as the window writes it ("Alt",
// "Super", "Ctrl+Alt"), the one the settings choose; none: Alt.
std::string optionText(const Defaults* defaults);

}  // namespace nimbalo::KeyMap

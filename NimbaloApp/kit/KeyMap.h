#pragma once
// Key equivalents as the commands write them (mac notation: "⇧⌘R", "⌥⌘I",
// "⌘⌫") turned into the keys Qt binds: ⌘ is Ctrl, ⌥ Alt, ⌃ Meta and ⇧
// Shift. Labels, tooltips and palette rows keep the mac text; menus show
// Qt's own text of the sequence. One table for every shortcut of the editor.
// Where Linux has a key of its own for a command (Save As, Zoom In, Full
// Screen), that key is the binding, and a command whose key it took moves to
// a free one (Duplicate trades keys with Save As).
#include <QList>
#include <QKeySequence>
#include <string>
#include <string_view>

namespace nimbalo::KeyMap {

// The sequence of one key equivalent; an empty sequence for an empty text or
// one this table cannot read (a key it does not know, a modifier alone).
QKeySequence sequence(std::string_view mac);

// Every key that gives it, the one shown first (Zoom In is Ctrl++ and the
// unshifted Ctrl+= beside it); empty as `sequence` is.
QList<QKeySequence> sequences(std::string_view mac);

// How a menu shows it ("Ctrl+Shift+R"); empty when there is none.
std::string nativeText(std::string_view mac);

}  // namespace nimbalo::KeyMap

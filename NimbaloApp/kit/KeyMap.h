#pragma once
// Key equivalents as the commands write them (mac notation: "⇧⌘R", "⌥⌘I",
// "⌘⌫") turned into the keys Qt binds: ⌘ is Ctrl, ⌥ Alt, ⌃ Meta and ⇧
// Shift. Labels, tooltips and palette rows keep the mac text; menus show
// Qt's own text of the sequence. One table for every shortcut of the editor.
#include <QKeySequence>
#include <string>
#include <string_view>

namespace nimbalo::KeyMap {

// The sequence of one key equivalent; an empty sequence for an empty text or
// one this table cannot read (a key it does not know, a modifier alone).
QKeySequence sequence(std::string_view mac);

// How a menu shows it ("Ctrl+Shift+R"); empty when there is none.
std::string nativeText(std::string_view mac);

}  // namespace nimbalo::KeyMap

#include "NimbaloApp/model/KeyTable.h"

namespace nimbalo::KeyTable {

KeyPress fromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    KeyPress key;
    switch (qtKey) {
    case Qt::Key_Space: key.keyCode = KeyCode::space; break;
    case Qt::Key_Escape: key.keyCode = KeyCode::escape; break;
    case Qt::Key_Backspace: key.keyCode = KeyCode::deleteBackward; break;
    case Qt::Key_Delete: key.keyCode = KeyCode::forwardDelete; break;
    case Qt::Key_Left: key.keyCode = KeyCode::leftArrow; break;
    case Qt::Key_Right: key.keyCode = KeyCode::rightArrow; break;
    case Qt::Key_Home: key.keyCode = KeyCode::home; break;
    case Qt::Key_End: key.keyCode = KeyCode::end; break;
    default: break;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        key.characters.push_back(char('a' + (qtKey - Qt::Key_A)));
    } else if (qtKey == Qt::Key_Space) {
        key.characters.push_back(' ');
    } else if (key.keyCode < 0) {
        // Typed text with Control held is a control character, never a letter.
        key.characters = text.toLower().toStdString();
    }
    if (modifiers & Qt::ShiftModifier) key.modifierFlags |= KeyFlag::shift;
    if (modifiers & Qt::ControlModifier) key.modifierFlags |= KeyFlag::command;
    if (modifiers & Qt::AltModifier) key.modifierFlags |= KeyFlag::option;
    if (modifiers & Qt::MetaModifier) key.modifierFlags |= KeyFlag::control;
    return key;
}

}  // namespace nimbalo::KeyTable

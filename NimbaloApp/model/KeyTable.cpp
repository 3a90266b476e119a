#include "NimbaloApp/model/KeyTable.h"

#include <cctype>

namespace nimbalo::KeyTable {

const std::vector<KeyBinding>& bindings() {
    static const std::vector<KeyBinding> table = {
        {KeyCode::space, std::nullopt, KeyCommand::togglePlay},
        {KeyCode::escape, std::nullopt, KeyCommand::escape},
        {KeyCode::leftArrow, std::nullopt, KeyCommand::stepBack},
        {KeyCode::rightArrow, std::nullopt, KeyCommand::stepForward},
        {std::nullopt, 'i', KeyCommand::markIn},
        {std::nullopt, 'o', KeyCommand::markOut},
        {std::nullopt, 'j', KeyCommand::backOneSecond},
        {std::nullopt, 'k', KeyCommand::pause},
        {std::nullopt, 'l', KeyCommand::play},
        {std::nullopt, 'v', KeyCommand::selectTool},
        {std::nullopt, 'b', KeyCommand::bladeTool},
        {std::nullopt, 'y', KeyCommand::slipTool},
        {std::nullopt, 'n', KeyCommand::toggleSnapping},
    };
    return table;
}

std::optional<KeyCommand> command(const KeyPress& key) {
    for (const auto& b : bindings())
        if (b.keyCode && *b.keyCode == key.keyCode) return b.command;
    if (key.characters.empty()) return std::nullopt;
    const auto first = static_cast<unsigned char>(key.characters.front());
    // Only a lone ASCII letter can name a command; any other text is typing.
    if (first >= 0x80) return std::nullopt;
    const char letter = char(std::tolower(first));
    for (const auto& b : bindings())
        if (b.letter && *b.letter == letter) return b.command;
    return std::nullopt;
}

KeyPress fromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    KeyPress key;
    switch (qtKey) {
        case Qt::Key_Space: key.keyCode = KeyCode::space; break;
        case Qt::Key_Escape: key.keyCode = KeyCode::escape; break;
        case Qt::Key_Left: key.keyCode = KeyCode::leftArrow; break;
        case Qt::Key_Right: key.keyCode = KeyCode::rightArrow; break;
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

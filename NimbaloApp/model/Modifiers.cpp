#include "NimbaloApp/model/Modifiers.h"

#include <QVariant>

#include "NimbaloApp/model/Defaults.h"

namespace nimbalo {

OptionKey optionKeyNamed(std::string_view name) {
    if (name == "meta") return OptionKey::meta;
    if (name == "ctrl+alt") return OptionKey::ctrlAlt;
    return OptionKey::alt;
}

OptionKey optionKeySetting(const Defaults* defaults) {
    if (!defaults) return OptionKey::alt;
    const auto stored = defaults->object(kOptionKeySetting);
    if (!stored || stored->typeId() != QMetaType::QString) return OptionKey::alt;
    return optionKeyNamed(stored->toString().toStdString());
}

ModifierState logicalModifiers(Qt::KeyboardModifiers held, OptionKey optionKey) {
    const bool alt = held.testFlag(Qt::AltModifier);
    const bool ctrl = held.testFlag(Qt::ControlModifier);
    const bool meta = held.testFlag(Qt::MetaModifier);
    ModifierState s;
    s.shift = held.testFlag(Qt::ShiftModifier);
    switch (optionKey) {
        case OptionKey::alt:
            s.option = alt;
            s.command = ctrl;
            s.control = meta;
            break;
        case OptionKey::meta:
            s.option = meta;
            s.command = ctrl;
            break;
        case OptionKey::ctrlAlt:
            s.option = ctrl && alt;
            s.command = ctrl && !alt;
            s.control = meta;
            break;
    }
    return s;
}

}  // namespace nimbalo

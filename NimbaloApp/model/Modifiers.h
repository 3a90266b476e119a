#pragma once
// The modifier keys as the editor means them. Option is a logical key: Alt
// by default, or the key chosen in Settings ("input.optionKey"), since many
// Linux window managers take Alt-drags for moving windows. Command is Ctrl
// and Control is Meta, as the key table maps them; a physical key that makes
// up the logical Option counts for Option alone.
#include <Qt>
#include <string_view>

namespace nimbalo {

class Defaults;

enum class OptionKey { alt, meta, ctrlAlt };

// The setting that chooses the logical Option key: "alt", "meta" or "ctrl+alt".
inline constexpr const char* kOptionKeySetting = "input.optionKey";

// The key a stored name chooses; anything else (nothing, a typo) is Alt.
OptionKey optionKeyNamed(std::string_view name);
// The key the settings choose; no settings: Alt.
OptionKey optionKeySetting(const Defaults* defaults);

struct ModifierState {
    bool option = false;
    bool shift = false;
    bool command = false;
    bool control = false;
    bool operator==(const ModifierState&) const = default;
};

// What the held physical keys mean under the chosen Option key.
ModifierState logicalModifiers(Qt::KeyboardModifiers held, OptionKey optionKey);

// The keys held now, read when a gesture asks (each drag movement), never
// cached by a control.
class Modifiers {
public:
    virtual ~Modifiers() = default;
    virtual ModifierState current() const = 0;
    bool option() const { return current().option; }
};

}  // namespace nimbalo

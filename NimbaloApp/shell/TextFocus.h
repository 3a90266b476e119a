#pragma once
// The text field or text view that has the keyboard focus, as the menu bar's
// standard items reach it: whether there is one, whether its own typing can
// be undone or redone now, and its own edit commands. The editor answers
// from the application's focus widget (widgets/TextFieldRoute.h); menu tests
// from a fake. Interface thread only.
#include <cstdint>

namespace nimbalo {

// The platform's standard edit commands, as a text field carries them out.
enum class TextCommand : uint8_t { cut, copy, paste, remove, selectAll, undo, redo };

class TextFocus {
public:
    virtual ~TextFocus() = default;
    // A text field or text view has the focus.
    virtual bool isText() const = 0;
    // Its own undo can take back (or bring back) typing now.
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    // Carries the command out in the focused text; nothing without one.
    virtual void perform(TextCommand command) = 0;
};

}  // namespace nimbalo

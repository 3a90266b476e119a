#pragma once
// Whether the focused text field can undo or redo its own typing, as two
// observed flags: the project keeps no undo of the platform's, so the Edit
// menu's Undo and Redo serve the field and the project with the same keys
// and read these flags to know the field's side. The focus follower
// (widgets/TextFieldRoute.h) calls refresh after every focus change, window
// activation and change of an editor's undo state. Interface thread only.
#include <QProperty>

namespace nimbalo {

class TextFocus;

class FieldUndo {
public:
    // The application's one instance, made on first use and kept.
    static FieldUndo& shared();
    FieldUndo() = default;
    FieldUndo(const FieldUndo&) = delete;
    FieldUndo& operator=(const FieldUndo&) = delete;

    bool canUndo() const { return canUndo_.value(); }
    bool canRedo() const { return canRedo_.value(); }
    QBindable<bool> bindableCanUndo() { return QBindable<bool>(&canUndo_); }
    QBindable<bool> bindableCanRedo() { return QBindable<bool>(&canRedo_); }

    // Reads the focused text's state now (none, or no text focused: both
    // false). A flag that keeps its value notifies nobody.
    void refresh(const TextFocus* focus);

private:
    QProperty<bool> canUndo_{false};
    QProperty<bool> canRedo_{false};
};

}  // namespace nimbalo

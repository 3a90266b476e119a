#include "NimbaloApp/shell/FieldUndo.h"

#include "NimbaloApp/shell/TextFocus.h"

namespace nimbalo {

FieldUndo& FieldUndo::shared() {
    static FieldUndo* instance = new FieldUndo;  // never released: menus read it to the end
    return *instance;
}

void FieldUndo::refresh(const TextFocus* focus) {
    const bool text = focus && focus->isText();
    // QProperty notifies only on a real change, so an unchanged refresh
    // rebuilds no menu.
    canUndo_.setValue(text && focus->canUndo());
    canRedo_.setValue(text && focus->canRedo());
}

}  // namespace nimbalo

#pragma once
// Delete, Forward Delete and Escape acting on the editor's selection before
// the window's own key handling: which key-down events the canvas takes, in
// a fixed order of checks, and what it does with them. The key monitor
// (the window's keys, shell/widgets/WindowKeys.h) tells where the key arrived.
#include "NimbaloApp/model/KeyTable.h"

namespace nimbalo {

class AppModel;
struct Features;

namespace SelectionKeys {

// Where a key-down event arrived, as the window system tells it.
struct Where {
    bool inWindow = true;      // the event belongs to a window
    bool modelsWindow = true;  // that window is the model's (or the model knows none yet)
    bool mainAndKey = true;    // that window is the active one
    bool sheetAttached = false;  // a dialog or sheet is open over it
    bool textFocused = false;    // a text field or text view is being edited
    bool operator==(const Where&) const = default;
};

enum class Action : uint8_t { pass, deleteAll, clear };

// What the canvas does with the key; `pass` leaves it to the window.
Action decide(const AppModel& model, const KeyPress& key, const Where& where);
// Carries an action out; true when the key is consumed.
bool perform(Features& features, Action action);

}  // namespace SelectionKeys

}  // namespace nimbalo

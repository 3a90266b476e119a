#pragma once
// Key presses a scripted run makes as a user's: a key-down posted to the
// main window at the end of the event queue, so the window's own key
// handling takes it. A run's surface offers this when it has a real window.
#include <QString>

namespace nimbalo::ShotScript {

class KeyPosting {
public:
    virtual ~KeyPosting() = default;
    // False without a main window (nothing posted).
    virtual bool postKey(int qtKey, bool shift, const QString& text) = 0;
    // Leaves no widget with the keyboard focus.
    virtual void clearFocus() = 0;
};

}  // namespace nimbalo::ShotScript

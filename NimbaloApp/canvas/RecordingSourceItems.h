#pragma once
// The items of the recording-source menu: the booted simulators, the devices
// on a cable and this computer's windows in sections, then the switch that
// records keyboard shortcuts in window recordings. The record button's menu
// and the File menu's "Record" submenu show the same items.
#include <functional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "NimbaloApp/kit/MenuSpec.h"

namespace nimbalo {

struct Features;
class Defaults;
class Prompter;

namespace RecordingSourceItems {

// The setting behind the switch (Boolean, default false).
inline constexpr const char* kShortcutsKey = "recordKeyboardShortcuts";
bool shortcutsOn(const Defaults* defaults);

// The keystroke layer's trust: whether keys can be recorded now, and the
// request that asks for it (or says why it cannot be had).
struct Trust {
    std::function<bool()> trusted;  // none: trusted
    std::function<void()> request;  // none: nothing is asked
};

// The keystroke layer records keys over the X display: trusted while one
// runs; without one the request tells the user through `prompter` (none:
// nothing is shown) why keys cannot be recorded.
Trust displayTrust(std::function<Prompter*()> prompter);

// Turning the switch: stores the value first, then asks for trust only when
// it was turned on and is not trusted yet.
void setShortcuts(Defaults* defaults, bool on, const Trust& trust);

// Turns an operation on the window into a menu action (the menus find the
// window again when chosen; the button holds its own).
using OnWindow = std::function<std::function<void()>(std::function<void(Features&)>)>;

struct Inputs {
    std::vector<RecordingSource> sources;  // simulators, devices, windows
    bool windowsAllowed = true;
    bool shortcuts = false;     // the setting now
    Defaults* defaults = nullptr;  // none: the switch keeps nothing
    Trust trust;
    OnWindow onWindow;
};

std::vector<MenuSpec> items(const Inputs& in);

}  // namespace RecordingSourceItems

}  // namespace nimbalo

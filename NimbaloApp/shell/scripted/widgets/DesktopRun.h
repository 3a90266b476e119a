#pragma once
// The scripted run of the desktop editor: the window pictured through Qt
// Widgets, lines on the process's standard output and error, and the end
// through the application's own quit.
#include <functional>

#include "NimbaloApp/shell/StartUp.h"

namespace nimbalo::ShotScript {

// `quit`: the application's one quit flow.
ScriptedRun desktopRun(std::function<void()> quit);

}  // namespace nimbalo::ShotScript

#pragma once
// One QApplication for the editor's widget tests, on the offscreen platform
// unless the caller chose another.
#include <QApplication>

#include "support/GuiApp.h"

inline void ensureWidgetApplication() { ensureApplication<QApplication>(); }

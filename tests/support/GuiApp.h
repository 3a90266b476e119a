#pragma once
// Tests that draw text need an application object: the process's font
// lookup is set up first (as the programs do at start-up), then one
// offscreen application (QGuiApplication, or QApplication for widget tests)
// is made and kept for the rest of the run.
#include <QCoreApplication>

#include <cstdlib>

#include "OstrelBindings/FontSetup.h"

template <class Application>
void ensureApplication() {
    if (QCoreApplication::instance()) return;
    ostrel::setUpFonts();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    static Application* app = new Application(argc, argv);
    (void)app;
}

void ensureGuiApplication();

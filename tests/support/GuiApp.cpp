#include "support/GuiApp.h"

#include <QGuiApplication>

#include <cstdlib>

#include "OstrelBindings/FontSetup.h"

void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    ostrel::setUpFonts();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

#pragma once
// The one application a benchmark program needs before it draws text or
// pictures (fonts, the offscreen platform), made once.
#include <QGuiApplication>

#include <cstdlib>
#include <string>

#include "OstrelBindings/FontSetup.h"

namespace bench_app {

inline void application(const char* name) {
    static std::string program = name;
    static int argc = 1;
    static char* argv[] = {program.data(), nullptr};
    static QGuiApplication* app = [] {
        ostrel::setUpFonts();
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

}  // namespace bench_app

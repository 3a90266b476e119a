#include "support/GuiApp.h"

#include <QGuiApplication>

void ensureGuiApplication() { ensureApplication<QGuiApplication>(); }

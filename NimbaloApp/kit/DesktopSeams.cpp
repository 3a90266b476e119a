#include "NimbaloApp/kit/DesktopSeams.h"

#include <QCursor>
#include <QGuiApplication>

namespace nimbalo {

DesktopCursorStack::~DesktopCursorStack() {
    while (depth_ > 0) pop();
}

void DesktopCursorStack::push(Qt::CursorShape shape) {
    QGuiApplication::setOverrideCursor(QCursor(shape));
    ++depth_;
}

void DesktopCursorStack::pop() {
    if (depth_ == 0) return;
    // The application object may already be gone at exit.
    if (qGuiApp) QGuiApplication::restoreOverrideCursor();
    --depth_;
}

ModifierState DesktopModifiers::current() const {
    return logicalModifiers(QGuiApplication::keyboardModifiers(), optionKeySetting(defaults_));
}

}  // namespace nimbalo

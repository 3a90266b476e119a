#include "NimbaloApp/canvas/widgets/HoverCursor.h"

#include <QEvent>
#include <QWidget>

namespace nimbalo {

HoverCursor::HoverCursor(QWidget* view, CursorStack* stack, Qt::CursorShape shape)
    : QObject(view), claim_(stack, shape) {
    view->installEventFilter(this);
}

bool HoverCursor::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter: claim_.set(true); break;
        case QEvent::Leave:
        case QEvent::Hide: claim_.set(false); break;
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace nimbalo

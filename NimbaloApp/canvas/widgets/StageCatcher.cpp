#include "NimbaloApp/canvas/widgets/StageCatcher.h"

#include <QMouseEvent>

#include "NimbaloApp/canvas/widgets/HoverCursor.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

StageCatcher::StageCatcher(Features& features, Pick pick, CursorStack* cursors, QWidget* parent)
    : QWidget(parent), features_(features), pick_(pick) {
    setObjectName(pick == Pick::focus ? "focusCatcher" : "tapCatcher");
    if (pick == Pick::focus) setToolTip("Click what should be sharp");
    new HoverCursor(this, cursors, Qt::CrossCursor);
}

void StageCatcher::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || width() <= 0 || height() <= 0) return;
    const double x = event->position().x() / width(), y = event->position().y() / height();
    if (pick_ == Pick::focus)
        features_.items.focus(x, y);
    else
        features_.items.addTap(x, y);
}

}  // namespace nimbalo

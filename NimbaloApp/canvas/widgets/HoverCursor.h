#pragma once
// A cursor shown while the pointer is over a view: pushed on entering, popped
// on leaving, and popped when the view is hidden or goes while hovered, so a
// view pops only what it pushed. Made as the view's child, it goes with it.
#include <QObject>

#include "NimbaloApp/model/CursorStack.h"

class QWidget;

namespace nimbalo {

class HoverCursor final : public QObject {
public:
    HoverCursor(QWidget* view, CursorStack* stack, Qt::CursorShape shape);
    bool pushed() const { return claim_.pushed(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CursorClaim claim_;
};

}  // namespace nimbalo

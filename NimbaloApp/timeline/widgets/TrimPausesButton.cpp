#include "NimbaloApp/timeline/widgets/TrimPausesButton.h"

#include <QEvent>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/widgets/PausePopover.h"
#include "NimbaloApp/timeline/widgets/ToolButton.h"

namespace nimbalo {

TrimPausesButton::TrimPausesButton(Features& window, bool withTitle, QWidget* parent)
    : QToolButton(parent), window_(window), state_(window.timing, window.model.settingsStore()) {
    setObjectName("trimPausesButton");
    dressToolIcon(this, "timer", withTitle ? std::optional<std::string>(pausetrim::kButtonTitle) : std::nullopt,
                  pausetrim::kButtonTitle);
    setToolTip(pausetrim::kButtonHelp);
    QObject::connect(this, &QToolButton::clicked, this, [this] { open(); });
}

TrimPausesButton::~TrimPausesButton() {
    if (popover_) {
        popover_->removeEventFilter(this);
        delete popover_;
    }
    state_.close();
}

void TrimPausesButton::open() {
    if (popover_) return;
    state_.open();
    auto* pop = new PausePopover(window_, state_, [this] { close(); }, this);
    pop->setWindowFlags(Qt::Popup);
    pop->setAttribute(Qt::WA_DeleteOnClose);
    pop->installEventFilter(this);
    popover_ = pop;
    pop->adjustSize();
    // Centred under the button, the arrow's side on its bottom edge.
    const QPoint below = mapToGlobal(QPoint(width() / 2, height()));
    pop->move(below.x() - pop->width() / 2, below.y() + 4);
    pop->show();
}

void TrimPausesButton::close() {
    state_.close();
    if (PausePopover* pop = popover_) {
        popover_ = nullptr;
        pop->removeEventFilter(this);
        pop->close();
    }
}

bool TrimPausesButton::eventFilter(QObject* watched, QEvent* event) {
    // A click outside hides the popup without asking us.
    if (watched == popover_ && event->type() == QEvent::Hide) close();
    return QToolButton::eventFilter(watched, event);
}

}  // namespace nimbalo

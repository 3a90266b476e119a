#pragma once
// The header's "Pauses" tool: opens the trim-pauses popover below itself and
// searches for pauses the first time. While the popover is open the video
// row's red marks preview what the trim would cut; closing it by any path
// (Cancel, Done, the trim, a click outside) clears them.
#include <QPointer>
#include <QToolButton>

#include "NimbaloApp/timeline/PauseTrim.h"
#include "NimbaloApp/timeline/widgets/PausePopover.h"

namespace nimbalo {

struct Features;

class TrimPausesButton : public QToolButton {
public:
    // `withTitle`: "Pauses" beside the symbol.
    TrimPausesButton(Features& window, bool withTitle = false, QWidget* parent = nullptr);
    ~TrimPausesButton() override;

    pausetrim::Button& state() { return state_; }
    // The open popover, else null.
    PausePopover* popover() const { return popover_; }
    void open();
    void close();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Features& window_;
    pausetrim::Button state_;
    QPointer<PausePopover> popover_;
};

}  // namespace nimbalo

#pragma once
// The shortcut of a catalogue row that a control holds while it shows (the
// rows marked `boundByControl`): bound to the row's shortcut text in the
// control's window, live exactly while the row's enabled rule holds (the
// rule is followed through the observed values it reads), and running the
// row when pressed. Interface thread only.
#include <QProperty>
#include <QShortcut>

#include <functional>

#include "NimbaloApp/editing/commands/Commands.h"

namespace nimbalo {

class CommandShortcut final : public QShortcut {
public:
    // `window` must outlive the shortcut; `host` owns it. `instead`, when
    // set, runs in place of the row's action: the control's own part of it
    // (opening a popover it owns).
    CommandShortcut(Features& window, CommandId id, QWidget* host, std::function<void()> instead = {});

    CommandId command() const { return id_; }

private:
    Features& window_;
    CommandId id_;
    std::function<void()> instead_;
    QProperty<bool> live_;
    QPropertyNotifier liveChanged_;

    void pressed();
};

}  // namespace nimbalo

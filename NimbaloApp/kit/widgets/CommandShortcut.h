#pragma once
// The shortcut of a catalogue row that a control holds while it shows (the
// rows marked `boundByControl`): bound to the row's shortcut text in the
// control's window, live exactly while the row's enabled rule holds (the
// rule is followed through the observed values it reads), and running the
// row when pressed. Interface thread only.
#include <QProperty>
#include <QShortcut>

#include "NimbaloApp/editing/commands/Commands.h"

namespace nimbalo {

class CommandShortcut final : public QShortcut {
public:
    // `window` must outlive the shortcut; `host` owns it.
    CommandShortcut(Features& window, CommandId id, QWidget* host);

    CommandId command() const { return id_; }

private:
    Features& window_;
    CommandId id_;
    QProperty<bool> live_;
    QPropertyNotifier liveChanged_;

    void pressed();
};

}  // namespace nimbalo

#pragma once
// A button made from a catalogue row, as the menus and the palette are: its
// title (shown when its style shows text), symbol, tooltip with the row's
// key, enabled while the row's rule holds, and a press runs the row on the
// window. The rule and the title are followed through the observed values
// they read, and read again on refresh() for what is not observed.
// Interface thread only.
#include <QProperty>
#include <QToolButton>

#include "NimbaloApp/editing/commands/Commands.h"

namespace nimbalo {

class CommandButton : public QToolButton {
public:
    // `window` must outlive the button; `call` is what a press asks of the row.
    CommandButton(Features& window, CommandId id, QWidget* parent = nullptr, CommandCall call = {});

    CommandId command() const { return id_; }
    const CommandCall& call() const { return call_; }
    // The row's symbol for the button.
    std::string symbol() const;
    // Reads the row's rule and title again.
    void refresh();

private:
    Features& window_;
    CommandId id_;
    CommandCall call_;
    QProperty<bool> live_;
    QProperty<QString> title_;
    QPropertyNotifier liveChanged_;
    QPropertyNotifier titleChanged_;

    void bindRow();
    void pressed();
};

}  // namespace nimbalo
